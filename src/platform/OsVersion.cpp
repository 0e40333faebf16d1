/*
 * Reads the running kernel's release with uname and reduces it to major.minor, giving "Unknown"
 * when uname fails or the release does not start with two numbers.
 */
#include "OsVersion.h"

#include <QRegularExpression>
#include <sys/utsname.h>

namespace osversion {

QString fromKernelRelease(const QString& release)
{
    // "6.1.0-18-amd64" gives "6.1"; "6.01-rc" gives "6.1", since toLongLong drops the leading
    // zero; the lookahead fails "6.1234567890", whose minor runs past nine digits.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,9})\\.(\\d{1,9})(?!\\d)"));
    const QRegularExpressionMatch m = re.match(release);
    if (!m.hasMatch())
        return QStringLiteral("Unknown");
    // Plain decimal, without leading zeros.
    return QString::number(m.captured(1).toLongLong()) + QLatin1Char('.') + QString::number(m.captured(2).toLongLong());
}

QString current()
{
    struct utsname u {};
    if (::uname(&u) != 0)
        return QStringLiteral("Unknown");
    return fromKernelRelease(QString::fromLocal8Bit(u.release));
}

} // namespace osversion
