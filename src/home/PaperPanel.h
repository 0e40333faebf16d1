#pragma once
// The paper panel's logic, apart from its widgets: the paper slots (sprint, mock and random
// papers), the names and places of their cards, the captions read from the exam history and
// the wrong-question lists, the four categories and the category chosen when the panel opens.
//
// Slots 0 to lastSprintSlot are the sprint papers, lastSprintSlot + 1 to paperCount - 1 the
// mock papers (both lines of the bank index), 20 to 19 + randomPaperCount the stored random
// papers, newest first.

#include "formats/ExamHistory.h"

#include <QString>
#include <array>

namespace paperpanel {

constexpr int Slots = 30;           // cards 0-29
constexpr int FixedSlots = 20;      // slots 0-19 for the bank's papers
constexpr int FirstRandomSlot = 20; // slots 20-29 for the random papers

// Command indexes of the panel's buttons.
constexpr int DrawButton = 21;
constexpr int SprintButton = 28;
constexpr int MockButton = 29;
constexpr int GeneratorButton = 30;
constexpr int RandomButton = 31;
constexpr int FirstStartButton = 70;

// Pictures of the panel.
QString cardPicture();       // l20065
QString generatorPicture();  // l20066
QString sprintStartFace();   // l20047
QString otherStartFace();    // l20048

// The slot of the last sprint paper: 1, 3, 5 or 7 by the number of fixed papers.
int lastSprintSlot(int paperCount);

// The n-th numeral "一" to "十"; empty for a position outside 1-10.
QString numeral(int n);

// The name on card s: "冲刺试卷", "模拟试卷" or "随机试卷" with the numeral of its place in
// its category.
QString paperName(int slot, int lastSprint);

// Colour of the name: sprint papers orange (233, 127, 12), the others dark grey.
bool nameIsHighlighted(int slot, int lastSprint);

// The card's top in design twips of the panel (two cards per row, 1350 apart, from 120) and
// its left (2880, or 7440 for odd slots).
double cardTop(int slot, int lastSprint);
double cardLeft(int slot);

// Caption of the delete link: "删除试卷" on random cards, empty on fixed ones.
QString deleteCaption(int slot);

// The number of wrong questions of a paper's last exam from the first line of its wrong list:
// its trimmed length divided by 4, rounded down; shown as "(n)".
int wrongCount(const QString& firstLine);
QString wrongCountCaption(const QString& firstLine);

// "最后考试时间：" followed by the first 16 characters of the time line (the seconds cut).
QString timeCaption(const QString& timeLine);

// What one category shows. index 28 sprint, 29 mock, 30 generator, 31 random.
struct CategoryView {
    int disabledButton = SprintButton;
    std::array<bool, Slots> cardVisible{};
    std::array<bool, Slots> startFaceSet{}; // cards whose start face the category sets
    QString startFace;                      // the face it sets (l20047 or l20048)
    bool generatorVisible = false;          // ImgSuiJi and the draw button 21
    bool noPaperLabelVisible = false;       // "您还没有练习过随机试卷！"
};
CategoryView categoryView(int index, int paperCount, int randomPaperCount);

// The category the panel opens on: mock (29) when the best score of every sprint slot from 1
// to lastSprintSlot is at least 75, else sprint (28). Slot 0 takes no part.
int openingCategory(const ExamHistory& history, int lastSprint);

} // namespace paperpanel
