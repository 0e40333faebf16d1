#pragma once
// The operating-system version reported with errors: major.minor of the running kernel.

#include <QString>

namespace osversion {

// "major.minor" from a kernel release text such as "6.1.0-18-amd64"; "Unknown" when the text
// does not begin with two dot-separated numbers.
QString fromKernelRelease(const QString& release);

// The running kernel's version, or "Unknown" when it cannot be read.
QString current();

} // namespace osversion
