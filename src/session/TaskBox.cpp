#include "TaskBox.h"

#include "core/WrappedLabel.h"

#include <QPlainTextEdit>
#include <QStyle>
#include <QTextDocument>

#include <cmath>

namespace taskbox {

int textWidth(const QPlainTextEdit* box)
{
    const int margins = 2 * box->frameWidth() + 2 * int(std::ceil(box->document()->documentMargin()));
    return box->width() - margins - kLastGlyphOverhang - box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box);
}

QStringList lines(const QPlainTextEdit* box, const QString& text)
{
    return wrappedLines(text, box->font(), textWidth(box));
}

} // namespace taskbox
