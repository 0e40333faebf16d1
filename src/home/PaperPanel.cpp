/*
 * Works out the paper panel's cards from counts alone: slot ranges, names, places, captions, and
 * which cards and start faces each category button shows. openingCategory also reads best scores
 * from an ExamHistory. Sprint papers fill slots 0 to lastSprintSlot, mock papers follow them, and
 * random papers begin at slot 20.
 */
#include "PaperPanel.h"

#include "formats/Columns.h"
#include "formats/NumericValue.h"

namespace paperpanel {

QString cardPicture() { return QStringLiteral("l20065"); }
QString generatorPicture() { return QStringLiteral("l20066"); }
QString sprintStartFace() { return QStringLiteral("l20047"); }
QString otherStartFace() { return QStringLiteral("l20048"); }

int lastSprintSlot(int paperCount)
{
    // For example, 10 papers give 3: slots 0-3 are sprint papers and 4-9 mock papers. Fewer than 4
    // or more than 15 papers give 7.
    if (paperCount >= 4 && paperCount <= 7)
        return 1;
    if (paperCount >= 8 && paperCount <= 11)
        return 3;
    if (paperCount >= 12 && paperCount <= 15)
        return 5;
    return 7;
}

QString numeral(int n)
{
    static const QString numerals = QStringLiteral("一二三四五六七八九十");
    // The numeral string has ten characters, so only 1 to 10 return one.
    return n >= 1 && n <= numerals.size() ? numerals.mid(n - 1, 1) : QString();
}

QString paperName(int slot, int lastSprint)
{
    // Slot 20 is random paper 一 and slot 29 random paper 十. A sprint slot s is numbered s + 1. A
    // mock slot is counted from lastSprint, so with lastSprint 3, slot 4 is 一.
    if (slot >= FirstRandomSlot)
        return QStringLiteral("随机试卷") + numeral(slot - 19);
    if (slot <= lastSprint)
        return QStringLiteral("冲刺试卷") + numeral(slot + 1);
    return QStringLiteral("模拟试卷") + numeral(slot - lastSprint);
}

bool nameIsHighlighted(int slot, int lastSprint)
{
    return slot >= 0 && slot <= lastSprint;
}

double cardTop(int slot, int lastSprint)
{
    int row = 0;
    // Rows restart in each category, so every category's first card sits at 120. With lastSprint
    // 3, mock slot 6 is row 1, top 1470.
    if (slot >= FirstRandomSlot)
        row = (slot - FirstRandomSlot) / 2;
    else if (slot <= lastSprint)
        row = slot / 2;
    else
        row = (slot - lastSprint - 1) / 2;
    return 120 + 1350.0 * row;
}

double cardLeft(int slot)
{
    // lastSprint is always odd, so the first mock slot is even and, like slots 0 and 20, takes the
    // left column.
    return 2880 + 4560.0 * (slot % 2);
}

QString deleteCaption(int slot)
{
    return slot >= FirstRandomSlot ? QStringLiteral("删除试卷") : QString();
}

int wrongCount(const QString& firstLine)
{
    // For example, a trimmed line of 10 characters counts 2.
    return int(columns::trim(firstLine).size() / 4);
}

QString wrongCountCaption(const QString& firstLine)
{
    return QStringLiteral("(%1)").arg(wrongCount(firstLine));
}

QString timeCaption(const QString& timeLine)
{
    // A line shorter than 16 characters is shown whole.
    return QStringLiteral("最后考试时间：") + timeLine.left(16);
}

CategoryView categoryView(int index, int paperCount, int randomPaperCount)
{
    CategoryView v;
    v.disabledButton = index;
    const int last = lastSprintSlot(paperCount);
    auto show = [&](int from, int to, const QString& face) {
        // The range is clamped to 0-29; a range whose end is below its start shows no card.
        for (int s = std::max(from, 0); s <= to && s < Slots; ++s) {
            v.cardVisible[size_t(s)] = true;
            v.startFaceSet[size_t(s)] = true;
        }
        v.startFace = face;
    };
    switch (index) {
    case SprintButton:
        show(0, last, sprintStartFace());
        break;
    case MockButton:
        // The mock range ends at min(paperCount, 20) - 1. With 10 papers and last 3, that is slots
        // 4 to 9.
        show(last + 1, std::min(paperCount, FixedSlots) - 1, otherStartFace());
        break;
    case GeneratorButton:
        v.generatorVisible = true;
        break;
    case RandomButton:
        // Three random papers show slots 20-22; more than ten stop at slot 29.
        show(FirstRandomSlot, FirstRandomSlot + randomPaperCount - 1, otherStartFace());
        v.noPaperLabelVisible = randomPaperCount == 0;
        break;
    // Any other index shows nothing, though disabledButton still takes the index.
    default:
        break;
    }
    return v;
}

int openingCategory(const ExamHistory& history, int lastSprint)
{
    // Slots 1 to lastSprint are tested; the first score below 75 chooses the sprint papers.
    for (int i = 1; i <= lastSprint; ++i) {
        // The first sprint slot from 1 whose best score is under 75 decides at once.
        if (numeric::value(history.bestScore(i)) < 75)
            return SprintButton;
    }
    return MockButton;
}

} // namespace paperpanel
