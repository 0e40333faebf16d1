#include "LinkOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace links {

namespace {

std::function<void(const QString&)>& opener()
{
    static std::function<void(const QString&)> o;
    return o;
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
    if (opener())
        opener()(link.trimmed());
    else
        QDesktopServices::openUrl(QUrl(link.trimmed()));
    return true;
}

void setOpener(std::function<void(const QString&)> o)
{
    opener() = std::move(o);
}

} // namespace links
