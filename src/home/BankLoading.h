#pragma once
// The loading steps of the home page build: bank version, module check, input-method setting,
// bank header and stored random papers, each its own call so the build runs them in its order.
// Failures are reported under "fengmaincsh" and the build goes on. A user record that is
// missing reads as its default without a report (it is created by its first write); a bank
// file that is missing is reported.

#include <QString>
#include <array>

namespace bankloading {

// bankVersion = line 1 of the bank version file, trimmed ("" when missing or empty).
// Returns the line as read, blanks included, for the information bar.
QString loadBankVersion();

// True when the numeric value of line 1 of the module-number file (0 when the file is missing
// or empty) equals productNumber. On false the program must end at once: nothing else may run
// or be written.
bool bankModuleMatches();

// useInputMethod = the numeric value of line 1 of ksdata's ImeSetting is not 0.
void loadImeSetting();

// paperCount and unitCount from line 1 of the bank index (0 and 0 when it is missing).
void loadBankHeader();

// The home page's random-paper table: entries 1 to 15 hold the file's lines up to and
// including the first one that is empty after trimming; count is the number of stored papers,
// at most 10.
struct RandomPaperTable {
    std::array<QString, 16> entries{};
    int count = 0;
};
RandomPaperTable loadRandomPapers();

} // namespace bankloading
