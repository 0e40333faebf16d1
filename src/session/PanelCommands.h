#pragma once
// Decisions of the panel's commands that need no window: moving between questions, the
// enabled navigation buttons, marking and unmarking, and which commands a session has.

#include "core/SessionState.h"

#include <QString>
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

// The marked flag: mark sets it, unmark clears it; a value that is no combination of the
// status flags is left as it is.
int16_t markedStatus(int16_t status);
int16_t unmarkedStatus(int16_t status);
// The mark button shows for a status without the marked flag (0, 1, 4 or 5); the unmark
// button exactly when it does not.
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

// The data folder's picture that a command's button wears in a session of the kind: "l010"
// and the button's index in two digits; in an exam the mark and unmark buttons wear l01053
// and l01054.
QString faceName(Command command, SessionKind kind);

// Which commands a session of the kind (sessionKind) has: the hand-in, the candidate
// information and the answer peek only in an exam; leave, hint and demonstration only in
// practice; the question commands (previous, next, redo, mark, unmark, picker) in every
// session. The panel shows exactly these buttons of the bottom row and runs no command that its
// session does not have, whatever a button shows.
bool hasCommand(SessionKind kind, Command command);

// The panel's bottom row, CmdGN(5) .. CmdGN(10) from left to right.
constexpr std::array<Command, 6> BottomRow{Command::Leave,  Command::Hint,          Command::Demonstration,
                                           Command::HandIn, Command::CandidateInfo, Command::AnswerPeek};

// The bottom row of a session: the unfinished list (PicUnit) outside exams, and the row's
// buttons as the session has them.
struct ButtonSet {
    bool unfinishedBoxVisible = false;           // PicUnit
    std::array<bool, BottomRow.size()> buttons{}; // in the order of BottomRow
    bool visible(Command c) const
    {
        for (size_t k = 0; k < BottomRow.size(); ++k) {
            if (BottomRow[k] == c)
                return buttons[k];
        }
        return false;
    }
};
ButtonSet buttonSet(SessionKind kind);

} // namespace panel
