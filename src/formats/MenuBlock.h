#pragma once
// The menu caption file "sMenu.sys" of the program folder: menu sets of 165 lines (set g is
// lines (g - 1) * 165 + 1 to g * 165), each of 11 blocks of 15 lines. A block describes one
// popup menu, top to bottom:
//
//   line  1      not read
//   lines 2, 5, 8, 11, 13   captions of cascade entries 1-5, or "0" for none
//   lines 3, 6, 9, 12, 14   entries of the cascades' submenus (item groups 1, 3, 5, 7, 8)
//   lines 4, 7, 10, 15      entries of plain rows 1-4, or "0" for none (item groups 2, 4, 6, 9)
//
// Only caption and plain-row lines are tested for the marker, which is exactly "0". An entry
// line holds up to 10 entries separated by "|"; texts stay as they stand ("&" marks the access
// character, "-" is a separator that keeps its position).

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace menublock {

constexpr int SetLines = 165;
constexpr int BlockLines = 15;
constexpr int MaxEntries = 10;

// Number of file lines before block (set, menu): (set - 1) * 165 + (menu - 1) * 15. A menu
// number 0 thus reaches the last block of the set before; a negative start reads from line 1.
int blockStart(int set, int menu);

// The entries of an entry line: split at "|", at most the first 10. An empty line is one
// empty entry.
QStringList entries(const QString& line);

// Whether a caption or plain-row line is the absent marker.
inline bool isAbsent(const QString& line) { return line == QLatin1String("0"); }

// Block line holding the entries of an item group (1-9), and the caption line of the cascade
// that opens it (0 for the plain rows).
int entryLineOfGroup(int group);
int captionLineOfGroup(int group);

} // namespace menublock

struct MenuBlock {
    std::array<QString, menublock::BlockLines> lines; // block line 1 first; missing lines empty

    // Block line n (1..15); empty text outside.
    QString line(int n) const { return n >= 1 && n <= menublock::BlockLines ? lines[size_t(n - 1)] : QString(); }

    // Cascade entry c (1..5): its caption, or empty when absent.
    std::optional<QString> cascadeCaption(int cascade) const;
    // Entries of cascade c's submenu (read whatever the line holds).
    QStringList cascadeEntries(int cascade) const;
    // Plain row r (1..4): its entries, or empty when absent.
    std::optional<QStringList> plainRow(int row) const;
    // The entries shown for item group 1-9, or empty when the group is not shown (its plain
    // row or its cascade is absent, or the digit names no group).
    std::optional<QStringList> group(int itemGroup) const;

    // Reads block (set, menu) of a caption file. A missing or unreadable file, or a file that
    // ends before the block does, gives empty lines for what it lacks; nothing is reported.
    static MenuBlock read(const QString& filePath, int set, int menu);
    // The program folder's "sMenu.sys" (programFolder without a closing "/").
    static MenuBlock readFromProgramFolder(const QString& programFolder, int set, int menu);
};
