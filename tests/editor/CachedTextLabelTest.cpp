// The label that keeps its drawn text: over a many-coloured background it shows the same
// pixels as a QLabel with the same settings (large type kept, small type drawn as QLabel
// draws it), draws its text once while nothing changes, and again when the text, type,
// colour, size or enabled state change.
#include "editor/CachedTextLabel.h"

#include "GradientBackdrop.h"

#include <QApplication>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Settings that shot() applies in the same way to a QLabel and to a CachedTextLabel, so that the
// two can be compared pixel for pixel.
struct LabelSetup {
    const char* name;
    QString text;
    int pixelSize;
    bool bold;
    QColor colour;
    Qt::Alignment alignment;
    QSize size; // empty: fitted to the text
    bool enabled;
};

// Grabs the whole backdrop rather than the label alone, so that the label's blending over the
// gradient is part of the comparison; each call builds a fresh 640 x 200 backdrop.
template <class Label>
QImage shot(const LabelSetup& c)
{
    GradientBackdrop back(QSize(640, 200));
    auto* label = new Label(&back);
    // Starting from the application font means only the pixel size and boldness differ between
    // cases.
    QFont f = QApplication::font();
    f.setPixelSize(c.pixelSize);
    f.setBold(c.bold);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, c.colour);
    label->setPalette(pal);
    label->setAlignment(c.alignment);
    label->setText(c.text);
    label->setEnabled(c.enabled);
    label->move(13, 17);
    // Sizing comes after the font and text, so adjustSize measures the final text; a fixed size
    // such as 600 x 170 leaves room in which the alignment matters.
    if (c.size.isEmpty())
        label->adjustSize();
    else
        label->resize(c.size);
    return back.grab().toImage();
}

} // namespace

TEST(CachedTextLabel, ShowsTheSamePixelsAsALabel)
{
    // The case names mark 65 pixels as just large enough to be kept and 64 pixels as just too
    // small.
    const LabelSetup cases[] = {
        {"large red", QStringLiteral("操作成功！"), 96, false, QColor(255, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, {}, true},
        {"large bold centred", QStringLiteral("Wg操作"), 80, true, QColor(0, 0, 160), Qt::AlignCenter, {600, 170}, true},
        {"just large enough", QStringLiteral("操作 Wg"), 65, false, QColor(10, 10, 10), Qt::AlignLeft | Qt::AlignTop, {}, true},
        {"disabled", QStringLiteral("操作成功！"), 72, false, QColor(255, 0, 0), Qt::AlignRight | Qt::AlignBottom, {500, 160}, false},
        {"small (drawn by QLabel)", QStringLiteral("单击此处 click here"), 14, false, QColor(10, 10, 10), Qt::AlignLeft | Qt::AlignTop, {}, true},
        {"just too small (drawn by QLabel)", QStringLiteral("文件(&F)"), 64, false, QColor(0, 90, 0), Qt::AlignLeft, {}, true},
    };
    for (const LabelSetup& c : cases) {
        const QImage expected = shot<QLabel>(c);
        const QImage got = shot<CachedTextLabel>(c);
        // The size is checked first because the pixel loop reads both images at the same
        // coordinates; ASSERT stops the test before any out-of-range read.
        ASSERT_EQ(got.size(), expected.size()) << c.name;
        int differing = 0;
        for (int y = 0; y < got.height(); ++y)
            for (int x = 0; x < got.width(); ++x)
                differing += got.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0) << c.name;
    }
}

TEST(CachedTextLabel, DrawsItsTextAgainOnlyWhenWhatItShowsChanges)
{
    GradientBackdrop back(QSize(640, 200));
    auto* label = new CachedTextLabel(&back);
    QFont f = QApplication::font();
    f.setPixelSize(90);
    label->setFont(f);
    label->setText(QStringLiteral("操作成功！"));
    label->adjustSize();
    // Grabbing paints the label, which is the first and only text draw so far.
    back.grab();
    EXPECT_EQ(label->textDraws(), 1);
    // A second grab and a forced repaint must both reuse the kept text, so the count stays at 1.
    back.grab();
    label->repaint();
    back.grab();
    EXPECT_EQ(label->textDraws(), 1);

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"text", [&] { label->setText(QStringLiteral("操作失败！")); }},
        {"type", [&] { f.setPixelSize(70); label->setFont(f); }},
        {"colour", [&] {
             QPalette pal = label->palette();
             pal.setColor(QPalette::WindowText, Qt::blue);
             label->setPalette(pal);
         }},
        {"size", [&] { label->resize(label->size() + QSize(10, 4)); }},
        {"enabled", [&] { label->setEnabled(false); }},
    };
    // The baseline is taken afresh after each change, so every change must add exactly one draw
    // even though the changes pile up on the same label.
    int draws = label->textDraws();
    for (const Change& c : changes) {
        c.apply();
        back.grab();
        EXPECT_EQ(label->textDraws(), draws + 1) << c.name;
        draws = label->textDraws();
    }
}
