// Pictures of the editor window with the guides shown on the sample bank: a menu step, a dialog step
// and a typing step. With TRAINER_SHOT_DIR set, they are saved there as PNG files to look at.
#include "FrmMainFixture.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>

namespace {

void save(const QPixmap& shot, const QString& name)
{
    const QByteArray dir = qgetenv("TRAINER_SHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(dir));
    shot.save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

} // namespace

class FrmMainScreens : public FrmMainTest {
protected:
    // The window's picture with the step laid out with the guides shown.
    QImage shoot(const BankStep& b, const QString& name)
    {
        open(b, Mode::Guided);
        const QPixmap shot = w->grab();
        save(shot, name);
        return shot.toImage();
    }

    static bool hasColour(const QImage& img, const QRect& area, QRgb colour)
    {
        for (int y = std::max(0, area.top()); y <= std::min(img.height() - 1, area.bottom()); ++y)
            for (int x = std::max(0, area.left()); x <= std::min(img.width() - 1, area.right()); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                    return true;
        return false;
    }
};

TEST_F(FrmMainScreens, MenuStepShowsPictureMenuBarFrameAndHint)
{
    REQUIRE_BANK();
    const auto b = findCode([](const ActionCode& c) { return c.isMenuBarChoice(); });
    if (!b)
        FAIL() << "no menu-bar step in the bank";
    const QImage img = shoot(*b, "menu_step");
    EXPECT_TRUE(testsupport::inSight(w->LMenu[0]));
    EXPECT_EQ(w->LMenu[0]->caption(), QStringLiteral("文件(&F)"));
    EXPECT_TRUE(testsupport::inSight(w->LHelp));
    EXPECT_TRUE(testsupport::inSight(w->Shape1));
    // The red frame is drawn on its rectangle, the yellow hint behind its text.
    EXPECT_TRUE(hasColour(img, w->Shape1->geometry(), qRgb(255, 0, 0)));
    EXPECT_TRUE(hasColour(img, w->LHelp->geometry(), qRgb(255, 255, 0)));
}

TEST_F(FrmMainScreens, DialogStepShowsTheDialogPage)
{
    REQUIRE_BANK();
    // A dialog that opens on another tab than the one to choose: the frame marks that tab.
    const auto b = findStep([](const BankStep& s) {
        return s.line.tabSpec() && !s.line.showsMenuBar() && s.line.tabSpec()->shownTab != s.line.tabSpec()->targetTab;
    });
    if (!b)
        FAIL() << "no tabbed dialog in the bank";
    const QImage img = shoot(*b, "dialog_step");
    const TabSpec tab = *b->line.tabSpec();
    ASSERT_GE(tab.dialogImage, 1);
    EXPECT_TRUE(testsupport::inSight(w->Image[size_t(tab.dialogImage)]));
    EXPECT_FALSE(w->Image[size_t(tab.dialogImage)]->pixmap().isNull());
    EXPECT_FALSE(testsupport::inSight(w->Label1));
    EXPECT_EQ(w->Shape1->geometry(), w->LblXXK[size_t(tab.targetTab)]->geometry());
    EXPECT_TRUE(hasColour(img, w->Shape1->geometry(), qRgb(255, 0, 0)));
    EXPECT_TRUE(w->LHelp->text().startsWith(QStringLiteral("请选择第")));
}

TEST_F(FrmMainScreens, TypingStepShowsTheAnswerBoxAndPrompt)
{
    REQUIRE_BANK();
    const auto b = findCode([](const ActionCode& c) { return c.isTypedWithEnter() || c.isTypedIgnoringCase(); });
    if (!b)
        FAIL() << "no typing step in the bank";
    shoot(*b, "typing_step");
    EXPECT_TRUE(testsupport::inSight(w->Text1));
    EXPECT_TRUE(w->LHelp->text().startsWith(QStringLiteral("输入 ")));
    EXPECT_FALSE(testsupport::inSight(w->Shape1));
}

TEST_F(FrmMainScreens, DropDownOpensBelowItsTitleWithTheBlockEntries)
{
    REQUIRE_BANK();
    const auto b = findStep([](const BankStep& st) {
        const ActionCode c = st.line.code();
        return c.isMenuBarChoice() && actioncode::menuDigit(*c.expectedCode()) >= 1;
    });
    if (!b)
        FAIL() << "no menu-bar step in the bank";
    open(*b, Mode::Guided);
    const int title = actioncode::menuDigit(*b->line.code().expectedCode()) - 1;
    moveTo(centreOf(w->LMenu[size_t(title)]));
    QPoint menuAt;
    QStringList captions;
    QTimer::singleShot(0, [&] {
        QMenu* menu = w->openMenu();
        if (!menu)
            return;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu, testsupport::LongWaitMs));
        menuAt = menu->pos();
        for (QAction* a : menu->actions())
            captions << a->text();
        // The window with its open drop-down, as the candidate sees them.
        QPixmap shot = w->grab();
        QPainter p(&shot);
        p.drawPixmap(w->mapFromGlobal(menu->pos()), menu->grab());
        p.end();
        save(shot, "menu_open");
        menu->close();
    });
    QTimer::singleShot(testsupport::LongWaitMs, w.get(), [] { closeMenus(); });
    click(centreOf(w->LMenu[size_t(title)]));
    const QRect block = w->LMBack[size_t(title)]->geometry();
    EXPECT_EQ(menuAt, w->mapToGlobal(QPoint(block.left(), block.bottom() + 1)));
    EXPECT_FALSE(captions.isEmpty());
    EXPECT_EQ(s().currentStep, b->step) << "closed without a choice";
}
