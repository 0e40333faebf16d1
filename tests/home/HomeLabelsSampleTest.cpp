// Labels of the home page's list pages on the sample bank, as a candidate sees them: the
// progress chart's counts at every count, the best scores on the paper cards, the notice
// banner the bank comes with.
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "core/Twips.h"
#include "core/WindowInstance.h"
#include "formats/ExamHistory.h"
#include "formats/UserRecords.h"
#include "home/FrmFengmian.h"
#include "home/UnitPanel.h"
#include "SampleProgram.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QImage>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

class HomeLabels : public testing::Test {
protected:
    testsupport::TempFolder dir;
    SessionState& s = sessionState();
    FrmFengmian* p = nullptr;

    void SetUp() override
    {
        ASSERT_FALSE(testsupport::openSampleProgram(dir).isEmpty());
        setEndProgramHandler([] {});
    }
    void open() { p = WindowInstance<FrmFengmian>::get(); }
    void TearDown() override
    {
        WindowInstance<FrmFengmian>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setEndProgramHandler({});
        resetSessionState();
    }
};

// A label shows its whole text: it is as large as its text asks and lies inside its parent.
bool whole(const QLabel* l)
{
    const QSize hint = l->sizeHint();
    return l->width() >= hint.width() && l->height() >= hint.height()
           && l->parentWidget()->rect().contains(l->geometry());
}

// Columns of a picture of one text row that hold ink of the given kind.
std::vector<int> inkColumns(const QImage& row, const std::function<bool(QColor)>& kind)
{
    std::vector<int> cols;
    for (int x = 0; x < row.width(); ++x)
        for (int y = 0; y < row.height(); ++y)
            if (kind(row.pixelColor(x, y))) {
                cols.push_back(x);
                break;
            }
    return cols;
}

} // namespace

// Every count stands whole inside the chart, below its heading and above the filter buttons,
// and clear of the bars (the full bar of the total drawn in the chart's picture, the two bars
// of done and not-done questions, and the base line they stand on), for every count from 0 to
// the largest unit and to the whole bank.
TEST_F(HomeLabels, ChartCountsStandWholeAndClearOfTheBarsAtEveryCount)
{
    open();
    p->ClickBotn_Click(16);
    int largestUnit = 0;
    int bank = 0;
    for (int u = 0; u < s.unitCount; ++u) {
        largestUnit = std::max(largestUnit, s.unitTable[size_t(u)][2].toInt());
        bank += s.unitTable[size_t(u)][2].toInt();
    }
    ASSERT_GT(largestUnit, 0);

    const int base = twips::y(unitpanel::BarBase);
    const QRect chart(p->ImgUnitGezi->x(), p->LblUnitDQCAP[0]->geometry().bottom() + 1, p->ImgUnitGezi->width(),
                      p->ClickBotn[37]->y() - p->LblUnitDQCAP[0]->geometry().bottom() - 1);
    const QRect fullBar(twips::x(4410), twips::y(unitpanel::BarBase - unitpanel::BarFull), twips::x(900),
                        twips::y(unitpanel::BarFull) + 1);
    auto standing = [&](const QLabel* bar) { return QRect(bar->x(), bar->y(), bar->width(), base - bar->y() + 1); };

    for (const int count : {largestUnit, bank}) {
        for (int notDone = 0; notDone <= count; ++notDone) {
            SCOPED_TRACE(testing::Message() << notDone << " of " << count << " not done");
            s.unitTable[0][2] = QString::number(count);
            s.unitTable[0][3] = QString::number(notDone);
            p->ClickBotn_Click(unitpanel::FirstUnitButton);
            ASSERT_EQ(p->LblUnitDQCAP[4]->text(), QStringLiteral("%1题").arg(notDone));
            for (int i : {2, 3, 4}) {
                const QLabel* l = p->LblUnitDQCAP[size_t(i)];
                SCOPED_TRACE(l->text().toStdString());
                EXPECT_TRUE(whole(l));
                EXPECT_TRUE(chart.contains(l->geometry())) << "outside the chart";
                for (const QRect& bar : {fullBar, standing(p->ImgUnitD), standing(p->ImgUnitC)})
                    EXPECT_FALSE(l->geometry().intersects(bar)) << "on a bar";
            }
        }
    }
}

// The chart's picture holds its axis labels whole ("0%" under the base line included): no ink
// reaches its edges, and the page shows all of it.
TEST_F(HomeLabels, ChartPictureKeepsItsAxisLabelsInside)
{
    open();
    p->ClickBotn_Click(16);
    const QImage img = p->ImgUnitGezi->pixmap().toImage();
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(p->ImgUnitGezi->size(), img.size());
    EXPECT_LE(p->ImgUnitGezi->geometry().bottom(), p->ClickBotn[37]->y()) << "the filter buttons cover the chart";
    int inkOnEdges = 0;
    for (int x = 0; x < img.width(); ++x)
        for (int y : {0, img.height() - 1})
            inkOnEdges += qAlpha(img.pixel(x, y)) > 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x : {0, img.width() - 1})
            inkOnEdges += qAlpha(img.pixel(x, y)) > 0;
    EXPECT_EQ(inkOnEdges, 0);
}
