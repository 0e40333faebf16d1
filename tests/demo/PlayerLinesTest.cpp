// The player's hint in the lines of the program's wrapping rule.
#include "demo/DemoDetail.h"
#include "editor/SceneView.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

// A hint label of a width of its own keeps quoted names whole and each line within the label;
// a label that sizes itself to its caption keeps each paragraph on one line.
TEST(PlayerLines, AHintReadsInTheLinesOfTheWrappingRule)
{
    const QFont f = demo::detail::hintFont();
    const QFontMetricsF fm(f);
    SceneControl hint;
    hint.visible = true;
    hint.caption = QStringLiteral("在“分类”列表中单击“本地信息”，然后单击“确定”按钮");
    const double em = fm.horizontalAdvance(QStringLiteral("一"));
    hint.setRect({0, 0, (9 * em + 2 * demo::detail::kLabelInset) * 15, 3 * fm.height() * 15}); // nine characters wide
    const int width = sceneview::rectPx(hint).width() - 2 * demo::detail::kLabelInset;
    const QStringList lines = demo::detail::labelLines(hint, f);
    EXPECT_GE(lines.size(), 3);
    EXPECT_EQ(lines.join(QString()), hint.caption);
    for (const QString& l : lines) {
        EXPECT_LE(fm.horizontalAdvance(l), width) << l.toStdString();
        EXPECT_EQ(l.count(u'“'), l.count(u'”')) << "a quoted name split: " << l.toStdString();
    }

    hint.autoSize = true;
    EXPECT_EQ(demo::detail::labelLines(hint, f), QStringList{hint.caption});
    hint.caption = QStringLiteral("第一行很长很长很长很长很长很长\n第二行");
    EXPECT_EQ(demo::detail::labelLines(hint, f), hint.caption.split(QLatin1Char('\n')));
}
