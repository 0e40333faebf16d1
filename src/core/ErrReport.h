#pragma once
// The error report: one run-time error is sent to the error-report web server (answer
// ignored, time-out 1 s) and appended to the session log. Neither ever fails towards the caller.
// When the server did not answer a report in time, the reports of the next minute are only
// logged, so a run of errors never freezes the windows for more than one wait.

#include <QString>
#include <cstdint>

// Reports one error. extra follows the description (the home page and the update window pass
// an empty text). Errors inside the report's own GET are skipped without a second report;
// errors of other routines that run during its wait report as usual.
void ErrReport(const QString& routineKey, int32_t errorNumber, const QString& description,
               const QString& extra = {});

// Appends one entry to the text file filePath: an empty line, the local time as
// "YYYY-MM-DD HH:MM:SS", and entryText without leading and trailing blanks, each followed by
// CRLF, in CP936 (a character without a CP936 code is written as "?"). Nothing is written when
// filePath is empty; a missing folder or any other failure loses the entry without a message.
void WriteLog(const QString& filePath, const QString& entryText);

namespace errreport {

// The request address: server & "/up/error/submit.asp?pronm=" ... "&errdescript=", the values
// (module name, bank version, OS version, key, number, description) percent-encoded as UTF-8.
QString requestAddress(const QString& server, const QString& routineKey, int32_t errorNumber,
                       const QString& description);

// The two-line text of an error's log entry, each line ended by CRLF.
QString entryText(const QString& routineKey, int32_t errorNumber, const QString& description);

// Makes ErrReport the report of every guarded routine (errors::setReportHook), with the
// server asked again from the next report on.
void install();

} // namespace errreport
