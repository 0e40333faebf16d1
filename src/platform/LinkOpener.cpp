#include "LinkOpener.h"

#include "SystemBox.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>
#include <QWidget>

namespace links {

namespace {

std::function<void(const QString&)>& opener()
{
    static std::function<void(const QString&)> o;
    return o;
}

// The desktop could not open an address or a folder (no browser, no file manager): the user
// is told which it was, so that it can be opened by hand. The box belongs to the window it was
// asked from (when given) and, like it, stays above other windows if that one does, so that it
// is never hidden behind it.
void tellCannotOpen(const QString& text, QWidget* from = nullptr)
{
    QWidget* parent = from ? from->window() : nullptr;
    QMessageBox box(QMessageBox::Information, QStringLiteral("系统提示"), text, QMessageBox::Ok, parent);
    if (parent && parent->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setTextFormat(Qt::PlainText);
    systembox::prepare(box);
    box.exec();
}

std::function<std::pair<quint64, quint64>()>& clickSource()
{
    static std::function<std::pair<quint64, quint64>()> source;
    return source;
}

// Whether a later press of the run of clicks that last opened this link asks for it again.
bool repeatsTheRunsOpen(const QString& link)
{
    static QString lastLink;
    static std::pair<quint64, quint64> lastClick;
    if (!clickSource())
        return false;
    const std::pair<quint64, quint64> click = clickSource()();
    if (click.first != 0 && link == lastLink && click.first == lastClick.first && click.second != lastClick.second)
        return true;
    lastLink = link;
    lastClick = click;
    return false;
}

} // namespace

bool isWebLink(const QString& link)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool open(const QString& link)
{
    if (!isWebLink(link))
        return false;
    if (repeatsTheRunsOpen(link.trimmed()))
        return true;
    if (opener())
        opener()(link.trimmed());
    else if (!QDesktopServices::openUrl(QUrl(link.trimmed())))
        tellCannotOpen(QStringLiteral("无法打开网页：\n%1\n\n没有找到可以打开它的浏览器。").arg(link.trimmed()));
    return true;
}

void openFolder(const QString& folder, QWidget* from)
{
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        tellCannotOpen(QStringLiteral("无法打开文件夹：\n%1\n\n没有找到可以打开它的文件管理器。").arg(folder), from);
}

void setOpener(std::function<void(const QString&)> o)
{
    opener() = std::move(o);
}

void setClickSource(std::function<std::pair<quint64, quint64>()> source)
{
    clickSource() = std::move(source);
}

} // namespace links
