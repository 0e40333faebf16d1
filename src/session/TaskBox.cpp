#include "TaskBox.h"

#include "core/WrappedLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QVariant>

#include <cmath>

namespace taskbox {

namespace {

// Whether the box's lines are more than it shows, so that its scroll bar comes. As the box
// counts: its lines' heights from the last up, with the document's margin below the last,
// against its height within its frame less the margin above and one pixel. Each line is a
// paragraph of its own (none is broken again), as tall as the first: the type of a task text's
// Chinese characters is its tallest.
bool scrolls(const QPlainTextEdit* box)
{
    const QTextDocument* doc = box->document();
    const QTextBlock first = doc->firstBlock();
    doc->documentLayout()->blockBoundingRect(first); // lays the first line out
    if (first.layout()->lineCount() == 0)
        return false;
    const double lineHeight = first.layout()->lineAt(0).height();
    const double room = box->height() - 2 * box->frameWidth() - 2 * doc->documentMargin() - 1;
    return doc->blockCount() * lineHeight > room;
}

// What the box was last given, at what size and in what type, and the lines it was given
// for it: the same text at the same size and type is shown in the same lines.
constexpr char kGiven[] = "taskBoxGiven";
constexpr char kLinesSet[] = "taskBoxLines";

QVariantList given(const QPlainTextEdit* box, const QString& text)
{
    return {text, box->size(), box->font().key()};
}

} // namespace

int textWidth(const QPlainTextEdit* box, bool scrollBarShown)
{
    const int margins = 2 * box->frameWidth() + 2 * int(std::ceil(box->document()->documentMargin()));
    const int bar = scrollBarShown ? box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box) : 0;
    return box->width() - margins - kLastGlyphOverhang - bar;
}

void setText(QPlainTextEdit* box, const QString& text)
{
    const QVariantList now = given(box, text);
    if (box->property(kGiven).toList() == now && box->toPlainText() == box->property(kLinesSet).toString()) {
        // The same lines again (a question redone): the box keeps them as laid out and shows
        // them from their start. Moving a cursor that is there already would lay the first
        // line out again and repaint the box.
        const QTextCursor cursor = box->textCursor();
        if (cursor.position() != 0 || cursor.hasSelection() || box->verticalScrollBar()->value() != 0)
            box->moveCursor(QTextCursor::Start);
        return;
    }
    QString lines = wrappedLines(text, box->font(), textWidth(box, false)).join(QLatin1Char('\n'));
    box->setPlainText(lines);
    if (scrolls(box)) {
        lines = wrappedLines(text, box->font(), textWidth(box, true)).join(QLatin1Char('\n'));
        box->setPlainText(lines);
    }
    box->setProperty(kGiven, now);
    box->setProperty(kLinesSet, lines);
}

} // namespace taskbox
