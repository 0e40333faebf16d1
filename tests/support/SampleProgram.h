#pragma once
// A private copy of the sample program folder, loaded as start-up loads it.

#include "TestSupport.h"

namespace testsupport {

// Copies the sample program into folder (see copySampleProgram), resets the session state,
// points it at the copy and reads the product information with a registry file inside the
// folder. Returns the copy's program folder, or "" when the sample folder is not known.
QString openSampleProgram(const TempFolder& folder);

} // namespace testsupport
