#pragma once
// A label's size for its text and its text colour, each made once per key and shared.

#include <QColor>
#include <QLabel>
#include <QWidget>

namespace windows {

// The label sized to its text, as QLabel::adjustSize does. The size is measured once per text,
// font and the label's other settings that its size depends on (text layout is costly, and a
// page built again shows the same captions).
void fitToText(QLabel* label);

// A word-wrapped label laid at a fixed place whose text needs more height at its width than
// it has (a font with other metrics than the design's) grows downwards by what it lacks; the
// widgets below it in each of its parents, up to its window, move down by as much, and each
// parent, the window included, grows with it. Nothing of the text is cut and nothing comes to
// lie over it; a window of fixed size keeps its new size fixed. Call it before the window is
// placed on the screen.
void growToShowText(QLabel* label);

// The colour a label's text is drawn in, in every state. Set through the palette: a style
// sheet would give each label a style of its own, far costlier to build.
void setTextColour(QWidget* widget, const QColor& colour);

} // namespace windows
