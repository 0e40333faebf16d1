#include "ErrReport.h"

#include "formats/Columns.h"

#include "Endpoints.h"
#include "ErrorGuard.h"
#include "HttpGet.h"
#include "LocalClock.h"
#include "SessionState.h"
#include "formats/Cp936.h"
#include "formats/TextFile.h"

#include <QUrl>

#include <chrono>
#include <optional>

namespace {

// After a report whose server did not answer in time, the next reports of this while are only
// logged: a run of errors (a damaged file reports one per line) waits for the server once, not
// once per error.
constexpr auto kQuietAfterTimeout = std::chrono::seconds(60);
std::optional<std::chrono::steady_clock::time_point> g_quietUntil;

bool serverQuiet()
{
    return g_quietUntil && std::chrono::steady_clock::now() < *g_quietUntil;
}

const QString kCrLf = QStringLiteral("\r\n");

QString encoded(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// The text as the ANSI code page can hold it: a character without a CP936 code becomes "?"
// (a surrogate pair counts as one character).
QString representable(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(QLatin1Char('?'));
            ++i;
        } else if (cp936::codeFromChar(c)) {
            out.append(c);
        } else {
            out.append(QLatin1Char('?'));
        }
    }
    return out;
}

} // namespace

void ErrReport(const QString& routineKey, int32_t errorNumber, const QString& description, const QString& extra)
{
    // Copies: callers pass the program-wide error fields, which a report made by another
    // routine during the wait below overwrites.
    const QString key = routineKey;
    const QString fullDescription = description + extra;
    QString address;
    errors::guardedSilent([&] {
        address = errreport::requestAddress(endpoints::errorServer(), key, errorNumber, fullDescription);
    });
    if (!serverQuiet()) {
        const QString answer = getHtmlStr(address, 1, HttpErrors::Skip);
        if (answer == HttpTimeoutText)
            g_quietUntil = std::chrono::steady_clock::now() + kQuietAfterTimeout;
    }
    WriteLog(sessionState().logFilePath, errreport::entryText(key, errorNumber, fullDescription));
}

void WriteLog(const QString& filePath, const QString& entryText)
{
    if (filePath.isEmpty())
        return;
    const QString time = localNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    errors::guardedSilent([&] { textfile::append(filePath, {QString(), time, representable(columns::trim(entryText))}); });
}

namespace errreport {

QString requestAddress(const QString& server, const QString& routineKey, int32_t errorNumber,
                       const QString& description)
{
    const SessionState& s = sessionState();
    return server + QStringLiteral("/up/error/submit.asp?pronm=") + encoded(s.moduleName)
        + QStringLiteral("&pver=") + encoded(s.bankVersion)
        + QStringLiteral("&osver=") + encoded(s.osVersion)
        + QStringLiteral("&errsub=") + encoded(routineKey)
        + QStringLiteral("&errno=") + QString::number(errorNumber)
        + QStringLiteral("&errdescript=") + encoded(description);
}

QString entryText(const QString& routineKey, int32_t errorNumber, const QString& description)
{
    const SessionState& s = sessionState();
    return QStringLiteral("软件运行提示:") + routineKey + description + kCrLf
        + QStringLiteral("系统版本:") + s.osVersion + QStringLiteral(",软件版本:") + s.bankVersion
        + QLatin1Char(',') + QString::number(errorNumber) + kCrLf;
}

void install()
{
    g_quietUntil.reset();
    errors::setReportHook([](const QString& key, int number, const QString& description) {
        ErrReport(key, number, description);
    });
}

} // namespace errreport
