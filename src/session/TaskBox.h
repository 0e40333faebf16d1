#pragma once
// The question panel's task box: the task text shown in the lines of the program's wrapping
// rule (formats/TextLines.h), each within the width the box has for its text, so that the
// box's own wrapping breaks none of them again. The box keeps room for its scroll bar only
// when the bar shows.

#include <QString>

class QPlainTextEdit;

namespace taskbox {

// The box's own line breaking counts the overhang of a line's last glyph past its advance as
// width; the lines are kept this much narrower than its text area (pixels).
constexpr int kLastGlyphOverhang = 2;

// The width the box's text area has (pixels): the box without its frame and the document's
// margins on both sides, less the overhang room, and less the scroll bar when it shows.
int textWidth(const QPlainTextEdit* box, bool scrollBarShown);

// Shows text in the box: in lines of its whole text width, or, when those lines are more than
// the box shows and its scroll bar comes, in lines of the width the bar leaves. The same text
// given again at the same size and type keeps the lines last set, as laid out.
void setText(QPlainTextEdit* box, const QString& text);

} // namespace taskbox
