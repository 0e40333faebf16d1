// Help topics, page decoding, the notice record and the information links without the window.
#include "TestSupport.h"

#include "core/ProductInfo.h"
#include "formats/Cp936.h"
#include "home/HelpPages.h"
#include "platform/LinkOpener.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace helppages;

// Topic n's page is "l3818" plus n under the given folder: topic 2 gives "/p/wydata/l38182.mxy".
TEST(HelpLogicTest, TopicsAndTheirPages)
{
    const QString titles[] = {"软件介绍", "备考指南", "考试大纲", "答题技巧", "常见问题"};
    // TopicCount must not exceed the five titles, since the loop indexes the titles array with n.
    for (int n = 0; n < TopicCount; ++n) {
        EXPECT_EQ(topicTitle(n), titles[n]);
        EXPECT_EQ(topicPagePath("/p/wydata/", n), QStringLiteral("/p/wydata/l3818%1.mxy").arg(n));
    }
}

// A declared charset is used only when the bytes really are in it. An unknown or wrong
// declaration, or none at all, falls back to CP936.
TEST(HelpLogicTest, PagesDecodeByTheirDeclaredCharsetElseCp936)
{
    const QString text = "考试大纲 ABC";
    const QByteArray gb = cp936::encode(text);
    const QByteArray utf = text.toUtf8();
    struct Case {
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">" + gb, text},
        {"<meta charset=\"utf-8\">" + utf, text},
        {"<META CONTENT='text/html; CHARSET=UTF-8'>" + utf, text},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + utf, text},
        {"<html>" + gb, text},                             // nothing declared
        {"<meta charset=\"no-such-set\">" + gb, text},     // unknown: CP936
        {"<meta charset=\"utf-8\">" + gb, text},           // declared wrongly: not UTF-8, so CP936
    };
    // Only the end is compared, since the declaration before the text is decoded along with it.
    for (const Case& c : cases)
        EXPECT_TRUE(decodePage(c.bytes).endsWith(c.expected)) << c.bytes.left(40).toStdString();
}

TEST(HelpLogicTest, NoticeRecordLines)
{
    struct Case {
        QStringList lines;
        QString caption;
        QColor colour;
        QString link;
    } cases[] = {
        {{"  新题库◎已发布 ", "255", "https://example.com/n"}, "新题库\r\n已发布", QColor(255, 0, 0), "https://example.com/n"},
        {{"通知", "&HFF0000", " x "}, "通知", QColor(0, 0, 255), " x "},
        {{"通知", ""}, "通知", QColor(0, 0, 0), ""},
        {{"只有一行"}, "只有一行", QColor(0, 0, 0), ""},
        {{}, "", QColor(0, 0, 0), ""},
        {{"◎◎"}, "\r\n\r\n", QColor(0, 0, 0), ""},
    };
    for (const Case& c : cases) {
        const Notice n = noticeOf(c.lines);
        EXPECT_EQ(n.caption, c.caption);
        EXPECT_EQ(n.colour, c.colour) << c.caption.toStdString();
        EXPECT_EQ(n.link, c.link);
    }
}

// The notice comes from ksdata/170100.mxy under the folder. A missing file gives an empty caption.
TEST(HelpLogicTest, NoticeReadFromKsdata)
{
    testsupport::TempFolder t;
    t.mkdir("ksdata");
    EXPECT_EQ(readNotice(t.path()).caption, "");
    t.writeLines("ksdata/170100.mxy", {"新消息", "255", "https://example.com/"});
    const Notice n = readNotice(t.path());
    EXPECT_EQ(n.caption, "新消息");
    EXPECT_EQ(n.link, "https://example.com/");
}

TEST(HelpLogicTest, InformationLabelClicks)
{
    // Entries 1 to 4 are the links that the information labels lead to.
    std::array<QString, 41> info = productinfo::defaults();
    for (int k = 1; k <= 4; ++k)
        info[size_t(k)] = QStringLiteral("https://link%1.example/").arg(k);
    using K = InfoClick::Kind;
    struct Case {
        int index;
        K kind;
        int link;
    } cases[] = {{0, K::About, 0}, {21, K::About, 0}, {2, K::Nothing, 0}, {4, K::Nothing, 0},
                 {1, K::Link, 1},  {17, K::Link, 1},  {18, K::Link, 2},   {3, K::Link, 3},
                 {20, K::Link, 3}, {19, K::Link, 4}};
    // Entry 26 picks the links: if, once trimmed, it starts with "2099" (" 2099", "20991231"), the
    // built-in links replace entries 1 to 4. "2015" and "x2099" keep the entries.
    for (const QString& entry26 : {QString("2015"), QString(" 2099"), QString("20991231"), QString("x2099")}) {
        info[26] = entry26;
        const bool builtIn = entry26.trimmed().startsWith("2099");
        // Labels 0 and 21 open About, and labels 2 and 4 do nothing. 17 leads to link 1, 18 to 2,
        // 20 to 3 and 19 to 4.
        for (const Case& c : cases) {
            const InfoClick click = infoClick(c.index, info);
            EXPECT_EQ(click.kind, c.kind) << c.index;
            if (c.kind == K::Link) {
                EXPECT_EQ(click.link, builtIn ? builtInLink(c.link) : info[size_t(c.link)])
                    << c.index << " " << entry26.toStdString();
            }
        }
    }
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(links::isWebLink(builtInLink(k)));
}

// Only http and https links with a host open. The scheme is matched in any case, and spaces around
// the link are ignored. setOpener swaps the launcher, so the test only records what would open.
TEST(HelpLogicTest, OnlyWebLinksOpen)
{
    QStringList opened;
    links::setOpener([&](const QString& l) { opened << l; });
    struct Case {
        QString link;
        bool opens;
    } cases[] = {{"http://example.com/a", true},   {"HTTPS://example.com", true}, {" https://example.com/ ", true},
                 {"", false},                       {"file:///etc/passwd", false}, {"/usr/bin/xterm", false},
                 {"ftp://example.com/", false},     {"javascript:alert(1)", false}, {"www.example.com", false},
                 {"http://", false},                {"mailto:a@example.com", false}};
    for (const Case& c : cases) {
        opened.clear();
        EXPECT_EQ(links::open(c.link), c.opens) << c.link.toStdString();
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0) << c.link.toStdString();
    }
    // Puts the default opener back for later tests.
    links::setOpener({});
}

TEST(HelpLogicTest, WhereALinkOfAHelpPageLeads)
{
    testsupport::TempFolder t;
    t.writeBytes("wydata/l38180.mxy", "<p>0</p>");
    t.writeBytes("wydata/l38181.mxy", "<p>1</p>");
    t.writeBytes("wydata/more/page.htm", "<p>more</p>");
    // Lies outside the help folder. It is reached both through "../" and through the link made
    // next.
    t.writeBytes("ksdata/288862.mxy", "0001");
    // A symbolic link inside the help folder that points at the file outside it.
    QFile::link(t.file("ksdata/288862.mxy"), t.file("wydata/escape.htm"));
    const QString folder = t.path() + "/wydata/";
    const QString page = folder + "l38180.mxy";
    // Page targets come back with symbolic links resolved, so they are compared against the
    // canonical help folder.
    const QString root = QFileInfo(t.file("wydata")).canonicalFilePath();

    using Kind = HelpLink::Kind;
    struct Case {
        QString link;
        Kind kind;
        QString target; // a page: relative to the help folder
        QString fragment;
    } cases[] = {
        {"https://example.com/a?b=1", Kind::Web, "https://example.com/a?b=1", ""},
        {"HTTP://example.com/", Kind::Web, "http://example.com/", ""},
        {"l38181.mxy", Kind::Page, "l38181.mxy", ""},
        {"./l38181.mxy#part", Kind::Page, "l38181.mxy", "part"},
        {"more/page.htm", Kind::Page, "more/page.htm", ""},
        {"more/../l38181.mxy", Kind::Page, "l38181.mxy", ""},
        {"#top", Kind::Anchor, "", "top"},
        {"", Kind::Refused, "", ""},
        {"l38189.mxy", Kind::Refused, "", ""},             // no such page
        {"more", Kind::Refused, "", ""},                   // a folder
        {"../ksdata/288862.mxy", Kind::Refused, "", ""},   // outside the help folder
        {"escape.htm", Kind::Refused, "", ""},             // a link that leads outside
        {"file://" + page, Kind::Refused, "", ""},
        {page, Kind::Refused, "", ""},                     // an absolute path
        {"//example.com/l38181.mxy", Kind::Refused, "", ""},
        {"mailto:a@example.com", Kind::Refused, "", ""},
        {"javascript:alert(1)", Kind::Refused, "", ""},
        {"http:///nohost", Kind::Refused, "", ""},
    };
    // Web links get a lower-case scheme. Page links are resolved from the page's folder through
    // "./" and "..", and must name an existing file still inside the help folder after links are
    // resolved. "#top" alone stays on the shown page.
    for (const Case& c : cases) {
        const HelpLink h = helpLink(folder, page, QUrl(c.link));
        EXPECT_EQ(h.kind, c.kind) << c.link.toStdString();
        if (c.kind == Kind::Page) {
            EXPECT_EQ(h.target, root + "/" + c.target) << c.link.toStdString();
        } else if (c.kind == Kind::Web) {
            EXPECT_EQ(h.target, c.target) << c.link.toStdString();
        }
        // The fragment is checked for every kind and is empty for refused links.
        EXPECT_EQ(h.fragment, c.fragment) << c.link.toStdString();
    }

    // Pictures: relative names inside the help folder, from the folder of the page shown.
    EXPECT_EQ(helpFile(folder, page, QUrl("more/page.htm")), root + "/more/page.htm");
    // helpFile resolves from the folder of the page shown: from more/page.htm, "../l38181.mxy"
    // lands at the help root. Leaving the folder, a link leading out, or a file URL all give "".
    EXPECT_EQ(helpFile(folder, folder + "more/page.htm", QUrl("../l38181.mxy")), root + "/l38181.mxy");
    EXPECT_EQ(helpFile(folder, folder + "more/page.htm", QUrl("../../ksdata/288862.mxy")), "");
    EXPECT_EQ(helpFile(folder, page, QUrl("escape.htm")), "");
    EXPECT_EQ(helpFile(folder, page, QUrl("file://" + page)), "");
}
