#pragma once
// The editor's one popup menu (wm100), which serves as every drop-down menu of the drawn menu
// bar and every right-click menu. Before each opening it is refilled from one 15-line block of
// the menu caption file: five cascade entries (sVemoMain1..5), each with a submenu row, and
// four plain rows (sVemoInde1..4). The nine rows are item groups 1 to 9, the digit by which an
// action code names a row; an entry is named by its position in the row, from 0, separators
// included. Captions keep "&" (access character) and "-" (separator) as they stand.

#include "formats/MenuBlock.h"

#include <QString>
#include <QStringList>
#include <array>

struct MenuEntry {
    QString caption;
    bool visible = false;

    bool isSeparator() const { return caption == QLatin1String("-"); }
};

class MenuModel {
public:
    static constexpr int GroupCount = 9;       // item groups 1..9
    static constexpr int ElementCount = 11;    // elements 0..10 of each row; 10 is never shown
    static constexpr int EntriesPerRow = 10;
    static constexpr int CascadeCount = 5;

    // What the popup shows from top to bottom: a cascade entry (with the group of its submenu)
    // or a plain row.
    struct Part {
        bool cascade;
        int index; // cascade 1..5, or plain row 1..4
        int group; // item group of the submenu or of the row
    };
    static const std::array<Part, 9>& displayOrder();

    MenuModel() = default;

    // Hides every entry and cascade, then fills from a block: the plain rows from lines 4, 7,
    // 10 and 15 unless a line is exactly "0"; cascade k from its caption line (2, 5, 8, 11, 13)
    // unless exactly "0", and then its submenu from the next line whatever it holds.
    void fill(const MenuBlock& block);

    void hideAll();

    // Element i (0..10) of item group g (1..9); out-of-range indexes give a hidden empty entry.
    const MenuEntry& entry(int group, int element) const;
    // Cascade entry k (1..5).
    const MenuEntry& cascade(int k) const;

    // The captions of the shown entries of a group, in element order.
    QStringList shownCaptions(int group) const;

private:
    void fillRow(int group, const QStringList& entries);

    std::array<std::array<MenuEntry, ElementCount>, GroupCount> rows_{};
    std::array<MenuEntry, CascadeCount> cascades_{};
};
