#pragma once
// HTTP GET with a time-out in whole seconds. While it waits, the window events run (timers,
// clicks, other routines), as in every modal wait of the program.

#include <QString>
#include <cstdint>

class HttpClient;

// The answer returned when the time-out has passed.
extern const QString HttpTimeoutText; // "error-timeout，网络状况不好，请重试！"

// What a run-time error inside the GET does: reported under "getHtmlStr" (every caller but the
// error report), or skipped without a report (the error report's own GET, so that one error
// never leads to a second report).
enum class HttpErrors { Report, Skip };

// Sends a GET for address and waits for the whole answer: returns the body decoded from CP936
// and trimmed of blanks when the status is 2xx. Any other status, a refused or failed request,
// an answer cut off before its announced length and a body over 4 MiB (stopped as soon as it
// is seen) return empty text, as soon as that is known. Gives up once more than
// timeoutSeconds have passed on a monotonic clock (checked every 10 ms) and returns
// HttpTimeoutText.
QString getHtmlStr(const QString& address, int16_t timeoutSeconds, HttpErrors errors = HttpErrors::Report);

// Tests: the client used by getHtmlStr (not owned); nullptr restores the Qt Network client.
void setHttpClient(HttpClient* client);
