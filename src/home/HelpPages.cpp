/*
 * Supports the home page's help and info features. It names the help topics and builds their page
 * paths, and decodes page bytes by their declared charset. It sorts clicked links into web, page,
 * anchor or nothing, and resolves relative resource names to files inside the help folder. It
 * reads the notice record, and maps info clicks to About or a link. fileInHelpFolder is the one
 * containment check shared by helpLink and helpFile.
 */
#include "HelpPages.h"

#include "HomeLayout.h"

#include "formats/Columns.h"
#include "formats/Cp936.h"
#include "formats/DataPaths.h"
#include "formats/UserRecords.h"
#include "platform/LinkOpener.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace helppages {

QString topicTitle(int topic)
{
    static const std::array<QString, TopicCount> titles{QStringLiteral("软件介绍"), QStringLiteral("备考指南"),
                                                        QStringLiteral("考试大纲"), QStringLiteral("答题技巧"),
                                                        QStringLiteral("常见问题")};
    // An index outside 0..TopicCount-1 gives an empty title.
    return topic >= 0 && topic < TopicCount ? titles[size_t(topic)] : QString();
}

QString topicPagePath(const QString& dataPath, int topic)
{
    // No separator is added, so dataPath must already end with one.
    return dataPath + QStringLiteral("l3818") + QString::number(topic) + QStringLiteral(".mxy");
}

QString decodePage(const QByteArray& bytes)
{
    // The declaration sits in the head; only ASCII is needed to find it.
    const QString head = QString::fromLatin1(bytes.left(4096));
    // The pattern matches both an HTML meta charset and an XML encoding attribute; for example,
    // charset="UTF-8" captures UTF-8.
    static const QRegularExpression declared(QStringLiteral(R"((?:charset|encoding)\s*=\s*["']?\s*([A-Za-z0-9_.:-]+))"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = declared.match(head);
    if (m.hasMatch()) {
        const QString name = m.captured(1).toLower();
        const bool chinese = name == QLatin1String("gb2312") || name == QLatin1String("gbk") ||
                             name == QLatin1String("cp936") || name == QLatin1String("gb18030") ||
                             name == QLatin1String("x-gbk") || name == QLatin1String("windows-936");
        // Chinese names are never passed to QStringDecoder. They fall through to cp936::decode, as
        // do pages with no declaration, an unknown name, or bytes that fail to decode.
        if (!chinese) {
            QStringDecoder decoder(name.toLatin1().constData());
            if (decoder.isValid()) {
                const QString text = decoder.decode(bytes);
                if (!decoder.hasError())
                    return text;
            }
        }
    }
    return cp936::decode(bytes);
}

namespace {

// A relative name of the page resolved to an existing file inside the help folder, or "".
QString fileInHelpFolder(const QString& folder, const QString& page, const QUrl& name)
{
    // Names with a scheme or host, an empty path, or a rooted path are rejected before the file
    // system is touched.
    if (!name.isRelative() || !name.host().isEmpty() || name.path().isEmpty() || name.path().startsWith(QLatin1Char('/')))
        return {};
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return {};
    // The name is resolved from the folder of the current page, not from the help root. Canonical
    // paths resolve ".." and links, so a file outside the root fails the prefix check. Adding "/"
    // keeps a sibling folder such as "help2" from passing as "help".
    const QFileInfo file(QDir(QFileInfo(page).absolutePath()).filePath(name.path()));
    const QString path = file.canonicalFilePath(); // "" when it does not exist
    if (path.isEmpty() || !file.isFile() || !path.startsWith(root + QLatin1Char('/')))
        return {};
    return path;
}

} // namespace

HelpLink helpLink(const QString& folder, const QString& page, const QUrl& link)
{
    HelpLink h;
    const QString scheme = link.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        // A link that fails isWebLink keeps h as it was constructed.
        const QString address = link.toString(QUrl::FullyEncoded);
        if (links::isWebLink(address)) {
            h.kind = HelpLink::Kind::Web;
            h.target = address;
        }
        return h;
    }
    // A link made only of "#name" is an anchor within the shown page; an empty link with no
    // fragment returns h unchanged.
    if (link.isRelative() && link.host().isEmpty() && link.path().isEmpty()) {
        if (link.hasFragment()) {
            h.kind = HelpLink::Kind::Anchor;
            h.fragment = link.fragment();
        }
        return h;
    }
    // Any other scheme, such as file: or mailto:, is not relative, so fileInHelpFolder rejects it.
    const QString path = fileInHelpFolder(folder, page, link);
    if (!path.isEmpty()) {
        h.kind = HelpLink::Kind::Page;
        h.target = path;
        // The fragment is carried along so that showPage scrolls to it after loading the other
        // page.
        h.fragment = link.fragment();
    }
    return h;
}

QString helpFile(const QString& folder, const QString& page, const QUrl& name)
{
    return fileInHelpFolder(folder, page, name);
}

Notice noticeOf(const QStringList& fileLines)
{
    // The end-of-file mark a notice may end with is no text of it.
    QStringList lines = fileLines;
    if (!lines.isEmpty() && lines.last().endsWith(QChar(records::EndOfFileMark)))
        lines.last().chop(1);
    // Missing lines read as empty, so a short or empty record still gives a Notice.
    auto line = [&](int i) { return i < lines.size() ? lines.at(i) : QString(); };
    Notice n;
    n.caption = columns::trim(line(0));
    // Each ◎ in the caption becomes a line break.
    n.caption.replace(QStringLiteral("◎"), QStringLiteral("\r\n"));
    n.colour = homelayout::colourOf(line(1));
    n.link = line(2);
    return n;
}

Notice readNotice(const QString& programFolder)
{
    return noticeOf(records::readRecord(datapaths::userFilePath(programFolder, UserFile::NoticeRecord), records::RecordKind::Notice));
}

bool usesBuiltInLinks(const QString& entry26)
{
    return columns::trim(entry26).startsWith(QLatin1String("2099"));
}

QString builtInLink(int k)
{
    switch (k) {
    case 1:
        return QStringLiteral("https://www.example.com/");
    case 2:
        return QStringLiteral("https://www.example.com/download/");
    case 3:
        return QStringLiteral("https://www.example.com/service/chat");
    case 4:
        return QStringLiteral("https://www.example.com/service/chat?desk=2");
    default:
        return QString();
    }
}

InfoClick infoClick(int index, const std::array<QString, 41>& productInfo)
{
    InfoClick c;
    int k = 0;
    switch (index) {
    case 0:
    case 21:
        c.kind = InfoClick::Kind::About;
        return c;
    case 1:
    case 17:
        k = 1;
        break;
    case 18:
        k = 2;
        break;
    case 3:
    case 20:
        k = 3;
        break;
    case 19:
        k = 4;
        break;
    default:
        return c;
    }
    c.kind = InfoClick::Kind::Link;
    // Here k is 1 to 4; for example, index 20 gives k = 3, which reads productInfo[3] unless the
    // built-in links apply. Indexes with no case return c as it was constructed.
    c.link = usesBuiltInLinks(productInfo[26]) ? builtInLink(k) : productInfo[size_t(k)];
    return c;
}

} // namespace helppages
