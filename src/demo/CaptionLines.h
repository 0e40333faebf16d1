#pragma once
// Line breaking of a caption that mixes Chinese and Latin text, as a reader expects it: a
// line may end between two Chinese characters, after a blank, or where Latin text meets
// Chinese text; never inside a run of Latin letters, digits and signs (a word, a number, a
// path such as D:\mysite\images\), never before closing punctuation (，。、；：？！”’）》」』】 ...)
// and never after opening punctuation (“‘（《「『【 ...). Only a run too wide for a line of its
// own is cut inside.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

namespace captionlines {

// The width of a piece of text, in the unit of the line width.
using Advance = std::function<double(QStringView)>;

// The lines of text, each no wider than width as measured by advance (blanks at a line's end
// are dropped). An empty text gives no line.
QStringList breakLines(const QString& text, double width, const Advance& advance);

// Whether a line may not begin with c, or may not end with c.
bool noLineStart(QChar c);
bool noLineEnd(QChar c);

} // namespace captionlines
