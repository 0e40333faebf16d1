#include "MenuModel.h"

namespace {

const QString absentMarker = QStringLiteral("0");

// Block line of a cascade caption and of a plain row, and the groups they fill.
struct CascadeLines {
    int captionLine;
    int group;
};
constexpr std::array<CascadeLines, 5> cascadeLines{{{2, 1}, {5, 3}, {8, 5}, {11, 7}, {13, 8}}};

struct PlainLines {
    int line;
    int group;
};
constexpr std::array<PlainLines, 4> plainLines{{{4, 2}, {7, 4}, {10, 6}, {15, 9}}};

QString lineOf(const QStringList& lines, int n)
{
    return n >= 1 && n <= lines.size() ? lines.at(n - 1) : QString();
}

} // namespace

const std::array<MenuModel::Part, 9>& MenuModel::displayOrder()
{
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

QString MenuModel::groupName(int group)
{
    for (const Part& p : displayOrder()) {
        if (p.group == group)
            return QStringLiteral("%1%2").arg(p.cascade ? QStringLiteral("sVemoSub") : QStringLiteral("sVemoInde"))
                .arg(p.index);
    }
    return {};
}

void MenuModel::hideAll()
{
    for (auto& row : rows_)
        for (MenuEntry& e : row)
            e.visible = false;
    for (MenuEntry& c : cascades_)
        c.visible = false;
}

void MenuModel::fill(const QStringList& blockLines)
{
    hideAll();
    for (const PlainLines& p : plainLines) {
        const QString line = lineOf(blockLines, p.line);
        if (line != absentMarker)
            fillRow(p.group, line);
    }
    for (std::size_t k = 0; k < cascadeLines.size(); ++k) {
        const QString caption = lineOf(blockLines, cascadeLines[k].captionLine);
        if (caption == absentMarker)
            continue;
        cascades_[k].caption = caption;
        cascades_[k].visible = true;
        fillRow(cascadeLines[k].group, lineOf(blockLines, cascadeLines[k].captionLine + 1));
    }
}

void MenuModel::fillRow(int group, const QString& line)
{
    if (group < 1 || group > GroupCount)
        return;
    auto& row = rows_[std::size_t(group - 1)];
    qsizetype from = 0;
    for (int i = 0; i < EntriesPerRow; ++i) {
        const qsizetype bar = line.indexOf(QLatin1Char('|'), from);
        MenuEntry& e = row[std::size_t(i)];
        e.caption = bar < 0 ? line.mid(from) : line.mid(from, bar - from);
        e.visible = true;
        if (bar < 0)
            return;
        from = bar + 1;
    }
}

const MenuEntry& MenuModel::entry(int group, int element) const
{
    static const MenuEntry none;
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
        if (e.visible)
            out << e.caption;
    }
    return out;
}

bool MenuModel::anyShown() const
{
    for (const MenuEntry& c : cascades_)
        if (c.visible)
            return true;
    for (const auto& row : rows_)
        for (const MenuEntry& e : row)
            if (e.visible)
                return true;
    return false;
}
