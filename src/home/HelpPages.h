#pragma once
// The home page's help topics, notice banner and information links, apart from their widgets:
// which page and title a topic shows, how a help page's bytes are decoded, what the notice
// record holds, and what a click on an information label opens.

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <array>

namespace helppages {

constexpr int FirstTopicButton = 32;
constexpr int TopicCount = 5;

// Topic n (0-4): its title and the page file in the data folder ("l3818" + n + ".mxy").
QString topicTitle(int topic);
QString topicPagePath(const QString& dataPath, int topic);

// The text of a help page: decoded by the charset its head declares (a meta charset or an XML
// encoding), else as CP936.
QString decodePage(const QByteArray& bytes);

// Where a link of a help page leads. Web addresses (http, https) open in the desktop's
// browser; a relative link names another page of the help folder, shown in the help view;
// anything else (a file: or other address, an absolute path, a page outside the help folder
// or one that does not exist) is refused.
struct HelpLink {
    enum class Kind { Refused, Web, Page, Anchor };
    Kind kind = Kind::Refused;
    QString target;   // Web: the address; Page: the page file
    QString fragment; // Page, Anchor: the anchor to scroll to, "" for none
};
// folder: the help folder; page: the page file shown, whose folder relative links start from.
HelpLink helpLink(const QString& folder, const QString& page, const QUrl& link);

// The file that a picture or style sheet of the page names: a relative name, resolved from
// the page's folder, of an existing file inside the help folder; "" for anything else.
QString helpFile(const QString& folder, const QString& page, const QUrl& name);

// Help panel geometry, design twips inside the panel.
constexpr double TopicLeft = 15, TopicTop = 15, TopicPitch = 750, TopicWidth = 2700, TopicHeight = 750;
constexpr double BrowserLeft = 2880, BrowserTop = 870, BrowserWidth = 9090, BrowserHeight = 5880;
constexpr double TitleLeft = 6960, TitleTop = 240, TitleFontSize = 20;

// The notice record (ksdata 170100.mxy): text, colour and link lines; missing lines are empty.
struct Notice {
    QString caption; // text line trimmed, every "◎" a CR LF
    QColor colour;   // numeric value of the colour line (red in the lowest byte); none gives black
    QString link;    // line 3 unchanged
};
Notice noticeOf(const QStringList& lines);
// Reads the record. A missing record (no update has fetched one yet) is the empty notice and
// no fault; one that exists but cannot be read throws RunError 75.
Notice readNotice(const QString& programFolder);

constexpr double NoticeLeft = 3000, NoticeTop = 8100, NoticeFontSize = 10;

// A click on information label i.
struct InfoClick {
    enum class Kind { Nothing, About, Link };
    Kind kind = Kind::Nothing;
    QString link;
};
// productInfo: the product information (entries 1-4 the links, 26 the built-in switch).
InfoClick infoClick(int index, const std::array<QString, 41>& productInfo);

// Whether entry 26 (trimmed) begins with "2099": the labels open the built-in addresses.
bool usesBuiltInLinks(const QString& entry26);
// Built-in address of link k (1-4).
QString builtInLink(int k);

} // namespace helppages
