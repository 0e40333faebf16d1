/*
 * Reads one 15-line block of the menu caption file by counting lines from the block's start, and
 * maps cascades, plain rows and item groups onto block lines through fixed tables. Caption and
 * plain-row lines decide whether something is absent. Entry lines are split at "|" and cut to ten
 * entries.
 */
#include "MenuBlock.h"

#include "TextFile.h"

namespace menublock {

int blockStart(int set, int menu)
{
    return (set - 1) * SetLines + (menu - 1) * BlockLines;
}

QStringList entries(const QString& line)
{
    QStringList e = line.split(QLatin1Char('|'));
    if (e.size() > MaxEntries)
        e = e.mid(0, MaxEntries);
    return e;
}

int entryLineOfGroup(int group)
{
    // Index 0 is unused, so digits 1 to 9 index directly; any other digit gives 0, which group()
    // reads as no group.
    static constexpr int lines[] = {0, 3, 4, 6, 7, 9, 10, 12, 14, 15};
    return group >= 1 && group <= 9 ? lines[group] : 0;
}

int captionLineOfGroup(int group)
{
    static constexpr int lines[] = {0, 2, 0, 5, 0, 8, 0, 11, 13, 0};
    return group >= 1 && group <= 9 ? lines[group] : 0;
}

} // namespace menublock

namespace {

constexpr int kCaptionLines[] = {2, 5, 8, 11, 13};
constexpr int kPlainRowLines[] = {4, 7, 10, 15};

} // namespace

std::optional<QString> MenuBlock::cascadeCaption(int cascade) const
{
    if (cascade < 1 || cascade > 5)
        return std::nullopt;
    const QString& l = lines[size_t(kCaptionLines[cascade - 1] - 1)];
    if (menublock::isAbsent(l))
        return std::nullopt;
    return l;
}

QStringList MenuBlock::cascadeEntries(int cascade) const
{
    if (cascade < 1 || cascade > 5)
        return {};
    return menublock::entries(lines[size_t(kCaptionLines[cascade - 1])]);
}

std::optional<QStringList> MenuBlock::plainRow(int row) const
{
    if (row < 1 || row > 4)
        return std::nullopt;
    const QString& l = lines[size_t(kPlainRowLines[row - 1] - 1)];
    if (menublock::isAbsent(l))
        return std::nullopt;
    return menublock::entries(l);
}

std::optional<QStringList> MenuBlock::group(int itemGroup) const
{
    const int entryLine = menublock::entryLineOfGroup(itemGroup);
    if (entryLine == 0)
        return std::nullopt;
    const int captionLine = menublock::captionLineOfGroup(itemGroup);
    const int testLine = captionLine != 0 ? captionLine : entryLine;
    if (menublock::isAbsent(line(testLine)))
        return std::nullopt;
    return menublock::entries(line(entryLine));
}

MenuBlock MenuBlock::read(const QString& filePath, int set, int menu)
{
    MenuBlock b;
    const TextFile f = textfile::read(filePath);
    if (!f.ok())
        return b;
    const int start = menublock::blockStart(set, menu);
    const int first = start < 0 ? 0 : start; // lines kept once the counter passes start
    for (int i = 0; i < menublock::BlockLines; ++i) {
        const int index = first + i;
        // A file that ends inside the block leaves the remaining lines empty.
        if (index >= f.count())
            break;
        b.lines[size_t(i)] = f.lines.at(index);
    }
    return b;
}

MenuBlock MenuBlock::readFromProgramFolder(const QString& programFolder, int set, int menu)
{
    return read(programFolder + QStringLiteral("/sMenu.sys"), set, menu);
}
