#pragma once
// Texts that the question panel derives from the session state and the question file:
// the title, the shown question code, the list of unfinished questions and the task text.
// No widgets here; the panel window only puts these texts on its controls.

#include "core/SessionState.h"

#include <QString>
#include <optional>

namespace panel {

// A question code as titles show it: code + 100, "0"-padded on the left and cut to its last
// four characters (code 1 shows as "0101", so units appear numbered from 1).
QString shownCode(int code);

// "(未完成)" when the question's questionDone entry is exactly "F", otherwise "(已完成)".
QString doneText(const QString& questionDone);

// The panel title for question q (1-based) by sessionMode; nullopt for a mode that has no
// title (the caption is then left as it is). M is the first two characters of moduleName.
// The done text is doneText of the question's questionDone entry, or "(已完成)" once the
// question has been completed in this session.
std::optional<QString> panelTitle(const SessionState& s, int q);

// The task text of a question line, as the panel shows it.
struct TaskText {
    QString text;          // line breaks as "\n"
    bool hasPicture = false;
    QString pictureId;     // six characters, only with a picture
};

// The form of a question load: the text from column 7 with "|" turned into a line break, or, when
// columns 7-13 are exactly "picture" (case-sensitive), the picture name of columns 14-19 and
// the text from column 20 exactly as stored. A line shorter than 7 characters has no text.
TaskText loadedTaskText(const QString& line);

// The form of a demonstration request: the same, but the plain text keeps its "|" as stored
// (the player shows the text unchanged).
TaskText demoTaskText(const QString& line);

// "剩余" & minutes & "分钟".
QString clockCaption(int minutesLeft);

// The message shown instead of a task when the question file cannot be read.
QString unreadableQuestionText(int q);

} // namespace panel
