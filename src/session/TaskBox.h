#pragma once
// The question panel's task box: the task text shown in the lines of the program's wrapping
// rule (formats/TextLines.h), each within the width the box has for its text, so that the
// box's own wrapping breaks none of them again.

#include <QString>
#include <QStringList>

class QPlainTextEdit;

namespace taskbox {

// The box's own line breaking counts the overhang of a line's last glyph past its advance as
// width; the lines are kept this much narrower than its text area (pixels).
constexpr int kLastGlyphOverhang = 2;

// The width the box's text area has (pixels): the box without its frame and the document's
// margins on both sides, less the overhang room, and less the scroll bar's room.
int textWidth(const QPlainTextEdit* box);

// The lines the box shows text in.
QStringList lines(const QPlainTextEdit* box, const QString& text);

} // namespace taskbox
