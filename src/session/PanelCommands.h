#pragma once
// Decisions of the panel's commands that need no window: moving between questions, the
// enabled navigation buttons, marking and unmarking, and which commands a session has.

#include "core/SessionState.h"

#include <array>
#include <cstdint>
#include <optional>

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

// The panel's command buttons CmdGN(0) .. CmdGN(11). The indices are those of the window's
// design: they name the buttons' faces (l01000 .. l01011) and their places.
enum class Command : int {
    Previous = 0,       // 上一题
    Next = 1,           // 下一题
    Redo = 2,           // 重做: the question again from its first step
    Mark = 3,           // 标识
    Picker = 4,         // 选题
    Leave = 5,          // 退出练习
    Hint = 6,           // 操作提示
    Demonstration = 7,  // 观看演示
    HandIn = 8,         // 交卷
    CandidateInfo = 9,  // 考生信息
    AnswerPeek = 10,    // 查看答案
    Unmark = 11,        // 取消标识
};
constexpr int CommandCount = 12;

// The command of a button index; nothing outside 0..11.
std::optional<Command> commandAt(int index);

// Which commands a session of the kind (sessionKind) has: the hand-in, the candidate
// information and the answer peek only in an exam; leave, hint and demonstration only in
// practice; the question commands (previous, next, redo, mark, unmark, picker) in every
// session. The panel shows exactly these buttons of the bottom row and runs no command that its
// session does not have, whatever a button shows.
bool hasCommand(SessionKind kind, Command command);

// The bottom row of a session: the unfinished list (PicUnit) outside exams, and CmdGN(5) ..
// CmdGN(10) as the session has them.
struct ButtonSet {
    bool unfinishedBoxVisible = false;  // PicUnit
    std::array<bool, 6> buttons{};      // CmdGN(5) .. CmdGN(10)
    bool visible(Command c) const
    {
        const int index = int(c);
        return index >= 5 && index <= 10 && buttons[size_t(index - 5)];
    }
};
ButtonSet buttonSet(SessionKind kind);

} // namespace panel
