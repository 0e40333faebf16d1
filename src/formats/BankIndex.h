#pragma once
// The bank's table of contents and identity files in the data folder (bank data, never
// written by the system):
//   BankIndex (288891): line 1 papers (characters 1-2) and units (3-4); line 2 the question
//     count of each unit, two characters per unit; line 3 + p the question list of fixed paper p.
//   BankModuleId (288899): line 1 the module number of the bank.
//   bank version (288895): line 1 the version text.
// Readers throw RunError 53 for a missing file and 75 for an unreadable one; an empty file
// reads as an empty first line.

#include <QString>
#include <QStringList>
#include <cstdint>

struct BankIndex {
    QStringList lines;

    // Numeric values of characters 1-2 and 3-4 of line 1, trimmed ("0520": 5 and 20;
    // "05 7": 5 and 7).
    int16_t paperCount() const;
    int16_t unitCount() const;
    // Characters 2u + 1 and 2u + 2 of line 2, as a number (0 when absent).
    int16_t unitQuestionCount(int unit) const;
    // The list of fixed paper p: line 3 + p, trimmed; a file shorter than that gives its last
    // line, an empty file the empty list.
    QString paper(int p) const;
};

namespace bankfiles {

BankIndex readBankIndex(const QString& dataPath);

// Line 1 of the bank version file as stored (untrimmed).
QString readBankVersionLine(const QString& dataPath);

// Line 1 of the module-number file as stored.
QString readBankModuleLine(const QString& dataPath);

} // namespace bankfiles
