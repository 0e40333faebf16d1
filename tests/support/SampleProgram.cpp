/*
 * Loads a private copy of the sample program into fresh session state, reading product information
 * through a registry file inside the folder.
 */
#include "SampleProgram.h"

#include "core/ProductInfo.h"
#include "core/SessionState.h"
#include "platform/Registry.h"

namespace testsupport {

QString openSampleProgram(const TempFolder& folder)
{
    const QString app = copySampleProgram(folder);
    // Leaves the session state untouched when no copy was made.
    if (app.isEmpty())
        return {};
    resetSessionState();
    SessionState& s = sessionState();
    s.programFolder = app;
    s.exeName = QStringLiteral("webeditor_trainer");
    IniRegistry registry(folder.file(QStringLiteral("registry.ini")));
    readInfo(registry);
    return app;
}

} // namespace testsupport
