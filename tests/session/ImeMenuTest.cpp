// The panel's input-method menu: which items the desktop's list gives, that each item keeps
// the method it names, the "EN" label, and the choice handed to the editor's answer box.
#include "LeavePanelFixture.h"
#include "session/ImeMenu.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace {

InputMethodEntry plain(int32_t h, const QString& name = QStringLiteral("English (US)"))
{
    return InputMethodEntry{h, name, true};
}

InputMethodEntry ime(int32_t h, const QString& name)
{
    return InputMethodEntry{h, name, false};
}

QStringList captions(const imemenu::Menu& m)
{
    QStringList c;
    for (const imemenu::Item& i : m.named)
        c << QStringLiteral("%1=%2").arg(i.caption).arg(i.handle);
    return c;
}

class FakeMethods : public InputMethods {
public:
    QList<InputMethodEntry> list() const override { return entries; }
    bool activate(int32_t handle) override
    {
        activated << handle;
        return true;
    }
    QString describe(int32_t) const override { return {}; }

    QList<InputMethodEntry> entries;
    QList<int32_t> activated;
};

} // namespace

TEST(ImeMenuBuild, ItemsFollowTheDesktopsList)
{
    // One plain layout, then two input methods.
    imemenu::Menu m = imemenu::build({plain(11), ime(12, "拼音"), ime(13, "五笔")});
    EXPECT_EQ(m.english.caption, "英语（美国）");
    EXPECT_EQ(m.english.handle, 11);
    EXPECT_EQ(captions(m), QStringList({"拼音=12", "五笔=13"}));
    EXPECT_EQ(m.imeMenuCount, 3);

    // No input method: only the keyboard item.
    m = imemenu::build({plain(5)});
    EXPECT_TRUE(m.named.isEmpty());
    EXPECT_EQ(m.english.handle, 5);
    EXPECT_EQ(m.imeMenuCount, 1);

    // Nothing at all: the keyboard item names nothing to activate.
    EXPECT_EQ(imemenu::build({}).english.handle, 0);
}

TEST(ImeMenuBuild, EachItemKeepsTheMethodItNames)
{
    // A plain layout in the middle, a second one later, a blank name: the keyboard item takes
    // the first plain layout wherever it stands, and every named item its own method.
    const imemenu::Menu m = imemenu::build(
        {ime(21, " 拼音 "), plain(22), ime(23, "   "), ime(24, "五笔"), plain(25, "German")});
    EXPECT_EQ(m.english.handle, 22);
    EXPECT_EQ(captions(m), QStringList({"拼音=21", "五笔=24"}));
}

TEST(ImeMenuBuild, TenNamedItemsAtMostAndSixteenEntriesRead)
{
    QList<InputMethodEntry> many{plain(1)};
    for (int i = 1; i <= 12; ++i)
        many << ime(100 + i, QStringLiteral("输入法%1").arg(i));
    imemenu::Menu m = imemenu::build(many);
    ASSERT_EQ(m.named.size(), 10);
    EXPECT_EQ(m.named.last().caption, "输入法10");
    EXPECT_EQ(m.imeMenuCount, 13);

    // Only the first sixteen entries of the desktop's list are read.
    QList<InputMethodEntry> long_;
    for (int i = 1; i <= 16; ++i)
        long_ << ime(i, QStringLiteral("m%1").arg(i));
    long_ << plain(17);
    EXPECT_EQ(imemenu::build(long_).english.handle, 0);
}

// ---- On the panel ----------------------------------------------------------------------------

class ImeOnPanel : public PanelSession {
protected:
    void SetUp() override
    {
        PanelSession::SetUp();
        methods.entries = {plain(7), ime(8, "拼音"), ime(9, "五笔")};
        setInputMethods(&methods);
        imemenu::installImeMenu();
    }
    void TearDown() override
    {
        setInputMethods(nullptr);
        PanelSession::TearDown();
    }

    QAction* item(QMenu* menu, const QString& name) { return menu->findChild<QAction*>(name); }

    FakeMethods methods;
};

TEST_F(ImeOnPanel, ThePanelsMenuListsWhatTheDesktopOffers)
{
    FrmTm* p = openPanel();
    QMenu* menu = imemenu::imeMenuOf(*p);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "输入法");
    ASSERT_EQ(menu->actions().size(), 11);
    EXPECT_EQ(item(menu, "mEng")->text(), "英语（美国）");
    EXPECT_EQ(item(menu, "mCn1")->text(), "拼音");
    EXPECT_EQ(item(menu, "mCn2")->text(), "五笔");
    EXPECT_TRUE(item(menu, "mCn2")->isVisible());
    for (int k = 3; k <= 10; ++k)
        EXPECT_FALSE(item(menu, QStringLiteral("mCn%1").arg(k))->isVisible()) << k;
}

TEST_F(ImeOnPanel, TheLabelPopsTheMenuUpOnlyWithTheSettingOn)
{
    FrmTm* p = openPanel();
    p->move(400, 300); // well inside the screen, so the menu is not pushed back onto it
    QMenu* menu = imemenu::imeMenuOf(*p);
    s.useInputMethod = false;
    QTest::mouseClick(p->LblIME, Qt::LeftButton);
    EXPECT_FALSE(menu->isVisible());

    s.useInputMethod = true;
    QTest::mouseClick(p->LblIME, Qt::LeftButton);
    ASSERT_TRUE(menu->isVisible());
    // Above and to the left of the label.
    const QPoint label = p->LblIME->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(menu->geometry().right() + 1, label.x());
    EXPECT_EQ(menu->geometry().bottom() + 1, label.y());
    menu->hide();
}

TEST_F(ImeOnPanel, ChoosingAnItemStoresItsMethodAndFocusesTheAnswerBox)
{
    FrmTm* p = openPanel();
    QMenu* menu = imemenu::imeMenuOf(*p);
    editor.calls.clear();
    item(menu, "mCn2")->trigger();
    EXPECT_EQ(s.keyboardLayout, 9);
    EXPECT_EQ(editor.calls, QStringList({"front", "focus"}));
    item(menu, "mEng")->trigger();
    EXPECT_EQ(s.keyboardLayout, 7);
    // Choosing activates nothing by itself: the answer box's focus does.
    EXPECT_TRUE(methods.activated.isEmpty());
}

TEST_F(ImeOnPanel, EveryPanelLoadReadsTheListAgain)
{
    openPanel();
    methods.entries = {plain(7), ime(10, "注音")};
    s.panelCloseAllowed = true;
    FrmTm::unload();
    settleEvents();
    s.panelCloseAllowed = false;
    FrmTm* p = openPanel();
    QMenu* menu = imemenu::imeMenuOf(*p);
    EXPECT_EQ(item(menu, "mCn1")->text(), "注音");
    EXPECT_FALSE(item(menu, "mCn2")->isVisible());
    item(menu, "mCn1")->trigger();
    EXPECT_EQ(s.keyboardLayout, 10);
}
