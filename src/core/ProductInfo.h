#pragma once
// Product information: the built-in table, overwritten from ver.txt (program folder) and
// 288901.mxy (data folder), the settings derived from it, and the first-run registry entry.

#include <QString>
#include <array>

class Registry;

namespace productinfo {

// The built-in defaults of the 41 entries.
std::array<QString, 41> defaults();

// "0" & productNumber, cut to its last two characters ("05" for 5, "23" for 123).
QString registryNumber(int productNumber);

} // namespace productinfo

// Loads the product settings into the session state (programFolder and exeName must be set):
// productInfo, moduleName, productTitle, dataPath, productNumber, unit names, programTitle,
// and on the first run the registry entry and the first-run flag. Errors are reported under
// "readInfo" and skipped.
void readInfo(Registry& registry);
