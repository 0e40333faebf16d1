// The desktop's message boxes that the program shows: their standard buttons read 是, 否 and
// 确定 once the toolkit's Chinese translation is loaded (as the program does at start), and
// they, like the program's other fixed-size dialogs, ask for no minimise or maximise button.
#include "core/FrmStart.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "core/WindowRules.h"
#include "formats/TextLines.h"
#include "platform/LinkOpener.h"
#include "platform/SystemBox.h"
#include "session/FrmCZTS.h"
#include "session/FrmEnd1.h"
#include "session/FrmEnd2.h"
#include "session/FrmLogon.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A button's text without its shortcut: "是(&Y)" reads "是", "&Yes" reads "Yes".
QString plain(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)$")));
    return text.remove(QLatin1Char('&'));
}

// What a box showed, read while it is open; the box is then answered with its escape button
// (No, or OK where it is the only one).
struct SeenBox {
    bool seen = false;
    QString title;
    QString text;
    QStringList buttons;
    Qt::WindowFlags flags;
    bool labelWraps = false; // the box wraps the text again itself
    int textWidth = 0;       // the width prepare gave the lines
    QFont font;              // the text's font
    QRect geometry;          // the box's place on the screen
    QRect owner;             // the place of the window it belongs to (none: empty)
};

SeenBox readNextBox(const std::function<void()>& open)
{
    SeenBox seen;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        seen.seen = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.flags = box->windowFlags();
        if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            seen.labelWraps = label->wordWrap();
            seen.font = label->font();
        }
        seen.textWidth = systembox::textWidth(*box);
        seen.geometry = box->geometry();
        if (const QWidget* owner = windowrules::ownerOf(box))
            seen.owner = owner->geometry();
        for (QAbstractButton* b : box->buttons())
            seen.buttons << plain(b->text());
        seen.buttons.sort();
        QAbstractButton* out = box->button(QMessageBox::No) ? box->button(QMessageBox::No) : box->button(QMessageBox::Ok);
        QTest::mouseClick(out, Qt::LeftButton);
    });
    poll.start();
    open(); // a box is modal: it is read and answered before this returns
    return seen;
}

bool asksOnlyForTitleAndClose(Qt::WindowFlags f)
{
    return !(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
        && ((f & Qt::FramelessWindowHint) || (f & Qt::CustomizeWindowHint));
}

class SystemBoxes : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The program loads it at start; the package is installed by scripts/setup.
        ASSERT_TRUE(systembox::installChineseTranslation()) << "qtbase_zh_CN is not installed";
    }
    void SetUp() override
    {
        resetSessionState();
        setEndProgramHandler([this] { ++ended; });
    }
    void TearDown() override
    {
        FrmLogon::unload();
        if (WindowInstance<FrmStart>::isLoaded())
            WindowInstance<FrmStart>::unload();
        FrmStart::setPlatform({});
        links::setOpener({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setEndProgramHandler({});
    }
    int ended = 0;
};

} // namespace

// The boxes' buttons read Chinese and they ask for no minimise or maximise button; each opens
// centred on the window it belongs to (the log-on's quit question on the log-on). Their text
// shows in the lines of the program's wrapping rule, which the box does not wrap again: no
// paragraph ends with a stray (the peek's "…练习 / 记录！", the second copy's "…或者注销或 /
// 重启。"), no quoted name is split, every line fits the width the rule was given.
TEST_F(SystemBoxes, ButtonsReadChineseAndTheBoxesHaveNoMinimiseOrMaximise)
{
    const QStringList yesNo{QStringLiteral("否"), QStringLiteral("是")};
    const QStringList ok{QStringLiteral("确定")};
    struct Case {
        const char* box;
        std::function<void()> open;
        QStringList buttons;
        bool wraps = false; // the text takes more than a line
    };
    const Case cases[] = {
        {"second copy: already running",
         [] {
             FrmStart::Platform p;
             p.anotherCopyRunning = [] { return true; };
             FrmStart::setPlatform(p);
             WindowInstance<FrmStart>::get()->load();
         },
         ok,
         true},
        {"log-on: quit",
         [] {
             FrmLogon* logon = FrmLogon::showLogon();
             ASSERT_TRUE(QTest::qWaitForWindowActive(logon));
             logon->CmdExit_Click();
         },
         yesNo},
        {"answer peek: see the answer now",
         [] {
             FrmCZTS warning;
             warning.Command2_Click();
         },
         yesNo,
         true},
        {"a web link without a browser", [] { links::open(QStringLiteral("http://example.com/help")); }, ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const SeenBox seen = readNextBox(c.open);
        ASSERT_TRUE(seen.seen);
        EXPECT_EQ(seen.buttons, c.buttons);
        EXPECT_TRUE(asksOnlyForTitleAndClose(seen.flags)) << seen.flags.toInt();
        EXPECT_TRUE(seen.flags & Qt::WindowCloseButtonHint);
        if (!seen.owner.isEmpty()) {
            const QPoint off = seen.geometry.center() - seen.owner.center();
            EXPECT_LE(off.manhattanLength(), 1) << "off the owner's centre by " << off.x() << "," << off.y();
        }

        EXPECT_FALSE(seen.labelWraps);
        const QStringList lines = seen.text.split(QLatin1Char('\n'));
        if (c.wraps) {
            EXPECT_GE(lines.size(), 2) << seen.text.toStdString();
        }
        const QFontMetricsF fm(seen.font);
        const auto endsSentence = [](const QString& l) { return l.endsWith(u'。') || l.endsWith(u'！') || l.endsWith(u'？'); };
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& l = lines.at(i);
            EXPECT_LE(fm.horizontalAdvance(l), seen.textWidth) << l.toStdString();
            EXPECT_EQ(l.count(u'“'), l.count(u'”')) << "a quoted name split: " << l.toStdString();
            if (i > 0 && endsSentence(l) && !endsSentence(lines.at(i - 1))) {
                EXPECT_FALSE(textlines::isStrayLastLine(l)) << "alone on the last line: " << l.toStdString();
            }
        }
    }
    EXPECT_EQ(ended, 1); // the second copy ends after its box
}

TEST_F(SystemBoxes, ALinkThatCannotBeOpenedIsNamed)
{
    // The offscreen desktop opens no link, as a desktop without a browser.
    const QString address = QStringLiteral("https://example.com/notice?id=7");
    const SeenBox seen = readNextBox([&] { EXPECT_TRUE(links::open(address)); });
    ASSERT_TRUE(seen.seen);
    EXPECT_TRUE(seen.text.contains(address)) << seen.text.toStdString();

    // A link that is not a web address opens nothing and says nothing; a test opener that
    // takes the link shows no box either.
    QStringList opened;
    links::setOpener([&](const QString& l) { opened << l; });
    EXPECT_FALSE(readNextBox([] { EXPECT_FALSE(links::open(QStringLiteral("file:///etc/passwd"))); }).seen);
    EXPECT_FALSE(readNextBox([&] { EXPECT_TRUE(links::open(address)); }).seen);
    EXPECT_EQ(opened, QStringList{address});
}

TEST_F(SystemBoxes, FixedSizeDialogsAskForNoMinimiseOrMaximise)
{
    FrmCZTS peek;
    FrmEnd1 first;
    FrmEnd2 final;
    for (QWidget* w : std::initializer_list<QWidget*>{&peek, &first, &final}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(asksOnlyForTitleAndClose(w->windowFlags())) << w->windowFlags().toInt();
    }
    EXPECT_TRUE(peek.windowFlags() & Qt::WindowCloseButtonHint); // its close is its own way out
    // The hand-in confirmations: a title bar and no window button at all (kept above the panel
    // and the question picture once open, as every window that blocks the others); titled
    // "重要提示" and nothing more.
    for (HandInDialog* d : std::initializer_list<HandInDialog*>{&first, &final}) {
        SCOPED_TRACE(d->objectName().toStdString());
        EXPECT_EQ(d->windowFlags(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("重要提示"));
    }
    QMessageBox box(QMessageBox::Question, QStringLiteral("系统提示"), QStringLiteral("?"), QMessageBox::Yes | QMessageBox::No);
    systembox::prepare(box);
    const Qt::WindowFlags buttons = Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint;
    EXPECT_EQ(box.windowFlags() & buttons, Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("系统提示"));
}

TEST_F(SystemBoxes, TheLogonShowsTheProgramTitleInTheTaskBar)
{
    SessionState& s = sessionState();
    s.productInfo[0] = QStringLiteral("全国计算机应用技能考试");
    s.productInfo[9] = QStringLiteral("练习系统");
    s.moduleName = QStringLiteral("网页制作");
    FrmLogon* logon = FrmLogon::showLogon();
    EXPECT_EQ(logon->windowTitle(), applicationTitle(s));
    EXPECT_EQ(logon->windowTitle(), QStringLiteral("全国计算机应用技能考试练习系统——网页制作模块"));
}
