// The answer boxes' style: a box's panel copied from the style's memo looks as the
// application's style draws it, over a many-coloured background, in every state a box takes;
// it is drawn afresh exactly when the box's look changes, and a panel too small for its frame is
// drawn as the style draws it.
#include "editor/BoxStyle.h"

#include "GradientBackdrop.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionFrame>
#include <functional>
#include <gtest/gtest.h>

namespace {

int largestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

struct PanelCase {
    const char* name;
    QSize size;
    QStyle::State state;
    QPalette palette;
};

QPalette withBase(const QColor& base)
{
    QPalette p = QApplication::palette();
    p.setColor(QPalette::Base, base);
    return p;
}

QImage panel(const QStyle& style, const PanelCase& c, const QWidget* box)
{
    QImage image(c.size + QSize(20, 20), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    paintGradient(p, image.rect());
    QStyleOptionFrame o;
    o.initFrom(box);
    o.rect = QRect(QPoint(7, 9), c.size);
    o.state = c.state;
    o.lineWidth = style.pixelMetric(QStyle::PM_DefaultFrameWidth, &o, box);
    o.palette = c.palette;
    style.drawPrimitive(QStyle::PE_PanelLineEdit, &o, &p, box);
    return image;
}

} // namespace

TEST(BoxStyle, APanelLooksAsTheApplicationsStyleDrawsIt)
{
    QLineEdit box;
    BoxStyle style;
    const QStyle::State on = QStyle::State_Enabled | QStyle::State_Active;
    const QPalette white = withBase(Qt::white);
    const PanelCase cases[] = {
        {"plain", {120, 22}, on, white},
        {"focused", {120, 22}, on | QStyle::State_HasFocus, white},
        {"inactive window", {120, 22}, QStyle::State_Enabled | QStyle::State_HasFocus, white},
        {"disabled", {120, 22}, QStyle::State_Active, white},
        {"read-only", {90, 30}, on | QStyle::State_ReadOnly, white},
        {"pale khaki", {200, 18}, on | QStyle::State_HasFocus, withBase(QColor(240, 230, 140))},
        {"red", {40, 40}, on, withBase(Qt::red)},
        {"as small as copied", {8, 8}, on | QStyle::State_HasFocus, white},
    };
    const PanelCase tooSmall[] = {
        {"one pixel high", {60, 1}, on, white},
        {"three pixels wide", {3, 20}, on | QStyle::State_HasFocus, white},
    };
    // Twice through: the second round copies every panel the first drew.
    for (int round = 0; round < 2; ++round) {
        for (const PanelCase& c : cases) {
            const QImage expected = panel(*QApplication::style(), c, &box);
            // Blended into the copy first, a pixel of the panel's edge may round one level apart.
            EXPECT_LE(largestDifference(panel(style, c, &box), expected), 1) << c.name << " round " << round;
        }
    }
    // A panel too small for its frame is drawn as the style draws it, past its edges too.
    for (const PanelCase& c : tooSmall)
        EXPECT_EQ(largestDifference(panel(style, c, &box), panel(*QApplication::style(), c, &box)), 0) << c.name;
    EXPECT_EQ(style.panelsDrawn(), int(std::size(cases)));
}

TEST(BoxStyle, ABoxDrawsItsPanelAgainOnlyWhenItsLookChanges)
{
    GradientBackdrop back(QSize(320, 120));
    auto* box = new QLineEdit(&back);
    BoxStyle style;
    box->setStyle(&style);
    box->setGeometry(13, 17, 150, 24);
    box->setText(QStringLiteral("form1"));
    box->setSelection(0, 5);
    GradientBackdrop plainBack(QSize(320, 120));
    auto* plain = new QLineEdit(&plainBack);
    plain->setGeometry(box->geometry());
    plain->setText(box->text());
    plain->setSelection(0, 5);

    EXPECT_LE(largestDifference(back.grab().toImage(), plainBack.grab().toImage()), 1);
    EXPECT_EQ(style.panelsDrawn(), 1);
    box->setText(QStringLiteral("form2"));
    back.grab();
    EXPECT_EQ(style.panelsDrawn(), 1) << "the text is no part of the panel";

    struct Change {
        const char* name;
        std::function<void(QLineEdit*)> apply;
    };
    const Change changes[] = {
        {"size", [](QLineEdit* b) { b->resize(b->size() + QSize(10, 4)); }},
        {"background", [](QLineEdit* b) {
             QPalette pal = b->palette();
             pal.setColor(QPalette::Base, QColor(240, 230, 140));
             b->setPalette(pal);
         }},
        {"enabled", [](QLineEdit* b) { b->setEnabled(false); }},
    };
    int drawn = style.panelsDrawn();
    for (const Change& c : changes) {
        c.apply(box);
        c.apply(plain);
        plain->setText(box->text());
        EXPECT_LE(largestDifference(back.grab().toImage(), plainBack.grab().toImage()), 1) << c.name;
        EXPECT_EQ(style.panelsDrawn(), drawn + 1) << c.name;
        drawn = style.panelsDrawn();
    }
}
