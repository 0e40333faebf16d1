// The own message box: layout, answers, keys, a fresh box per showing, missing pictures.
#define QTEST_QPA_MOUSE_HANDLING
#include "TestSupport.h"
#include "core/ErrorGuard.h"
#include "core/FrmVQMSGBOX.h"
#include "core/SessionState.h"
#include "core/WindowHelpers.h"
#include "core/WindowInstance.h"
#include "core/WrappedLabel.h"
#include "platform/PointerProbe.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using testsupport::TempFolder;

const QColor FaceColour[4] = {QColor(200, 40, 40), QColor(40, 160, 40), QColor(40, 40, 200), QColor(128, 128, 128)};

void savePicture(const TempFolder& dir, const QString& name, int w, int h, const std::function<void(QPainter&)>& draw)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    draw(p);
    p.end();
    dir.mkdir("wydata");
    image.save(dir.file("wydata/" + name + ".mxy"), "PNG");
}

// The box's pictures: background, logo, icons and the four button faces.
void writeBoxPictures(const TempFolder& dir)
{
    savePicture(dir, "l20069", 370, 250, [](QPainter& p) { p.fillRect(0, 0, 370, 36, QColor(30, 90, 170)); });
    savePicture(dir, "l20067", 24, 24, [](QPainter& p) { p.fillRect(2, 2, 20, 20, QColor(250, 200, 0)); });
    savePicture(dir, "l20071", 48, 48, [](QPainter& p) { p.fillRect(4, 4, 40, 40, QColor(0, 120, 220)); });
    savePicture(dir, "l20072", 48, 48, [](QPainter& p) { p.fillRect(4, 4, 40, 40, QColor(0, 180, 90)); });
    for (int k = 0; k < 4; ++k) {
        const int w = k < 2 ? 90 : 22, h = k < 2 ? 30 : 22;
        savePicture(dir, QStringLiteral("l2000%1").arg(k), 4 * w, h, [w, h](QPainter& p) {
            for (int f = 0; f < 4; ++f)
                p.fillRect(f * w, 0, w, h, FaceColour[f]);
        });
    }
}

// Runs action on the shown box from the event loop of its modal showing.
void whenShown(std::function<void(FrmVQMSGBOX*)> action)
{
    QTimer::singleShot(0, [action] {
        ASSERT_TRUE(QTest::qWaitFor([] {
            return WindowInstance<FrmVQMSGBOX>::isLoaded() && WindowInstance<FrmVQMSGBOX>::get()->isVisible();
        }, testsupport::LongWaitMs));
        action(WindowInstance<FrmVQMSGBOX>::get());
    });
}

void click(VemoButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
}

class MsgBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSessionState();
        SessionState& s = sessionState();
        s.scaleX = s.scaleY = 1;
        s.dataPath = dir.path() + "/wydata/";
        s.productInfo[0] = QStringLiteral("学练");
        s.productInfo[9] = QStringLiteral("考试系统");
        s.moduleName = QStringLiteral("网页制作");
        writeBoxPictures(dir);
        pointerprobe::setProbe([] { return nullptr; });
    }
    void TearDown() override
    {
        if (WindowInstance<FrmVQMSGBOX>::isLoaded())
            WindowInstance<FrmVQMSGBOX>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        errors::setReportHook({});
        pointerprobe::setProbe({});
        resetSessionState();
    }
    TempFolder dir;
};

TEST_F(MsgBoxTest, LayoutAtScaleOne)
{
    FrmVQMSGBOX* box = WindowInstance<FrmVQMSGBOX>::get();
    EXPECT_EQ(box->size(), QSize(370, 250));
    EXPECT_TRUE(box->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("学练考试系统——网页制作模块"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(box->pos(), QPoint((screen.width() - 370) / 2, (screen.height() - 250) / 2));

    EXPECT_EQ(box->LblClick[1]->geometry(), QRect(164, 192, 90, 30)); // confirm
    EXPECT_EQ(box->LblClick[0]->geometry(), QRect(264, 192, 90, 30)); // cancel
    EXPECT_EQ(box->LblClick[3]->geometry(), QRect(342, 6, 22, 22));   // close box, 5130 twips in
    EXPECT_TRUE(box->LblClick[2]->isHidden());
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(box->LblClick[size_t(k)]->index(), k);
    EXPECT_EQ(box->LblPrompt->geometry(), QRect(80, 48, 272, 128));
    EXPECT_EQ(box->LblTitle->pos(), QPoint(40, 12));
    EXPECT_EQ(box->Image1->pos(), QPoint(16, 46));

    box->show();
    const QImage shot = box->grab().toImage();
    EXPECT_EQ(shot.pixelColor(200, 10), QColor(30, 90, 170));            // background picture
    EXPECT_EQ(shot.pixelColor(10 + 2, 8 + 2), QColor(250, 200, 0));      // logo at 120, 90
    EXPECT_EQ(shot.pixelColor(164 + 45, 192 + 15), FaceColour[0]);        // confirm face, normal
    EXPECT_EQ(shot.pixelColor(342 + 11, 6 + 11), FaceColour[0]);          // close box face
    box->hide();

    // Open as it always is, blocking the other windows: kept above all other windows.
    box->open();
    EXPECT_TRUE(windows::isTopmost(box));
    box->hide();
}

TEST_F(MsgBoxTest, AnswersOfTheButtonsAndOfAnyOtherClosing)
{
    struct Case {
        const char* name;
        std::function<void(FrmVQMSGBOX*)> answer;
        bool confirmed;
    } cases[] = {
        {"confirm", [](FrmVQMSGBOX* b) { click(b->LblClick[1]); }, true},
        {"cancel", [](FrmVQMSGBOX* b) { click(b->LblClick[0]); }, false},
        {"close box", [](FrmVQMSGBOX* b) { click(b->LblClick[3]); }, false},
        {"window closed", [](FrmVQMSGBOX* b) { b->close(); }, false},
        {"right button on confirm", [](FrmVQMSGBOX* b) {
             QTest::mouseClick(b->LblClick[1], Qt::RightButton, {}, QPoint(5, 5));
         }, true},
    };
    for (const Case& c : cases) {
        QPointer<FrmVQMSGBOX> shown;
        whenShown([&](FrmVQMSGBOX* b) {
            shown = b;
            c.answer(b);
        });
        const bool confirmed = showMsgBox(QStringLiteral("退出系统"), MsgBoxIcon::Question,
                                          QStringLiteral("\r\n\r\n\r\n您确实要退出学习软件吗？"));
        EXPECT_EQ(confirmed, c.confirmed) << c.name;
        EXPECT_EQ(sessionState().msgBoxConfirmed, c.confirmed ? 1 : 0) << c.name;
        EXPECT_FALSE(WindowInstance<FrmVQMSGBOX>::isLoaded()) << c.name;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(shown.isNull()) << c.name;
    }
}

// A notice has one answer: one button, where the cancel button would be, also when a long
// prompt grows the box; the next box asks with both again.
TEST_F(MsgBoxTest, AOneAnswerBoxShowsOneButton)
{
    struct Case {
        const char* what;
        QString prompt;
    };
    const Case cases[] = {
        {"short prompt", QStringLiteral("\r\n\r\n\r\n无法开始考试。")},
        {"a prompt that grows the box", QStringLiteral("\r\n\r\n") + QStringLiteral("第12单元第4题（1204）、").repeated(40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool cancelShown = true;
        QRect confirm, box;
        whenShown([&](FrmVQMSGBOX* b) {
            cancelShown = b->LblClick[0]->isVisible();
            confirm = b->LblClick[1]->geometry();
            box = b->rect();
            click(b->LblClick[1]);
        });
        EXPECT_TRUE(showMsgBox(QStringLiteral("无法开始考试"), MsgBoxIcon::Notice, c.prompt));
        EXPECT_FALSE(cancelShown);
        // At the bottom right: 264, 192 in the box of design size, moved with its growth.
        EXPECT_EQ(box.width() - confirm.right(), 370 - (264 + 89));
        EXPECT_EQ(box.height() - confirm.bottom(), 250 - (192 + 29));
    }
    bool cancelShown = false;
    whenShown([&](FrmVQMSGBOX* b) {
        cancelShown = b->LblClick[0]->isVisible();
        click(b->LblClick[0]);
    });
    EXPECT_FALSE(showMsgBox(QStringLiteral("退出系统"), MsgBoxIcon::Question, QStringLiteral("您确实要退出吗？")));
    EXPECT_TRUE(cancelShown);
}

TEST_F(MsgBoxTest, EnterAndEscapeDoNothing)
{
    bool stillShown = false;
    whenShown([&](FrmVQMSGBOX* b) {
        b->activateWindow();
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
            QTest::keyClick(b, key);
        testsupport::waitPastTimers(0); // whatever the keys queued has run
        stillShown = WindowInstance<FrmVQMSGBOX>::isLoaded() && b->isVisible();
        click(b->LblClick[3]); // the close box: a notice has no cancel
    });
    EXPECT_FALSE(showMsgBox(QStringLiteral("提示"), MsgBoxIcon::Notice, QStringLiteral("x")));
    EXPECT_TRUE(stillShown);
}

TEST_F(MsgBoxTest, BoxNeverClearsTheAnswerItself)
{
    // A caller that forgets to clear msgBoxConfirmed after a confirmation reads 1 again.
    sessionState().msgBoxConfirmed = 1;
    whenShown([](FrmVQMSGBOX* b) { click(b->LblClick[0]); });
    FrmVQMSGBOX* box = WindowInstance<FrmVQMSGBOX>::get();
    box->setTitle(QStringLiteral("提示"));
    box->exec();
    EXPECT_EQ(sessionState().msgBoxConfirmed, 1);
}

TEST_F(MsgBoxTest, SecondShowingStartsFromAFreshLayout)
{
    QPointer<FrmVQMSGBOX> first;
    whenShown([&](FrmVQMSGBOX* b) {
        first = b;
        b->move(0, 0); // dragged away
        click(b->LblClick[1]);
    });
    ASSERT_TRUE(showMsgBox(QStringLiteral("退出系统"), MsgBoxIcon::Question, QStringLiteral("第一个")));

    QString title, prompt;
    QPoint pos;
    QColor icon;
    bool firstGone = false;
    whenShown([&](FrmVQMSGBOX* b) {
        firstGone = first.isNull() || first != b;
        title = b->LblTitle->text();
        prompt = b->LblPrompt->text();
        pos = b->pos();
        icon = b->grab().toImage().pixelColor(b->Image1->pos() + QPoint(20, 20));
        click(b->LblClick[3]); // the close box: a notice has no cancel
    });
    EXPECT_FALSE(showMsgBox(QStringLiteral("升级提示"), MsgBoxIcon::Notice, QStringLiteral("\r\n\r\n第二个\r\n第二行")));
    EXPECT_TRUE(firstGone);
    EXPECT_EQ(title, QStringLiteral("升级提示"));
    EXPECT_EQ(prompt, QStringLiteral("\n\n第二个\n第二行")); // line breaks kept
    EXPECT_NE(pos, QPoint(0, 0));
    EXPECT_EQ(icon, QColor(0, 180, 90)); // the notice picture
    EXPECT_EQ(sessionState().msgBoxConfirmed, 0);
}

TEST_F(MsgBoxTest, PromptAndTitleAreShownAsPlainText)
{
    FrmVQMSGBOX* box = WindowInstance<FrmVQMSGBOX>::get();
    box->setTitle(QStringLiteral("<b>标题</b>"));
    box->setPrompt(QStringLiteral("<i>a</i>\r\nb"));
    EXPECT_EQ(box->LblTitle->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->LblPrompt->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->LblPrompt->text(), QStringLiteral("<i>a</i>\nb"));
    EXPECT_GT(box->LblTitle->width(), QFontMetrics(box->LblTitle->font()).horizontalAdvance(QStringLiteral("标题")));
}

// A prompt paragraph that wraps never leaves one or two characters alone on its last line
// (the paper's "…上次得分为 / 0。") nor splits a quoted name (“清 / 除”); the lines keep every
// character, each fits the label, and the box draws exactly these lines while its text stays
// as given.
TEST_F(MsgBoxTest, AWrappedPromptLeavesNoStrayCharactersOnItsLastLine)
{
    FrmVQMSGBOX* box = WindowInstance<FrmVQMSGBOX>::get();
    const QFont font = box->LblPrompt->font();
    const int width = box->LblPrompt->contentsRect().width();
    const QFontMetrics fm(font);
    // As many ideographs as fill a line, and one more: the plain wrap leaves one alone.
    QString oneOver;
    while (fm.horizontalAdvance(oneOver + QStringLiteral("字")) <= width)
        oneOver += QStringLiteral("字");
    oneOver += QStringLiteral("尾");
    const QString cases[] = {
        QStringLiteral("\r\n\r\n\r\n你可能是还没有做本套试题，或者上次得分为0。\r\n请点“开始考试”做本套试题。"),
        oneOver,
        oneOver + QStringLiteral("。"),
        QStringLiteral("短句。"),
        // the line ends inside the quoted name where a plain wrap breaks
        QString(oneOver).chopped(2) + QStringLiteral("“清除”，可以重新记录。"),
    };
    for (const QString& prompt : cases) {
        SCOPED_TRACE(prompt.toStdString());
        box->setPrompt(prompt);
        const QString shown = box->LblPrompt->text();
        EXPECT_EQ(shown, QString(prompt).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        const QStringList lines = wrappedLines(shown, font, width);
        EXPECT_EQ(static_cast<WrappedLabel*>(box->LblPrompt)->shownLines(), lines);
        for (const QString& l : lines)
            EXPECT_EQ(l.count(u'“'), l.count(u'”')) << "a quoted name split: " << l.toStdString();
        EXPECT_EQ(lines.join(QString()), QString(shown).remove(QLatin1Char('\n')));
        const QStringList paragraphs = shown.split(QLatin1Char('\n'));
        int at = 0;
        for (const QString& paragraph : paragraphs) {
            QString joined;
            int count = 0;
            while (joined.size() < paragraph.size() && at < lines.size()) {
                EXPECT_LE(fm.horizontalAdvance(lines[at]), width) << lines[at].toStdString();
                joined += lines[at++];
                ++count;
            }
            if (paragraph.isEmpty())
                ++at;
            EXPECT_EQ(joined, paragraph);
            if (count > 1) {
                EXPECT_GE(QString(lines[at - 1]).remove(QRegularExpression(QStringLiteral("[，。、“”]"))).size(), 3)
                    << "alone on the last line: " << lines[at - 1].toStdString();
            }
        }

        // The box draws these lines: as a label in its place showing them one per line.
        box->show();
        QLabel same(lines.join(QLatin1Char('\n')), box);
        same.setTextFormat(Qt::PlainText);
        same.setFont(font);
        same.setWordWrap(true);
        same.setAlignment(box->LblPrompt->alignment());
        same.setGeometry(box->LblPrompt->geometry());
        EXPECT_EQ(box->LblPrompt->grab().toImage(), same.grab().toImage());
    }
    // Where the line before has a comma, the last line begins after it.
    const QStringList paper = wrappedLines(QStringLiteral("你可能是还没有做本套试题，或者上次得分为0。"), font, width);
    if (paper.size() == 2) {
        EXPECT_EQ(paper[0], QStringLiteral("你可能是还没有做本套试题，"));
    }
}

TEST_F(MsgBoxTest, WorksWithoutAnyPictureAndReportsTheIconUnderTheCallersKey)
{
    sessionState().dataPath = dir.path() + "/nothing/";
    QStringList reports;
    errors::setReportHook([&](const QString& key, int number, const QString&) {
        reports << key + ":" + QString::number(number);
    });
    whenShown([](FrmVQMSGBOX* b) { click(b->LblClick[1]); });
    EXPECT_TRUE(showMsgBox(QStringLiteral("提示"), MsgBoxIcon::Question, QStringLiteral("无图片"), QStringLiteral("clickbotn")));
    EXPECT_EQ(reports, QStringList{QStringLiteral("clickbotn:53")}); // only the caller's statement reports

    whenShown([](FrmVQMSGBOX* b) { click(b->LblClick[3]); });
    EXPECT_FALSE(showMsgBox(QStringLiteral("提示"), MsgBoxIcon::Notice, QStringLiteral("无图片")));
    EXPECT_EQ(reports.size(), 1);
}

TEST_F(MsgBoxTest, ButtonClickThatAsksTheBoxFindsItsWindowWorking)
{
    // As the home page does: a button's Click shows the box modally and acts on the answer.
    QWidget page;
    page.setGeometry(10, 10, 300, 200);
    auto* exit = new VemoButton(&page, 5);
    exit->setGeometry(10, 10, 90, 30);
    int answered = 0, asked = 0;
    QObject::connect(exit, &VemoButton::Click, &page, [&] {
        ++asked;
        whenShown([](FrmVQMSGBOX* b) { click(b->LblClick[1]); });
        if (showMsgBox(QStringLiteral("退出系统"), MsgBoxIcon::Question, QStringLiteral("退出？")))
            ++answered;
    });
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page, testsupport::LongWaitMs));
    QTest::mouseClick(exit, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(exit->frame(), VemoButton::Normal);

    testsupport::waitPastTimers(VemoButton::PollMs); // the button's poll has ticked since
    QTest::mouseClick(exit, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(answered, 2);
}

} // namespace
