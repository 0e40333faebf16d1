/*
 * Shows help page files in a text browser, while the browser's own navigation and resource loading
 * are replaced by calls into helppages. showPage reads a file, decodes it with decodePage and sets
 * it as HTML. Clicks reach followLink, which asks helpLink what kind of link it is. Resource
 * requests from the document go through helpFile. folder_ and page_ are the shared state: both are
 * needed to resolve relative names, so they are set before any page text is loaded.
 * showTopicPageWhenShown stores the path and sets pagePending_, and showEvent later does the
 * actual read.
 */
#include "HelpBrowser.h"

#include "HelpPages.h"
#include "platform/LinkOpener.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include <algorithm>

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // Links are followed here, never by the browser's own navigation.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::followLink);
}

void HelpBrowser::showTopicPage(const QString& path)
{
    // Only a topic page sets the folder; pages reached by links keep the topic's folder as the
    // limit for later links and resources.
    folder_ = QFileInfo(path).absolutePath();
    showPage(path, QString());
}

void HelpBrowser::showTopicPageWhenShown(const QString& path)
{
    if (isVisible()) {
        showTopicPage(path);
        return;
    }
    // Storing page_ now lets currentPage report the topic at once, even though nothing has been
    // read yet.
    folder_ = QFileInfo(path).absolutePath();
    page_ = path;
    pagePending_ = true;
}

void HelpBrowser::showEvent(QShowEvent* event)
{
    if (pagePending_)
        showPage(page_, QString());
    QTextBrowser::showEvent(event);
}

void HelpBrowser::showPage(const QString& path, const QString& fragment)
{
    // page_ is set before setHtml because resources the new page requests are resolved against
    // page_ through loadResource.
    pagePending_ = false;
    page_ = path;
    QFile f(path);
    // A file that cannot be opened yields no bytes, so the view shows an empty page.
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    // Pictures of the last page are not kept: two pages may use one name for two pictures.
    document()->clear();
    setHtml(helppages::decodePage(bytes));
    if (!fragment.isEmpty())
        scrollToAnchor(fragment);
}

void HelpBrowser::keepBottomClear(int pixels)
{
    // Negative values are clamped, so a negative margin is never set.
    setViewportMargins(0, 0, 0, std::max(0, pixels));
}

void HelpBrowser::followLink(const QUrl& link)
{
    const helppages::HelpLink to = helppages::helpLink(folder_, page_, link);
    switch (to.kind) {
    case helppages::HelpLink::Kind::Web:
        links::open(to.target);
        return;
    case helppages::HelpLink::Kind::Page:
        showPage(to.target, to.fragment);
        return;
    case helppages::HelpLink::Kind::Anchor:
        scrollToAnchor(to.fragment);
        return;
    case helppages::HelpLink::Kind::Refused:
        return;
    }
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    // Only pictures and style sheets are served; any other resource type gets an empty QVariant.
    if (type != QTextDocument::ImageResource && type != QTextDocument::StyleSheetResource)
        return {};
    const QString path = helppages::helpFile(folder_, page_, name);
    if (path.isEmpty())
        return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
