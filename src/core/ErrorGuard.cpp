/*
 * Keeps the single report hook in a function-local static. Each report first stores the error in
 * the session state, then passes those stored fields to the hook when one is set.
 */
#include "ErrorGuard.h"

#include "SessionState.h"

namespace {
errors::ReportHook& hook()
{
    static errors::ReportHook h;
    return h;
}
} // namespace

namespace errors {

void setReportHook(ReportHook h)
{
    hook() = std::move(h);
}

void report(const QString& routineKey, const RunError& e)
{
    SessionState& s = sessionState();
    s.errProcName = routineKey;
    s.errNumber = e.number;
    s.errDescription = e.description;
    if (hook())
        hook()(s.errProcName, s.errNumber, s.errDescription);
}

} // namespace errors
