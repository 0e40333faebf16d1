#include "LinkOpener.h"

#include "SystemBox.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace links {

namespace {

std::function<void(const QString&)>& opener()
{
    static std::function<void(const QString&)> o;
    return o;
}

// The desktop could not open the address (no browser): the user is told which address it
// was, so that it can be opened by hand.
void tellCannotOpen(const QString& link)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("系统提示"),
                    QStringLiteral("无法打开网页：\n%1\n\n没有找到可以打开它的浏览器。").arg(link), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    systembox::prepare(box);
    box.exec();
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
    else if (!QDesktopServices::openUrl(QUrl(link.trimmed())))
        tellCannotOpen(link.trimmed());
    return true;
}

void setOpener(std::function<void(const QString&)> o)
{
    opener() = std::move(o);
}

} // namespace links
