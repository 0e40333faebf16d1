// The home page's marked-question, wrong-answer and help panels, its notice banner and its
// information links, driven through the window.
#include "SessionFixture.h"

#include "core/FrmVQMSGBOX.h"
#include "core/ProductInfo.h"
#include "core/ProgramEnd.h"
#include "core/WindowInstance.h"
#include "core/WrappedLabel.h"
#include "formats/TextLines.h"
#include "formats/Cp936.h"
#include "home/CommandTable.h"
#include "home/FrmFengmian.h"
#include "home/HelpBrowser.h"
#include "home/HelpPages.h"
#include "home/ListPanels.h"
#include "platform/LinkOpener.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QFileInfo>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

using namespace sessionfixture;

namespace {

const QString A = "0001", B = "0002", C = "0003";

// One unit of three one-step questions, the bank files the page reads, and the user's books.
struct ListsFixture {
    Bank bank{{1, 1, 1}};
    FakeWindows windows;
    QStringList opened;
    int abouts = 0;

    ListsFixture()
    {
        SessionState& s = sessionState();
        bank.t.writeLines("wydata/288891.mxy", {"0001", "03"});
        bank.t.writeLines("wydata/288899.mxy", {"12"});
        bank.t.writeLines("wydata/288895.mxy", {"2026.12"});
        s.productInfo = productinfo::defaults();
        s.productNumber = 12;
        s.unitTable[0][1] = QStringLiteral("第1章");
        setEndProgramHandler([] {});
        FrmFengmian::setSessionWindows(&windows);
        FrmFengmian::setAboutBox([this] { ++abouts; });
        links::setOpener([this](const QString& l) { opened << l; });
        errors::setReportHook([](const QString&, int, const QString&) {});
    }
    ~ListsFixture()
    {
        WindowInstance<FrmFengmian>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FrmFengmian::setSessionWindows(nullptr);
        FrmFengmian::setAboutBox({});
        links::setOpener({});
        setEndProgramHandler({});
        errors::setReportHook(nullptr);
    }
    void books(const QString& marked, const QString& markedFlags)
    {
        bank.t.writeLines("ksdata/288862.mxy", {marked});
        bank.t.writeLines("ksdata/288872.mxy", {markedFlags});
    }
    FrmFengmian* page() { return WindowInstance<FrmFengmian>::get(); }
};

// Answers the next message box with the button (1 confirm, 0 cancel) and keeps its texts.
struct MessageBoxAnswer {
    QString title;
    QString prompt;
    bool shown = false;
    static constexpr int DelayMs = 50;
    explicit MessageBoxAnswer(int button)
    {
        QTimer::singleShot(DelayMs, [this, button] {
            if (!WindowInstance<FrmVQMSGBOX>::isLoaded())
                return;
            FrmVQMSGBOX* box = WindowInstance<FrmVQMSGBOX>::get();
            shown = true;
            title = box->LblTitle->text();
            prompt = box->LblPrompt->text();
            QTest::mouseClick(box->LblClick[size_t(button)], Qt::LeftButton);
        });
    }
};

// Answers every message box that shows while alive with the button, and keeps its texts.
struct EveryMessageBox {
    QStringList prompts;
    QTimer poll;
    explicit EveryMessageBox(int button)
    {
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [this, button] {
            if (!WindowInstance<FrmVQMSGBOX>::isLoaded() || !WindowInstance<FrmVQMSGBOX>::get()->isVisible())
                return;
            FrmVQMSGBOX* box = WindowInstance<FrmVQMSGBOX>::get();
            prompts << box->LblPrompt->text();
            QTest::mouseClick(box->LblClick[size_t(button)], Qt::LeftButton);
        });
        poll.start();
    }
};

} // namespace

TEST(ListsWindowTest, BuildCountsFlagsAndStartsOnTheNotReviewedGroup)
{
    ListsFixture f;
    f.books(A + B + C, "TFF");
    FrmFengmian* p = f.page();
    EXPECT_EQ(p->LblBiaoZhiWei->text(), "2");
    EXPECT_EQ(p->LblBiaoZhiYI->text(), "1");
    EXPECT_EQ(p->LblCuoTiWei->text(), "0"); // no wrong-answer book
    EXPECT_EQ(p->LblCuoTiYI->text(), "0");
    EXPECT_EQ(p->markedFilter, 1);
    EXPECT_EQ(p->wrongFilter, 1);
    EXPECT_EQ(p->ClickBotn[size_t(listpanels::reviewList(BookKind::Marked).notReviewedToggle)]->geometry(), QRect(385, 149, 80, 30));
    EXPECT_EQ(p->LblBiaoZhiYI->geometry(), QRect(476, 189, 16, 13));

    // Opening the marked panel: its tab disabled, the banner shown, nothing recounted.
    p->ClickBotn_Click(commandtable::MarkedTab);
    EXPECT_TRUE(p->PicBiaoZhi->isVisibleTo(p));
    EXPECT_FALSE(p->PicCuoTi->isVisibleTo(p));
    EXPECT_FALSE(p->ClickBotn[commandtable::MarkedTab]->isEnabled());
    EXPECT_TRUE(p->PicAd->isVisibleTo(p));
}

TEST(ListsWindowTest, TogglesAndANoFilterStartOrClearDoNothing)
{
    ListsFixture f;
    f.books(A + B + C, "TFF");
    FrmFengmian* p = f.page();
    const QByteArray before = f.bank.t.readBytes("ksdata/288862.mxy");
    p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).notReviewedToggle); // not reviewed off: filter 0
    EXPECT_EQ(p->markedFilter, 0);
    MessageBoxAnswer none(1);
    p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).startButton);
    p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).clearButton);
    testsupport::waitPastTimers(MessageBoxAnswer::DelayMs); // a box left open would be answered by now
    EXPECT_FALSE(none.shown);
    EXPECT_TRUE(f.windows.calls.isEmpty());
    EXPECT_EQ(f.bank.t.readBytes("ksdata/288862.mxy"), before);

    p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).reviewedToggle);
    p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).notReviewedToggle);
    EXPECT_EQ(p->markedFilter, 3);
    p->ClickBotn_Click(listpanels::reviewList(BookKind::Wrong).reviewedToggle);
    EXPECT_EQ(p->wrongFilter, 3);
    p->ClickBotn_Click(listpanels::reviewList(BookKind::Wrong).notReviewedToggle);
    EXPECT_EQ(p->wrongFilter, 2);
}

TEST(ListsWindowTest, StartPractisesTheChosenGroup)
{
    ListsFixture f;
    f.books(A + B + C, "TFF");
    FrmFengmian* p = f.page();
    p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).startButton);
    const SessionState& s = sessionState();
    EXPECT_EQ(s.sessionMode, 10);
    EXPECT_EQ(s.fileOffset, 9);
    EXPECT_EQ(s.panelMode, 2);
    ASSERT_EQ(s.questionCount, 2);
    EXPECT_EQ(s.questionCodes[0], 2);
    EXPECT_EQ(s.questionCodes[1], 3);
    EXPECT_EQ(s.questionDone[0], "F");
    EXPECT_EQ(s.questionStatus[0], 2); // the marked flag of the MarkedBook
    EXPECT_EQ(s.questionStatus[1], 2);
    EXPECT_FALSE(WindowInstance<FrmFengmian>::isLoaded());
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.windows.calls, QStringList{"panelAndEditor"});
}

// A list longer than its flags file: its codes beyond the flags are not reviewed on the
// counters, in the practice of that group and for the clear alike.
TEST(ListsWindowTest, CodesBeyondTheFlagsAreNotReviewedOnThePanel)
{
    {
        ListsFixture f;
        f.books(A + B + C, "T");
        FrmFengmian* p = f.page();
        EXPECT_EQ(p->LblBiaoZhiWei->text(), "2");
        EXPECT_EQ(p->LblBiaoZhiYI->text(), "1");
        p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).startButton);
        const SessionState& s = sessionState();
        ASSERT_EQ(s.questionCount, 2);
        EXPECT_EQ(s.questionCodes[0], 2);
        EXPECT_EQ(s.questionCodes[1], 3);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ListsFixture f;
    f.books(A + B + C, "T");
    FrmFengmian* p = f.page();
    MessageBoxAnswer confirm(1);
    p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).clearButton);
    EXPECT_EQ(f.bank.t.readBytes("ksdata/288862.mxy"), (A + "\r\n").toLatin1());
    EXPECT_EQ(f.bank.t.readBytes("ksdata/288872.mxy"), QByteArray("T\r\n"));
    EXPECT_EQ(p->LblBiaoZhiWei->text(), "0");
    EXPECT_EQ(p->LblBiaoZhiYI->text(), "1");
}

TEST(ListsWindowTest, StartAllGivesDoneFlagsFromTheReviewFlags)
{
    ListsFixture f;
    f.books(A + B + C, "TFF");
    FrmFengmian* p = f.page();
    p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).reviewedToggle);
    p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).startButton);
    const SessionState& s = sessionState();
    EXPECT_EQ(s.sessionMode, 9);
    ASSERT_EQ(s.questionCount, 3);
    EXPECT_EQ(s.questionDone[0], "T");
    EXPECT_EQ(s.questionDone[1], "F");
    EXPECT_EQ(s.questionStatus[0], 6);
    EXPECT_EQ(s.questionStatus[2], 2);
    QCoreApplication::processEvents(); // the hand-over runs before the fake windows go
    EXPECT_EQ(f.windows.calls, QStringList{"panelAndEditor"});
}

TEST(ListsWindowTest, StartWithoutFlagsSaysThereIsNoList)
{
    ListsFixture f;
    f.books(A + B, "");
    FrmFengmian* p = f.page();
    MessageBoxAnswer answer(1);
    p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).startButton);
    EXPECT_EQ(answer.title, "收藏题目练习");
    EXPECT_EQ(answer.prompt, "\n\n\n您还没有已收藏题目！"); // the label keeps the line breaks
    EXPECT_TRUE(f.windows.calls.isEmpty());
}

TEST(ListsWindowTest, ClearAfterConfirmationOnly)
{
    ListsFixture f;
    f.books(A + B + C, "TFF");
    FrmFengmian* p = f.page();
    const QByteArray list = f.bank.t.readBytes("ksdata/288862.mxy");
    const QByteArray flags = f.bank.t.readBytes("ksdata/288872.mxy");
    {
        MessageBoxAnswer decline(0);
        p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).clearButton);
        EXPECT_EQ(decline.prompt, "\n\n\n您确实要清除未复习的收藏题目吗？");
    }
    EXPECT_EQ(f.bank.t.readBytes("ksdata/288862.mxy"), list);
    EXPECT_EQ(f.bank.t.readBytes("ksdata/288872.mxy"), flags);
    EXPECT_EQ(p->LblBiaoZhiWei->text(), "2");

    MessageBoxAnswer confirm(1);
    p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).clearButton);
    EXPECT_EQ(confirm.title, "清除收藏的题目");
    EXPECT_EQ(f.bank.t.readBytes("ksdata/288862.mxy"), (A + "\r\n").toLatin1());
    EXPECT_EQ(f.bank.t.readBytes("ksdata/288872.mxy"), QByteArray("T\r\n"));
    EXPECT_EQ(p->LblBiaoZhiWei->text(), "0");
    EXPECT_EQ(p->LblBiaoZhiYI->text(), "1");
}

TEST(ListsWindowTest, HelpTopicsShowTheirPages)
{
    ListsFixture f;
    f.bank.t.writeBytes("wydata/l38182.mxy",
                        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"></head><body>" +
                            cp936::encode("大纲正文") + "</body></html>");
    FrmFengmian* p = f.page();
    EXPECT_EQ(p->LlbHelpCAP->text(), "软件介绍");
    EXPECT_FALSE(p->ClickBotn[helppages::FirstTopicButton]->isEnabled());
    EXPECT_EQ(p->ClickBotn[size_t(helppages::FirstTopicButton + 1)]->geometry(), QRect(1, 51, 180, 50));
    EXPECT_EQ(p->WebHelpCON->geometry(), QRect(192, 58, 606, 392));

    p->ClickBotn_Click(helppages::FirstTopicButton + 2);
    EXPECT_EQ(p->LlbHelpCAP->text(), "考试大纲");
    for (int i = 32; i <= 36; ++i)
        EXPECT_EQ(p->ClickBotn[size_t(i)]->isEnabled(), i != 34) << i;
    EXPECT_TRUE(p->WebHelpCON->toPlainText().contains("大纲正文"));

    // The build (as after a random paper is deleted) goes back to topic 0.
    p->FengMainCsh();
    EXPECT_EQ(p->LlbHelpCAP->text(), "软件介绍");
    EXPECT_FALSE(p->ClickBotn[helppages::FirstTopicButton]->isEnabled());
    EXPECT_TRUE(p->ClickBotn[size_t(helppages::FirstTopicButton + 2)]->isEnabled());
}

namespace {

// The middle of the anchor's text in the browser's viewport, or (-1, -1).
QPoint anchorPoint(QTextBrowser* b, const QString& href)
{
    QTextDocument* doc = b->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.isValid() || !fr.charFormat().isAnchor() || fr.charFormat().anchorHref() != href)
                continue;
            QTextCursor c(doc);
            c.setPosition(fr.position() + 1);
            const QRect a = b->cursorRect(c);
            c.setPosition(fr.position() + 2);
            const QRect z = b->cursorRect(c);
            return QPoint((a.center().x() + z.center().x()) / 2, a.center().y());
        }
    }
    return QPoint(-1, -1);
}

void clickAnchor(QTextBrowser* b, const QString& href)
{
    const QPoint at = anchorPoint(b, href);
    ASSERT_GE(at.x(), 0) << href.toStdString();
    QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, at);
}

QByteArray gbPage(const QString& body)
{
    return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"></head><body>" +
           cp936::encode(body) + "</body></html>";
}

QByteArray pngOf(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST(ListsWindowTest, HelpPageLinksAndPictures)
{
    ListsFixture f;
    const QString outside = f.bank.t.file("ksdata/out.png");
    f.bank.t.writeBytes("wydata/pic.png", pngOf(QSize(7, 5)));
    f.bank.t.writeBytes("ksdata/out.png", pngOf(QSize(9, 9)));
    f.bank.t.writeBytes("wydata/l38181.mxy",
                        gbPage("<p><a href=\"https://example.com/guide\">网页链接网页链接</a></p>"
                               "<p><a href=\"l38184.mxy#faq\">问题页面问题页面</a></p>"
                               "<p><a href=\"file:///etc/passwd\">本地文件本地文件</a></p>"
                               "<p><a href=\"../ksdata/288862.mxy\">题库之外题库之外</a></p>"
                               "<p><a href=\"l38189.mxy\">没有此页没有此页</a></p>"
                               "<p><img src=\"pic.png\"><img src=\"../ksdata/out.png\"><img src=\"file://" +
                               outside + "\"></p>"));
    f.bank.t.writeBytes("wydata/l38184.mxy", gbPage("<p>常见问题正文</p><p><a name=\"faq\">问答</a></p>"));
    f.books(A, "F");
    FrmFengmian* p = f.page();
    p->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p, testsupport::LongWaitMs));
    p->ClickBotn_Click(commandtable::HelpButton);
    p->ClickBotn_Click(helppages::FirstTopicButton + 1);
    HelpBrowser* b = p->WebHelpCON;
    const QString guide = f.bank.data("l38181.mxy");
    ASSERT_EQ(b->currentPage(), guide);

    // Pictures load by relative names from the help folder only.
    auto picture = [&](const QString& name) {
        return QImage::fromData(b->loadResource(QTextDocument::ImageResource, QUrl(name)).toByteArray());
    };
    EXPECT_EQ(picture("pic.png").size(), QSize(7, 5));
    for (const QString& refused : QStringList{"../ksdata/out.png", "file://" + outside, outside})
        EXPECT_TRUE(picture(refused).isNull()) << refused.toStdString();

    // A web link opens in the browser; a file: link, a page outside the help folder and a
    // page that does not exist are refused.
    clickAnchor(b, "https://example.com/guide");
    EXPECT_EQ(f.opened, QStringList{"https://example.com/guide"});
    for (const char* refused : {"file:///etc/passwd", "../ksdata/288862.mxy", "l38189.mxy"}) {
        clickAnchor(b, refused);
        EXPECT_EQ(b->currentPage(), guide) << refused;
    }
    EXPECT_EQ(f.opened.size(), 1);

    // A page of the help folder opens in the help view; the topic stays chosen.
    clickAnchor(b, "l38184.mxy#faq");
    EXPECT_EQ(b->currentPage(), QFileInfo(f.bank.data("l38184.mxy")).canonicalFilePath());
    EXPECT_TRUE(b->toPlainText().contains("常见问题正文"));
    EXPECT_EQ(p->LlbHelpCAP->text(), "备考指南");
    EXPECT_EQ(f.opened.size(), 1);
}

// Every build opens the help view on the first topic: the help panel, opened after the page's
// first build or after a later one (the view then showing another topic, hidden), shows its
// page.
TEST(ListsWindowTest, TheHelpPanelOpensOnTheFirstTopicsPageAfterEveryBuild)
{
    ListsFixture f;
    f.bank.t.writeBytes("wydata/l38180.mxy", gbPage("<p>软件介绍正文</p>"));
    f.bank.t.writeBytes("wydata/l38182.mxy", gbPage("<p>大纲正文</p>"));
    FrmFengmian* p = f.page();
    p->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p, testsupport::LongWaitMs));
    HelpBrowser* b = p->WebHelpCON;
    for (const bool rebuilt : {false, true}) {
        SCOPED_TRACE(rebuilt ? "after a rebuild" : "after the first build");
        if (rebuilt) {
            p->ClickBotn_Click(helppages::FirstTopicButton + 2);
            ASSERT_TRUE(b->toPlainText().contains("大纲正文"));
            p->ClickBotn_Click(commandtable::PaperTab);
            p->FengMainCsh();
        }
        p->ClickBotn_Click(commandtable::HelpButton);
        ASSERT_TRUE(b->isVisible());
        EXPECT_EQ(p->LlbHelpCAP->text(), "软件介绍");
        EXPECT_TRUE(b->toPlainText().contains("软件介绍正文"));
        EXPECT_EQ(b->currentPage(), f.bank.data("l38180.mxy"));
    }
}

namespace {

// Records what reaches the desktop's own opener for web and file addresses.
class DesktopOpens : public QObject {
    Q_OBJECT
public:
    QStringList urls;
    DesktopOpens()
    {
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~DesktopOpens() override
    {
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
public slots:
    void open(const QUrl& url) { urls << url.toString(); }
};

} // namespace

// The notice banner lies over the bottom of the help view (where the layout puts both): a long
// page scrolled to its end shows its last line above the banner, whatever its number of lines.
TEST(ListsWindowTest, TheEndOfAHelpPageScrollsClearOfTheNotice)
{
    const struct {
        const char* name;
        QStringList notice;
    } cases[] = {
        {"a notice of one line", {"示例题库仅供试用，完整题库请点此访问在线题库中心。", "255", "https://example.com/bank"}},
        {"a notice of two lines", {"题库更新◎请升级", "255", "https://example.com/notice"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListsFixture f;
        f.bank.t.writeLines("ksdata/170100.mxy", c.notice);
        QString body;
        for (int i = 1; i <= 60; ++i)
            body += QStringLiteral("<p>第%1行</p>").arg(i);
        f.bank.t.writeBytes("wydata/l38182.mxy", gbPage(body + QStringLiteral("<p>考试时间 50 分钟，满分 100 分。</p>")));
        FrmFengmian* p = f.page();
        p->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(p, testsupport::LongWaitMs));
        p->ClickBotn_Click(commandtable::HelpButton);
        p->ClickBotn_Click(helppages::FirstTopicButton + 2);
        HelpBrowser* b = p->WebHelpCON;
        ASSERT_TRUE(p->PicAd->isVisible());
        ASSERT_TRUE(p->PicAd->geometry().intersects(QRect(b->mapTo(p, QPoint(0, 0)), b->size())))
            << "the case shows nothing: the banner no longer lies over the view";

        b->verticalScrollBar()->setValue(b->verticalScrollBar()->maximum());
        QTextCursor end(b->document());
        end.movePosition(QTextCursor::End);
        const QRect lastLine = b->cursorRect(end);
        const QPoint top = b->viewport()->mapTo(p, lastLine.topLeft());
        const QPoint bottom = b->viewport()->mapTo(p, lastLine.bottomLeft());
        EXPECT_LE(bottom.y(), p->PicAd->y()) << "the last line lies under the banner";
        EXPECT_GE(top.y(), b->mapTo(p, QPoint(0, 0)).y()) << "the last line is above the view";
    }
}

TEST(ListsWindowTest, CommandTwelveOpensOnlyAWebAddress)
{
    ListsFixture f;
    DesktopOpens desktop;
    FrmFengmian* p = f.page();
    // The entry may come from a bank update: a local file or program never opens.
    for (const char* link : {"file:///etc/passwd", "/usr/bin/xterm", "xterm", " file:/etc/passwd ", ""}) {
        sessionState().productInfo[2] = QString::fromLatin1(link);
        p->ClickBotn_Click(commandtable::WebLinkButton);
    }
    EXPECT_EQ(f.opened, QStringList());
    sessionState().productInfo[2] = "https://example.com/study/";
    p->ClickBotn_Click(commandtable::WebLinkButton);
    EXPECT_EQ(f.opened, QStringList{"https://example.com/study/"});
    EXPECT_EQ(desktop.urls, QStringList());
}

TEST(ListsWindowTest, NoticeBannerAndLinks)
{
    ListsFixture f;
    f.bank.t.writeLines("ksdata/170100.mxy", {"题库更新◎请升级", "255", "https://example.com/notice"});
    sessionState().productInfo[1] = "https://one.example/";
    FrmFengmian* p = f.page();
    EXPECT_EQ(p->LblAD->text(), "题库更新\r\n请升级");
    EXPECT_EQ(p->LblAD->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(p->PicAd->size(), p->LblAD->size());
    EXPECT_GT(p->LblAD->height(), QFontMetrics(p->LblAD->font()).height());
    EXPECT_EQ(p->PicAd->pos(), QPoint(200, 540));
    EXPECT_FALSE(p->PicAd->isVisibleTo(p));

    p->show();
    p->ClickBotn_Click(commandtable::HelpButton);
    QTest::mouseClick(p->LblAD, Qt::LeftButton);
    QTest::mouseClick(p->LblInfo[1], Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(p->LblInfo[2], Qt::LeftButton, {}, QPoint(2, 2));
    p->LblInfo_Click(21);
    p->LblInfo_Click(0);
    EXPECT_EQ(f.opened, (QStringList{"https://example.com/notice", "https://one.example/"}));
    EXPECT_EQ(f.abouts, 2);
}

TEST(ListsWindowTest, ANoticeOfOneLineIsBlackAndOpensNothing)
{
    ListsFixture f;
    f.bank.t.writeLines("ksdata/170100.mxy", {"只有文字"});
    FrmFengmian* p = f.page();
    EXPECT_EQ(p->LblAD->text(), "只有文字");
    EXPECT_EQ(p->LblAD->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    p->LblAD_Click();
    EXPECT_TRUE(f.opened.isEmpty());
}

#include "ListsWindowTest.moc"

// A marked book that is not a code list: the panel counts nothing and says under its counters
// that the record is damaged and how to clear it, the start says so too and starts nothing, a
// clear of one group names the damage and writes nothing, and a clear of both groups empties
// the book so that it can be used again (the note goes).
TEST(ListsWindowTest, ADamagedBookIsNamedAndOnlyAClearOfAllRewritesIt)
{
    struct Case {
        const char* what;
        QByteArray list, flags;
    } cases[] = {
        {"a huge list", QByteArray(4 * 1024 * 1024, '1'), "F"},
        {"text that is not codes", "OUTSIDE", "F"},
        {"a letter in a code", "00010X02", "FF"},
    };
    const QString howToClear = "同时选中“未复习”和“已复习”，再点“清除”，可以重新记录。";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListsFixture f;
        f.bank.t.writeBytes("ksdata/288862.mxy", c.list);
        f.bank.t.writeBytes("ksdata/288872.mxy", c.flags);
        FrmFengmian* p = f.page();
        EXPECT_EQ(p->LblBiaoZhiWei->text(), "0");
        EXPECT_EQ(p->LblBiaoZhiYI->text(), "0");
        EXPECT_TRUE(p->LblBiaoZhiDamaged->isVisibleTo(p->PicBiaoZhi));
        EXPECT_EQ(p->LblBiaoZhiDamaged->text(), "收藏题目的记录已损坏，题数无法读出。" + howToClear);
        EXPECT_FALSE(p->LblCuoTiDamaged->isVisibleTo(p->PicCuoTi)) << "the wrong-answer book is sound";

        {
            EveryMessageBox boxes(1);
            p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).startButton);
            EXPECT_EQ(boxes.prompts, QStringList{"\n\n\n收藏题目的记录已损坏，无法开始练习。\n" + howToClear});
        }
        EXPECT_TRUE(f.windows.calls.isEmpty());

        {
            EveryMessageBox boxes(1); // confirms the clear of the not-reviewed group
            p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).clearButton);
            ASSERT_EQ(boxes.prompts.size(), 2);
            EXPECT_TRUE(boxes.prompts[1].contains("下列记录的文件已损坏，新的内容没有写入：标记题")) << boxes.prompts[1].toStdString();
        }
        EXPECT_EQ(f.bank.t.readBytes("ksdata/288862.mxy"), c.list);
        EXPECT_EQ(f.bank.t.readBytes("ksdata/288872.mxy"), c.flags);

        p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).reviewedToggle); // both groups chosen
        {
            EveryMessageBox boxes(1);
            p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).clearButton);
            EXPECT_EQ(boxes.prompts, QStringList{"\n\n\n您确实要清除全部收藏题目吗？"});
        }
        EXPECT_EQ(f.bank.t.readBytes("ksdata/288862.mxy"), QByteArray("\r\n"));
        EXPECT_EQ(f.bank.t.readBytes("ksdata/288872.mxy"), QByteArray("\r\n"));
        EXPECT_FALSE(p->LblBiaoZhiDamaged->isVisibleTo(p->PicBiaoZhi));
    }
}

// The notes of damaged books are wrapped by the program's rule at every size the page takes:
// the button names “未复习”, “已复习” and “清除” each stay on one line ("再点“清 / 除”" before),
// the last line is no stray, and every line fits the note.
TEST(ListsWindowTest, TheDamagedNotesKeepTheButtonNamesWhole)
{
    ListsFixture f;
    f.bank.t.writeBytes("ksdata/288862.mxy", "OUTSIDE");
    f.bank.t.writeBytes("ksdata/288872.mxy", "F");
    f.bank.t.writeBytes("ksdata/288863.mxy", "OUTSIDE");
    f.bank.t.writeBytes("ksdata/288873.mxy", "F");
    FrmFengmian* p = f.page();
    for (QLabel* note : {p->LblBiaoZhiDamaged, p->LblCuoTiDamaged}) {
        ASSERT_TRUE(note->isVisibleTo(note->parentWidget()));
        auto* wrapped = dynamic_cast<WrappedLabel*>(note);
        ASSERT_NE(wrapped, nullptr);
        const QFontMetricsF fm(note->font());
        // The note's own width, and narrower ones where the names fall elsewhere.
        const int full = note->width();
        for (int width = full; width > full / 2; width -= 7) {
            SCOPED_TRACE(width);
            note->resize(width, note->height());
            const QStringList lines = wrapped->shownLines();
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_EQ(lines.join(QString()), note->text());
            for (const QString& l : lines) {
                EXPECT_EQ(l.count(u'“'), l.count(u'”')) << "a button name split: " << l.toStdString();
                EXPECT_LE(fm.horizontalAdvance(l), width);
            }
            if (lines.size() > 1) {
                EXPECT_FALSE(textlines::isStrayLastLine(lines.last())) << lines.last().toStdString();
            }
        }
        note->resize(full, note->height());
    }
}
