#pragma once
// The error policy of the system's routines: a routine that can fail runs each statement
// under a guard; a run-time error skips that statement only. Routines that report first
// store the routine key, number and description and call the error report; the others go on
// silently. Errors that are not run-time errors (logic faults) are not swallowed.

#include "formats/RunError.h"

#include <QString>
#include <functional>
#include <new>

namespace errors {

// The error report, installed at start-up (ErrReport). Until one is installed, reports are dropped.
using ReportHook = std::function<void(const QString& routineKey, int number, const QString& description)>;
void setReportHook(ReportHook hook);

// Stores the fields (errProcName, errNumber, errDescription) and calls the hook.
void report(const QString& routineKey, const RunError& e);

// Runs f; a RunError is reported under routineKey and swallowed. Returns true when f finished.
template <class F>
bool guarded(const QString& routineKey, F&& f)
{
    try {
        f();
        return true;
    } catch (const RunError& e) {
        report(routineKey, e);
    } catch (const std::bad_alloc&) {
        report(routineKey, RunError(RunError::OutOfMemory));
    }
    return false;
}

// Runs f; a RunError is swallowed without a report. Returns true when f finished.
template <class F>
bool guardedSilent(F&& f)
{
    try {
        f();
        return true;
    } catch (const RunError&) {
    } catch (const std::bad_alloc&) {
    }
    return false;
}

} // namespace errors
