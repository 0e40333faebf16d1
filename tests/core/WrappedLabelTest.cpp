// The wrapping label asks for the size of the lines it draws: the lines of the program's rule,
// not the toolkit's word wrap.
#include "core/WrappedLabel.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

// At a width where the rule's lines (a quoted name kept whole, no stray last line) are more than
// the toolkit's, the label asks for the height of all of them and, resized to it, shows every
// one; the size it asks for with no width given holds its lines as wide as they are drawn.
TEST(WrappedLabel, AsksForTheSizeOfTheLinesItDraws)
{
    WrappedLabel label;
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setContentsMargins(3, 2, 3, 2);
    label.setText(QStringLiteral("在“分类”列表中单击“本地信息”，然后在“本地信息”页中单击“确定”按钮完成设置"));
    const QFontMetrics fm(label.font());
    auto toolkitLines = [&](int width) {
        return fm.boundingRect(QRect(0, 0, width, 1 << 16), Qt::TextWordWrap, label.text()).height() / fm.lineSpacing();
    };
    int contents = 0;
    for (int w = 4 * fm.height(); w < 20 * fm.height() && !contents; ++w)
        if (wrappedLines(label.text(), label.font(), w).size() > toolkitLines(w))
            contents = w;
    ASSERT_GT(contents, 0) << "no width where the two rules differ";
    const QStringList lines = wrappedLines(label.text(), label.font(), contents);

    label.resize(contents + 6, label.heightForWidth(contents + 6));
    EXPECT_EQ(label.shownLines(), lines);
    EXPECT_GE(label.contentsRect().height(), int(lines.size()) * fm.lineSpacing() - fm.leading())
        << "the last of " << lines.size() << " lines is cut";

    label.resize(label.sizeHint());
    const QStringList shown = label.shownLines();
    EXPECT_GE(label.contentsRect().height(), int(shown.size()) * fm.lineSpacing() - fm.leading());
    for (const QString& l : shown)
        EXPECT_LE(fm.horizontalAdvance(l), label.contentsRect().width()) << l.toStdString();
}
