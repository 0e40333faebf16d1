/*
 * Fills the nine item-group rows and the five cascade entries from a menu block, in the popup's
 * top-to-bottom order. Lookups outside the ranges get a shared hidden entry. fill starts from
 * hideAll, so rows the block leaves out stay hidden.
 */
#include "MenuModel.h"

const std::array<MenuModel::Part, 9>& MenuModel::displayOrder()
{
    // Example: the third part {true, 2, 3} shows cascade 2, whose submenu fills item group 3;
    // plain row 4 comes last and fills group 9.
    static const std::array<Part, 9> order{{
        {true, 1, 1},
        {false, 1, 2},
        {true, 2, 3},
        {false, 2, 4},
        {true, 3, 5},
        {false, 3, 6},
        {true, 4, 7},
        {true, 5, 8},
        {false, 4, 9},
    }};
    return order;
}

void MenuModel::hideAll()
{
    for (auto& row : rows_)
        for (MenuEntry& e : row)
            e.visible = false;
    for (MenuEntry& c : cascades_)
        c.visible = false;
}

void MenuModel::fill(const MenuBlock& block)
{
    hideAll();
    for (const Part& p : displayOrder()) {
        if (p.cascade) {
            const std::optional<QString> caption = block.cascadeCaption(p.index);
            // A cascade without a caption skips its submenu too, so that item group stays hidden.
            if (!caption)
                continue;
            // Cascade numbers are 1-based, and the array is 0-based.
            MenuEntry& c = cascades_[std::size_t(p.index - 1)];
            c.caption = *caption;
            c.visible = true;
            fillRow(p.group, block.cascadeEntries(p.index));
        } else if (const std::optional<QStringList> row = block.plainRow(p.index)) {
            fillRow(p.group, *row);
        }
    }
}

void MenuModel::fillRow(int group, const QStringList& entries)
{
    auto& row = rows_[std::size_t(group - 1)];
    // At most ten entries are taken, so element 10 is never filled. Elements past a short list
    // keep the hidden state hideAll gave them.
    for (int i = 0; i < EntriesPerRow && i < entries.size(); ++i) {
        row[std::size_t(i)].caption = entries.at(i);
        row[std::size_t(i)].visible = true;
    }
}

const MenuEntry& MenuModel::entry(int group, int element) const
{
    static const MenuEntry none;
    // Out-of-range indexes get the static default entry, hidden with an empty caption, so choosing
    // it never advances.
    if (group < 1 || group > GroupCount || element < 0 || element >= ElementCount)
        return none;
    return rows_[std::size_t(group - 1)][std::size_t(element)];
}

const MenuEntry& MenuModel::cascade(int k) const
{
    static const MenuEntry none;
    if (k < 1 || k > CascadeCount)
        return none;
    return cascades_[std::size_t(k - 1)];
}

QStringList MenuModel::shownCaptions(int group) const
{
    QStringList out;
    for (int i = 0; i < ElementCount; ++i) {
        const MenuEntry& e = entry(group, i);
        // Hidden elements are skipped, so once one is hidden a caption's position in the list
        // differs from its element index.
        if (e.visible)
            out << e.caption;
    }
    return out;
}

