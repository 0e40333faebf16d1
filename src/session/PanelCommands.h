#pragma once
// Decisions of the panel's commands that need no window: moving between questions, the
// enabled navigation buttons, marking and unmarking, and which bottom-row button set shows.

#include <array>
#include <cstdint>

namespace panel {

// A question number held within 1..count (1 when the session is empty).
int clampQuestion(int q, int count);
// Previous and next question, never leaving 1..count.
int previousQuestion(int q, int count);
int nextQuestion(int q, int count);

struct NavigationButtons {
    bool previousEnabled = false;
    bool nextEnabled = false;
};
NavigationButtons navigationButtons(int q, int count);

// The marked flag: mark adds 2 to a status of 0, 1, 4 or 5; unmark takes 2 from 2, 3, 6 or 7;
// any other status is left as it is.
int16_t markedStatus(int16_t status);
int16_t unmarkedStatus(int16_t status);
// The mark button shows for a status of 0, 1, 4 or 5; the unmark button exactly when it does not.
bool markButtonVisible(int16_t status);

// The bottom row by panelMode: practice tools (PicUnit with the unfinished list) and the
// leave / hint / demonstration buttons outside exams; the clock row and hand-in / candidate
// information / view-answer buttons in exams (panelMode 3).
struct ButtonSet {
    bool unfinishedBoxVisible = false;  // PicUnit
    std::array<bool, 6> buttons{};      // CmdGN(5) .. CmdGN(10)
    bool visible(int index) const { return index >= 5 && index <= 10 && buttons[index - 5]; }
};
ButtonSet buttonSet(int panelMode);

} // namespace panel
