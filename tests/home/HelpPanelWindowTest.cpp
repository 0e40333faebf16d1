// The home page's help panel, its notice banner and its information links, driven through the
// window.
#include "ListsFixture.h"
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
using namespace listsfixture;

// The help page is written as code page 936 bytes under a gb2312 charset tag, so the text check
// below passes only if the help view decodes those bytes rather than reading them as Latin-1 or
// UTF-8.
TEST(HelpPanelWindowTest, HelpTopicsShowTheirPages)
{
    ListsFixture f;
    f.bank.t.writeBytes("wydata/l38182.mxy",
                        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"></head><body>" +
                            cp936::encode("大纲正文") + "</body></html>");
    FrmFengmian* p = f.page();
    EXPECT_EQ(p->LlbHelpCAP->text(), "软件介绍");
    // At build the button of the topic on show is disabled, so the first topic's button starts out
    // disabled.
    EXPECT_FALSE(p->ClickBotn[helppages::FirstTopicButton]->isEnabled());
    EXPECT_EQ(p->ClickBotn[size_t(helppages::FirstTopicButton + 1)]->geometry(), QRect(1, 51, 180, 50));
    EXPECT_EQ(p->WebHelpCON->geometry(), QRect(192, 58, 606, 392));

    // Choosing another topic changes the caption, loads that topic's page into the view and moves
    // the disabled state to the chosen button.
    p->ClickBotn_Click(helppages::FirstTopicButton + 2);
    EXPECT_EQ(p->LlbHelpCAP->text(), "考试大纲");
    // Among buttons 32 to 36, only 34 is expected to be disabled after the click; the others can
    // all be clicked.
    for (int i = 32; i <= 36; ++i)
        EXPECT_EQ(p->ClickBotn[size_t(i)]->isEnabled(), i != 34) << i;
    EXPECT_TRUE(p->WebHelpCON->toPlainText().contains("大纲正文"));

    // The build (as after a random paper is deleted) goes back to topic 0.
    p->FengMainCsh();
    EXPECT_EQ(p->LlbHelpCAP->text(), "软件介绍");
    EXPECT_FALSE(p->ClickBotn[helppages::FirstTopicButton]->isEnabled());
    // After a rebuild, the button of the topic chosen before can be clicked again.
    EXPECT_TRUE(p->ClickBotn[size_t(helppages::FirstTopicButton + 2)]->isEnabled());
}

namespace {

// The middle of the anchor's text in the browser's viewport, or (-1, -1).
QPoint anchorPoint(QTextBrowser* b, const QString& href)
{
    // The result comes from the first fragment, in document order, whose anchor target equals href
    // exactly.
    QTextDocument* doc = b->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.isValid() || !fr.charFormat().isAnchor() || fr.charFormat().anchorHref() != href)
                continue;
            // The cursor rectangles at one and two characters into the fragment enclose its second
            // character, so the point lies inside the link text and not on its edge; the anchors
            // used here have long text so both positions stay inside the fragment.
            QTextCursor c(doc);
            c.setPosition(fr.position() + 1);
            const QRect a = b->cursorRect(c);
            c.setPosition(fr.position() + 2);
            const QRect z = b->cursorRect(c);
            // cursorRect gives viewport coordinates, which is where clickAnchor sends the click.
            return QPoint((a.center().x() + z.center().x()) / 2, a.center().y());
        }
    }
    // When no anchor matches, the point is (-1, -1), and clickAnchor's assertion fails on it.
    return QPoint(-1, -1);
}

void clickAnchor(QTextBrowser* b, const QString& href)
{
    const QPoint at = anchorPoint(b, href);
    // An ASSERT inside a void helper ends only the helper; the calling test keeps running, with
    // this failure recorded.
    ASSERT_GE(at.x(), 0) << href.toStdString();
    QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, at);
}

// Wraps the body in the same gb2312-tagged HTML shell as the first test, encoding the text as code
// page 936.
QByteArray gbPage(const QString& body)
{
    return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"></head><body>" +
           cp936::encode(body) + "</body></html>";
}

// The size is the only thing that tells the pictures apart: the help folder's picture is 7x5 and
// the outside one is 9x9.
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

TEST(HelpPanelWindowTest, HelpPageLinksAndPictures)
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
    // The window is shown and exposed so the text is laid out before anchors are located and
    // clicked.
    p->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p, testsupport::LongWaitMs));
    p->ClickBotn_Click(commandtable::HelpButton);
    p->ClickBotn_Click(helppages::FirstTopicButton + 1);
    HelpBrowser* b = p->WebHelpCON;
    // The opened page is compared with the bank's data path as given; the page reached by a link
    // is compared below by its canonical path.
    const QString guide = f.bank.data("l38181.mxy");
    ASSERT_EQ(b->currentPage(), guide);

    // Pictures load by relative names from the help folder only.
    auto picture = [&](const QString& name) {
        // loadResource is called directly, so picture loading is tested apart from rendering; a
        // refused name gives data from which no image can be built.
        return QImage::fromData(b->loadResource(QTextDocument::ImageResource, QUrl(name)).toByteArray());
    };
    EXPECT_EQ(picture("pic.png").size(), QSize(7, 5));
    for (const QString& refused : QStringList{"../ksdata/out.png", "file://" + outside, outside})
        EXPECT_TRUE(picture(refused).isNull()) << refused.toStdString();

    // A web link opens in the browser; a file: link, a page outside the help folder and a
    // page that does not exist are refused.
    clickAnchor(b, "https://example.com/guide");
    // f.opened records what the fixture's link opener receives; the web link is passed on
    // unchanged.
    EXPECT_EQ(f.opened, QStringList{"https://example.com/guide"});
    for (const char* refused : {"file:///etc/passwd", "../ksdata/288862.mxy", "l38189.mxy"}) {
        clickAnchor(b, refused);
        // A refused link leaves the view on the guide page and adds nothing to f.opened.
        EXPECT_EQ(b->currentPage(), guide) << refused;
    }
    EXPECT_EQ(f.opened.size(), 1);

    // A page of the help folder opens in the help view; the topic stays chosen.
    clickAnchor(b, "l38184.mxy#faq");
    // The link's fragment part (#faq) is not part of the page compared here.
    EXPECT_EQ(b->currentPage(), QFileInfo(f.bank.data("l38184.mxy")).canonicalFilePath());
    EXPECT_TRUE(b->toPlainText().contains("常见问题正文"));
    // Following a link inside the help folder keeps the caption of the chosen topic.
    EXPECT_EQ(p->LlbHelpCAP->text(), "备考指南");
    EXPECT_EQ(f.opened.size(), 1);
}

// Every build opens the help view on the first topic: the help panel, opened after the page's
// first build or after a later one (the view then showing another topic, hidden), shows its
// page.
TEST(HelpPanelWindowTest, TheHelpPanelOpensOnTheFirstTopicsPageAfterEveryBuild)
{
    ListsFixture f;
    f.bank.t.writeBytes("wydata/l38180.mxy", gbPage("<p>软件介绍正文</p>"));
    f.bank.t.writeBytes("wydata/l38182.mxy", gbPage("<p>大纲正文</p>"));
    FrmFengmian* p = f.page();
    p->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p, testsupport::LongWaitMs));
    HelpBrowser* b = p->WebHelpCON;
    // The first pass checks the first build; the second shows another topic, hides the view behind
    // the paper tab, then rebuilds before reopening help.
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
        // The view must hold the first topic's page itself and not keep showing the previously
        // loaded page.
        EXPECT_EQ(b->currentPage(), f.bank.data("l38180.mxy"));
    }
}

namespace {

// Records what reaches the desktop's own opener for web and file addresses.
class DesktopOpens : public QObject {
    Q_OBJECT
public:
    // The address of each call is stored as text, in call order.
    QStringList urls;
    DesktopOpens()
    {
        // Routes file, http and https opens through QDesktopServices to the open slot, which is
        // found by name; the slot needs Q_OBJECT and the moc include at the end of the file.
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~DesktopOpens() override
    {
        // Removes the handlers so that none stays registered on a destroyed object after the test.
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
public slots:
    void open(const QUrl& url) { urls << url.toString(); }
};

} // namespace

// The notice banner lies over the bottom of the help view (where the layout puts both): a long
// page scrolled to its end shows its last line above the banner, whatever its number of lines.
TEST(HelpPanelWindowTest, TheEndOfAHelpPageScrollsClearOfTheNotice)
{
    // A notice file has three lines: text, colour and link; "◎" in the text splits it into two
    // lines, as the banner test below shows.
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
        // Sixty lines plus a closing line make the page taller than the view, so scrolling to the
        // end has an effect.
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
        // Without this overlap the checks below would pass even with no handling of the banner.
        ASSERT_TRUE(p->PicAd->geometry().intersects(QRect(b->mapTo(p, QPoint(0, 0)), b->size())))
            << "the case shows nothing: the banner no longer lies over the view";

        b->verticalScrollBar()->setValue(b->verticalScrollBar()->maximum());
        QTextCursor end(b->document());
        end.movePosition(QTextCursor::End);
        // The cursor at the document's end gives the rectangle of the last line, in viewport
        // coordinates.
        const QRect lastLine = b->cursorRect(end);
        const QPoint top = b->viewport()->mapTo(p, lastLine.topLeft());
        const QPoint bottom = b->viewport()->mapTo(p, lastLine.bottomLeft());
        // The last line must end at or above the banner's top edge.
        EXPECT_LE(bottom.y(), p->PicAd->y()) << "the last line lies under the banner";
        EXPECT_GE(top.y(), b->mapTo(p, QPoint(0, 0)).y()) << "the last line is above the view";
    }
}

TEST(HelpPanelWindowTest, CommandTwelveOpensOnlyAWebAddress)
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
    // The web address goes only to the fixture's opener; nothing reaches the desktop handlers.
    EXPECT_EQ(desktop.urls, QStringList());
}

TEST(HelpPanelWindowTest, NoticeBannerAndLinks)
{
    ListsFixture f;
    f.bank.t.writeLines("ksdata/170100.mxy", {"题库更新◎请升级", "255", "https://example.com/notice"});
    sessionState().productInfo[1] = "https://one.example/";
    FrmFengmian* p = f.page();
    // The "◎" in the notice text is shown as a CR-LF line break.
    EXPECT_EQ(p->LblAD->text(), "题库更新\r\n请升级");
    // The colour "255" has red in its lowest byte, giving pure red.
    EXPECT_EQ(p->LblAD->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(p->PicAd->size(), p->LblAD->size());
    // The label is taller than one line of its font, so both lines of the notice fit.
    EXPECT_GT(p->LblAD->height(), QFontMetrics(p->LblAD->font()).height());
    EXPECT_EQ(p->PicAd->pos(), QPoint(200, 540));
    // The banner is hidden in the built page until a panel that shows it is opened.
    EXPECT_FALSE(p->PicAd->isVisibleTo(p));

    p->show();
    p->ClickBotn_Click(commandtable::HelpButton);
    QTest::mouseClick(p->LblAD, Qt::LeftButton);
    QTest::mouseClick(p->LblInfo[1], Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(p->LblInfo[2], Qt::LeftButton, {}, QPoint(2, 2));
    p->LblInfo_Click(21);
    p->LblInfo_Click(0);
    // The five clicks produce exactly these two addresses, in this order, and f.abouts ends at 2.
    EXPECT_EQ(f.opened, (QStringList{"https://example.com/notice", "https://one.example/"}));
    EXPECT_EQ(f.abouts, 2);
}

// A notice of a single line has no colour line and no link.
TEST(HelpPanelWindowTest, ANoticeOfOneLineIsBlackAndOpensNothing)
{
    ListsFixture f;
    f.bank.t.writeLines("ksdata/170100.mxy", {"只有文字"});
    FrmFengmian* p = f.page();
    EXPECT_EQ(p->LblAD->text(), "只有文字");
    EXPECT_EQ(p->LblAD->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    p->LblAD_Click();
    EXPECT_TRUE(f.opened.isEmpty());
}

#include "HelpPanelWindowTest.moc"

