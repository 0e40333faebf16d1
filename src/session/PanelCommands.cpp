/*
 * Window-free decisions for the panel's commands: clamping question numbers, enabling navigation,
 * switching the marked flag, mapping button indices to commands and faces, and choosing a
 * session's bottom row.
 */
#include "PanelCommands.h"

#include "core/SessionState.h"

#include <algorithm>

namespace panel {

int clampQuestion(int q, int count)
{
    // min before max makes an empty session give 1: q = 3, count = 0 gives min 0, then 1.
    return std::max(1, std::min(q, count));
}

int previousQuestion(int q, int count)
{
    return clampQuestion(q - 1, count);
}

int nextQuestion(int q, int count)
{
    return clampQuestion(q + 1, count);
}

NavigationButtons navigationButtons(int q, int count)
{
    // A one-question session enables neither button.
    return {q > 1, q < count};
}

int16_t markedStatus(int16_t status)
{
    // Only a flag combination without the mark gains it, so marking twice changes nothing.
    return markButtonVisible(status) ? withFlag(status, marked) : status;
}

int16_t unmarkedStatus(int16_t status)
{
    return isStatusCombination(status) && isMarked(status) ? withoutFlag(status, marked) : status;
}

bool markButtonVisible(int16_t status)
{
    return isStatusCombination(status) && !isMarked(status);
}

std::optional<Command> commandAt(int index)
{
    if (index < 0 || index >= CommandCount)
        return std::nullopt;
    return Command(index);
}

QString faceName(Command command, SessionKind kind)
{
    if (kind == SessionKind::Exam && command == Command::Mark)
        return QStringLiteral("l01053");
    if (kind == SessionKind::Exam && command == Command::Unmark)
        return QStringLiteral("l01054");
    // Redo in any session gives "l01002"; Mark in practice gives "l01003".
    return QStringLiteral("l010%1").arg(int(command), 2, 10, QLatin1Char('0'));
}

bool hasCommand(SessionKind kind, Command command)
{
    switch (command) {
    case Command::HandIn:
    case Command::CandidateInfo:
    case Command::AnswerPeek:
        return kind == SessionKind::Exam;
    case Command::Leave:
    case Command::Hint:
    case Command::Demonstration:
        return kind == SessionKind::Practice;
    default:
        // Previous, Next, Redo, Mark, Unmark and Picker.
        return true;
    }
}

ButtonSet buttonSet(SessionKind kind)
{
    ButtonSet set;
    set.unfinishedBoxVisible = kind == SessionKind::Practice;
    for (size_t k = 0; k < BottomRow.size(); ++k)
        set.buttons[k] = hasCommand(kind, BottomRow[k]);
    return set;
}

} // namespace panel
