#pragma once
// The one rule by which the program wraps a text that mixes Chinese and Latin text into lines,
// as a reader expects it. Every layout that wraps uses it: the message box, the player's
// caption box and hint, the question panel's task box, the notes and captions of the windows
// (WrappedLabel, whose wrappedLines remembers the lines and the pieces' widths per font) and
// the desktop's message boxes (their text is given line breaks made by it).
//
// Each paragraph (the text between line breaks) is wrapped on its own. A line may end between
// two Chinese characters, after a blank, or where Latin text meets Chinese text; never inside
// a run of Latin letters, digits and signs (a word, a number, a path such as D:\mysite\images\),
// never inside a quoted name (“清除”, ‘…’), never before closing punctuation
// (，。、；：？！”’）》」』】 ...) and never after opening punctuation (“‘（《「『【 ...). Only a
// run too wide for a line of its own is cut inside; a quoted name too wide for a line breaks
// where other text does. A paragraph's last line is never a stray: when it would hold fewer
// than three characters besides punctuation, the lines before give it some of theirs (at a
// comma or stop where one is near the end), keeping the number of lines; where no such wrap
// ends the line before the last at a comma or stop, the last line begins after that line's last
// comma or stop from which the rest fits, so that a stray is not mended by cutting a word's
// characters apart (写 / 入).

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

namespace textlines {

// The width of a piece of text, in the unit of the line width. Text is measured in pieces
// between the places where a line may end, each piece once: the width of a line is the sum
// of its pieces' widths (a font's advances add up where a line may end).
using Advance = std::function<double(QStringView)>;

// The lines of text, each no wider than width as measured by advance (blanks at a line's end
// are dropped). Paragraphs end at "\r\n", "\r" or "\n"; an empty paragraph gives an empty
// line. An empty text gives no line.
QStringList breakLines(const QString& text, double width, const Advance& advance);

// Whether the rule lets a line end between text[i - 1] and text[i] (0 < i < text.size()),
// leaving quoted names and lines too narrow for a run aside.
bool mayBreakBefore(const QString& text, qsizetype i);

// Whether a line may not begin with c, or may not end with c.
bool noLineStart(QChar c);
bool noLineEnd(QChar c);

// Whether line, the last of a paragraph of more lines, is a stray: fewer than three
// characters besides punctuation and blanks.
bool isStrayLastLine(const QString& line);

} // namespace textlines
