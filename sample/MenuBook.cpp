/*
 * Builds menu blocks from a source file, writes them out as fixed-size caption lines, and turns
 * caption paths into four-character action codes and popup heights. load() fills blocks_, keyed
 * set*100+number; each block is a label plus 15 lines, where "0" marks an unused line. The kSlots
 * table fixes which of those lines a row or cascade key fills and which item-group digit it gets.
 * codeFor() and reachOf() both walk kSlots in table order over a loaded block, so a group digit
 * chosen by one leads back to the same slot in the other.
 */
#include "MenuBook.h"

#include <QRegularExpression>

namespace {

// Source keys and the block line each fills; the item-group digit of entry lines.
struct Slot {
    const char* key;
    int captionLine; // 0 when the key is a plain row
    // 1-based index into Block::lines of the entries text, whose entries are separated by '|'.
    int entryLine;
    // Third character of an action code; each slot has its own digit, so reachOf() can map a digit
    // back to exactly one slot.
    int group;
};
const Slot kSlots[] = {
    {"casc1", 2, 3, 1}, {"row1", 0, 4, 2}, {"casc2", 5, 6, 3}, {"row2", 0, 7, 4}, {"casc3", 8, 9, 5},
    {"row3", 0, 10, 6}, {"casc4", 11, 12, 7}, {"casc5", 13, 14, 8}, {"row4", 0, 15, 9},
};

} // namespace

// Strips what differs between a shown caption and the name a step uses: every '&', one-character
// parenthesised accelerators and "...". E.g. "保存(&S)..." becomes "保存(S)...", then "保存...", then
// "保存".
QString MenuBook::normalise(const QString& caption)
{
    QString s = caption;
    s.remove(QLatin1Char('&'));
    static const QRegularExpression accel(QStringLiteral("\\([A-Za-z0-9]\\)"));
    s.remove(accel);
    s.remove(QStringLiteral("..."));
    return s.trimmed();
}

void MenuBook::load(const QString& path)
{
    Block* current = nullptr;
    int currentKey = 0;
    for (const SourceLine& l : readSource(path)) {
        const QString kw = l.tokens.value(0);
        if (kw == QLatin1String("menu")) {
            // Tokens are keyword, set, number and label, so a label with blanks must be quoted to
            // stay one token.
            if (l.tokens.size() < 4)
                l.fail(QStringLiteral("menu SET NUMBER LABEL expected"));
            const int set = l.tokens.at(1).toInt();
            const int n = l.tokens.at(2).toInt();
            if (set < 1 || set > 5 || n < 1 || n > 11)
                l.fail(QStringLiteral("menu set 1-5 and number 1-11 expected"));
            // E.g. set 1, block 3 gives key 103; numbers stay below 100, so keys of different sets
            // never collide.
            currentKey = set * 100 + n;
            if (blocks_.contains(currentKey))
                l.fail(QStringLiteral("menu block defined twice"));
            Block b;
            b.label = l.tokens.at(3);
            b.lines = QStringList(15, QStringLiteral("0"));
            b.lines[0] = b.label;
            blocks_.insert(currentKey, b);
            // Later key lines edit the stored block through this pointer, not the local copy b.
            current = &blocks_[currentKey];
            continue;
        }
        if (kw == QLatin1String("copy")) {
            // copy SET N FROMSET FROMN: the block is a copy of another (later lines may change it)
            const int key = l.tokens.value(1).toInt() * 100 + l.tokens.value(2).toInt();
            const int from = l.tokens.value(3).toInt() * 100 + l.tokens.value(4).toInt();
            if (!blocks_.contains(from))
                l.fail(QStringLiteral("copy of an undefined block"));
            // The copy also takes the source's label and replaces any block already at key; only
            // the copy changes afterwards.
            blocks_.insert(key, blocks_.value(from));
            current = &blocks_[key];
            currentKey = key;
            continue;
        }
        // l.fail() never returns, so neither this check nor the slot check below falls through
        // with a null pointer.
        if (!current)
            l.fail(QStringLiteral("menu line outside a block"));
        const Slot* slot = nullptr;
        for (const Slot& s : kSlots)
            if (kw == QLatin1String(s.key))
                slot = &s;
        if (!slot)
            l.fail(QStringLiteral("unknown menu key ") + kw);
        const QString value = l.rest;
        if (slot->captionLine) {
            const qsizetype gt = value.indexOf(QLatin1String(" > "));
            if (gt < 0)
                l.fail(QStringLiteral("cascade \"caption > entries\" expected"));
            current->lines[slot->captionLine - 1] = value.left(gt).trimmed();
            current->lines[slot->entryLine - 1] = value.mid(gt + 3).trimmed();
        } else {
            // rest is the raw text after the keyword, so any quote marks in it are kept.
            current->lines[slot->entryLine - 1] = value;
        }
        // The entry digit of a code is a single decimal digit, so a line may hold at most ten
        // entries, separators included.
        if (current->lines[slot->entryLine - 1].split(QLatin1Char('|')).size() > 10)
            l.fail(QStringLiteral("more than 10 entries in one row"));
    }
}

QStringList MenuBook::fileLines() const
{
    QStringList out;
    // Emits 5 x 11 blocks of 15 lines, 825 in all, in set then number order; an undefined block
    // becomes "-" and fourteen "0" lines, so every later block keeps its position.
    for (int set = 1; set <= 5; ++set)
        for (int n = 1; n <= 11; ++n) {
            const auto it = blocks_.constFind(set * 100 + n);
            if (it == blocks_.cend()) {
                QStringList empty(15, QStringLiteral("0"));
                empty[0] = QStringLiteral("-");
                out << empty;
            } else {
                out << it->lines;
            }
        }
    return out;
}

QString MenuBook::codeFor(const QString& desc) const
{
    // The kind character must be followed directly by ':', as in "A:...".
    const qsizetype colon = desc.indexOf(QLatin1Char(':'));
    if (colon != 1)
        throw std::runtime_error(("menu code \"" + desc + "\": expected X:menu/entry").toStdString());
    const QChar kind = desc.at(0);
    int set = 0;
    if (kind == QLatin1Char('A'))
        set = 1;
    else if (kind == QLatin1Char('B'))
        set = 2;
    else if (kind >= QLatin1Char('3') && kind <= QLatin1Char('5'))
        set = kind.digitValue();
    else
        throw std::runtime_error(("menu code \"" + desc + "\": kind A, B, 3, 4 or 5").toStdString());
    // Two parts name a plain row's entry; three name a cascade caption and its entry.
    const QStringList path = desc.mid(2).split(QLatin1Char('/'));
    // QMap iterates in key order, so only the lowest-numbered block of the set with this exact
    // label is searched; the label is compared without normalising.
    for (auto it = blocks_.cbegin(); it != blocks_.cend(); ++it) {
        if (it.key() / 100 != set || it->label != path.first())
            continue;
        const int n = it.key() % 100;
        // The code has one character for the block number, so blocks 10 and 11 cannot be named.
        if (n > 9)
            throw std::runtime_error(("menu " + path.first() + " has number above 9: no code can name it").toStdString());
        for (const Slot& s : kSlots) {
            if (s.captionLine) {
                // A cascade slot is searched only for a three-part path whose caption matches
                // after normalising, and only when the slot is in use.
                if (path.size() != 3 || normalise(it->lines.at(s.captionLine - 1)) != normalise(path.at(1))
                    || it->lines.at(s.captionLine - 1) == QLatin1String("0"))
                    continue;
            } else if (path.size() != 2 || it->lines.at(s.entryLine - 1) == QLatin1String("0")) {
                continue;
            }
            // y counts separators too, because it is the entry's position on the line. E.g.
            // "A:文件/保存" in block 101 with row1 "新建|打开|保存" gives n 1, group 2 and y 2, so the code
            // is "A122".
            const QStringList entries = it->lines.at(s.entryLine - 1).split(QLatin1Char('|'));
            for (int y = 0; y < entries.size() && y < 10; ++y)
                if (normalise(entries.at(y)) == normalise(path.last()))
                    return QString(kind) + QString::number(n) + QString::number(s.group) + QString::number(y);
        }
        // Reaching here means the menu was found but no slot held the entry; later blocks with the
        // same label are not tried.
        throw std::runtime_error(("menu code \"" + desc + "\": no such entry").toStdString());
    }
    throw std::runtime_error(("menu code \"" + desc + "\": no such menu").toStdString());
}

// Second character of the code: "A122" gives 1, and a non-digit gives 0.
int MenuBook::menuDigit(const QString& code) { return code.mid(1, 1).toInt(); }

MenuBook::Reach MenuBook::reachOf(const QString& code) const
{
    int set = 0;
    const QChar kind = code.at(0);
    // 'C' maps to set 1 like 'A'; any kind not matched here leaves set 0.
    if (kind == QLatin1Char('A') || kind == QLatin1Char('C'))
        set = 1;
    else if (kind == QLatin1Char('B'))
        set = 2;
    else if (kind.isDigit())
        set = kind.digitValue();
    const auto it = blocks_.constFind(set * 100 + menuDigit(code));
    if (it == blocks_.cend())
        throw std::runtime_error(("menu code " + code + ": no such menu").toStdString());
    const int group = code.mid(2, 1).toInt();
    // Height of an entries line: 22 pixels per entry and 9 per "-" separator; an unused "0" line
    // adds nothing.
    auto rows = [](const QString& line, int row, int separator) {
        int h = 0;
        if (line != QLatin1String("0"))
            for (const QString& e : line.split(QLatin1Char('|')))
                h += e == QLatin1String("-") ? separator : row;
        return h;
    };
    constexpr int kRow = 22;
    Reach r;
    // 6 pixels sit above the first row. Slots are walked in popup order, so height is always the
    // top of the next row.
    r.height = 6;
    for (const Slot& s : kSlots) {
        if (!s.captionLine) {
            r.height += rows(it->lines.at(s.entryLine - 1), kRow, 9);
            continue;
        }
        if (it->lines.at(s.captionLine - 1) == QLatin1String("0"))
            continue;
        // The cascade whose group digit the code carries opens its submenu level with its own row,
        // 9 pixels plus its entries tall. Example: casc1 "插入 > 表格|图像" then row1 "新建|-|打开", code
        // group 1: subTop 6, subHeight 9+44=53, height 6+22+53=81.
        if (s.group == group) {
            r.subTop = r.height;
            r.subHeight = 9 + rows(it->lines.at(s.entryLine - 1), kRow, 9);
        }
        r.height += kRow;
    }
    return r;
}
