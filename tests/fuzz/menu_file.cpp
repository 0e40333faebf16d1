// The menu caption file sMenu.sys: blocks read at every place the editor and the player can
// ask for, from a file holding the input.
#include "FuzzSupport.h"
#include "formats/MenuBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString folder = fuzz::scratchFolder() + QStringLiteral("/menu");
    fuzz::putFile(QStringLiteral("menu/sMenu.sys"), bytes);
    volatile long long sink = 0;
    // The set and menu numbers come from the input too, so odd numbers are reached.
    const int set = size > 0 ? int(int8_t(data[0])) % 8 : 1;
    const int menu = size > 1 ? int(int8_t(data[1])) % 13 : 1;
    for (const auto& [s, m] : {std::pair{1, 1}, std::pair{1, 11}, std::pair{2, 0}, std::pair{set, menu}}) {
        const MenuBlock b = MenuBlock::readFromProgramFolder(folder, s, m);
        for (int n = 0; n <= menublock::BlockLines + 1; ++n)
            sink = sink + b.line(n).size();
        for (int c = 0; c <= 6; ++c) {
            sink = sink + b.cascadeCaption(c).value_or(QString()).size() + b.cascadeEntries(c).size();
            fuzz::require(b.cascadeEntries(c).size() <= menublock::MaxEntries, "at most ten entries");
        }
        for (int r = 0; r <= 5; ++r)
            sink = sink + b.plainRow(r).value_or(QStringList()).size();
        for (int g = -1; g <= 10; ++g) {
            const std::optional<QStringList> entries = b.group(g);
            if (entries)
                fuzz::require(entries->size() <= menublock::MaxEntries, "at most ten entries in a group");
        }
    }
    return 0;
}
