// Labels of the home page's list pages on the sample bank, as a candidate sees them: the
// progress chart's counts at every count, the best scores on the paper cards, the notice
// banner the bank comes with.
#include "core/ProgramEnd.h"
#include "core/VemoButton.h"
#include "core/WindowHelpers.h"
#include "core/SessionState.h"
#include "core/Twips.h"
#include "core/WindowInstance.h"
#include "formats/ExamHistory.h"
#include "formats/UserRecords.h"
#include "home/CommandTable.h"
#include "home/FrmFengmian.h"
#include "home/HelpPages.h"
#include "home/PaperPanel.h"
#include "home/UnitPanel.h"
#include "SampleProgram.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QAbstractScrollArea>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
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
    p->ClickBotn_Click(commandtable::UnitTab);
    int largestUnit = 0;
    int bank = 0;
    for (int u = 0; u < s.unitCount; ++u) {
        largestUnit = std::max(largestUnit, s.unitTable[size_t(u)][2].toInt());
        bank += s.unitTable[size_t(u)][2].toInt();
    }
    ASSERT_GT(largestUnit, 0);

    const int base = twips::y(unitpanel::BarBase);
    const QRect chart(p->ImgUnitGezi->x(), p->LblUnitDQCAP[0]->geometry().bottom() + 1, p->ImgUnitGezi->width(),
                      p->ClickBotn[unitpanel::FirstFilterButton]->y() - p->LblUnitDQCAP[0]->geometry().bottom() - 1);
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
    p->ClickBotn_Click(commandtable::UnitTab);
    const QImage img = p->ImgUnitGezi->pixmap().toImage();
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(p->ImgUnitGezi->size(), img.size());
    EXPECT_LE(p->ImgUnitGezi->geometry().bottom(), p->ClickBotn[unitpanel::FirstFilterButton]->y()) << "the filter buttons cover the chart";
    int inkOnEdges = 0;
    for (int x = 0; x < img.width(); ++x)
        for (int y : {0, img.height() - 1})
            inkOnEdges += qAlpha(img.pixel(x, y)) > 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x : {0, img.width() - 1})
            inkOnEdges += qAlpha(img.pixel(x, y)) > 0;
    EXPECT_EQ(inkOnEdges, 0);
}

// "最好成绩：    分" with the best score in its blank: on every card the score is one run of
// its blue ink with a gap on either side before the caption's grey ink of "：" and "分",
// whatever the score's width ("0" to "100").
TEST_F(HomeLabels, BestScoresStandInTheBlankOfTheirCaptionWithRoomOnEitherSide)
{
    const QStringList scores = {"0", "7.5", "100", "97.5"};
    ExamHistory history;
    for (int slot = 0; slot < scores.size(); ++slot) {
        history.setLine(3 * slot + 1, QStringLiteral("2026-03-01 10:0%1:00").arg(slot));
        history.setLine(3 * slot + 2, scores.at(slot));
    }
    records::writeExamHistory(s.programFolder, history, 4);
    open();
    p->ClickBotn_Click(commandtable::PaperTab);
    p->show();

    auto blue = [](QColor c) { return c.blue() - c.red() > 60; };
    auto grey = [](QColor c) {
        return c.red() < 200 && std::abs(c.red() - c.green()) < 14 && std::abs(c.green() - c.blue()) < 14;
    };
    std::vector<int> farthestRight;
    for (int slot = 0; slot < scores.size(); ++slot) {
        SCOPED_TRACE(scores.at(slot).toStdString());
        const size_t k = size_t(slot);
        p->ClickBotn_Click(slot <= p->lastSprintSlot ? 28 : 29);
        ASSERT_TRUE(p->LblShiJuanScore[k]->isVisible());
        EXPECT_EQ(p->LblShiJuanScore[k]->text(), scores.at(slot));
        const QLabel* caption = p->LblShiJuanSSSS[k];
        const QRect row(caption->x(), caption->y(), p->LblShiJuanCCC[k]->x() - caption->x(), caption->height());
        const QImage shot = p->PicKaCH->grab(row).toImage();
        const std::vector<int> b = inkColumns(shot, blue);
        const std::vector<int> g = inkColumns(shot, grey);
        ASSERT_FALSE(b.empty());
        ASSERT_FALSE(g.empty());
        const int from = b.front(), to = b.back();
        EXPECT_TRUE(std::none_of(g.begin(), g.end(), [&](int x) { return x >= from - 2 && x <= to + 2; }))
            << "the score touches its caption between columns " << from << " and " << to;
        EXPECT_LT(g.front(), from) << "no caption before the score";
        EXPECT_GT(g.back(), to) << "no 分 after the score";
        EXPECT_LT(g.back(), row.width() - 2) << "分 runs into the review link";
        farthestRight.push_back(g.back());
    }
    // "分" keeps one place on every card.
    EXPECT_EQ(std::count(farthestRight.begin(), farthestRight.end(), farthestRight.front()), long(farthestRight.size()));
}

// The sample bank comes with the notice banner that the update delivers, and every list page
// shows it whole in its box in the lower left, clear of the page's buttons.
TEST_F(HomeLabels, ListPagesShowTheSampleBanksNotice)
{
    const QStringList notice = records::readLines(s.programFolder + QStringLiteral("/ksdata/170100.mxy"));
    ASSERT_EQ(notice.size(), 3) << "the sample bank has no notice banner";
    open();
    p->show();
    for (int page : {16, 17, 18, 19}) {
        SCOPED_TRACE(page);
        p->ClickBotn_Click(page);
        ASSERT_TRUE(p->PicAd->isVisible());
        EXPECT_EQ(p->LblAD->text(), notice.at(0).trimmed());
        EXPECT_TRUE(whole(p->LblAD));
        const QRect box(p->PicAd->mapTo(p, QPoint(0, 0)), p->PicAd->size());
        EXPECT_TRUE(p->rect().contains(box));
        for (VemoButton* b : p->ClickBotn) {
            if (!b || !b->isVisible())
                continue;
            const QRect button(b->mapTo(p, QPoint(0, 0)), b->size());
            QWidget* top = p->childAt(button.center());
            if (top == b || b->isAncestorOf(top)) { // the button is on the page, not under a panel
                EXPECT_FALSE(button.intersects(box)) << "over button " << b->index();
            }
        }

        // The grab shows the notice's text in its colour (&H0000C0: dark red) inside the box.
        const QImage shot = p->grab(box).toImage();
        int red = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 60 && c.blue() < 60;
            }
        EXPECT_GT(red, 100) << "no notice text in the box";
    }
}

namespace {

// What a user reads or clicks on a page: a caption, a button, an entry, a scroll bar, the
// part of a view its text is drawn in. Pictures behind them are not counted.
bool isControl(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().isEmpty();
    if (qobject_cast<const QAbstractScrollArea*>(w))
        return false; // its viewport and scroll bars count
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget()))
        return w == area->viewport();
    return qobject_cast<const VemoButton*>(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QScrollBar*>(w);
}

// The controls of the window, other than those inside `over`, that a click can reach (the
// topmost widget at their middle is theirs, `over` put aside) and that lie under `over`.
QStringList controlsUnder(QWidget* window, QWidget* over)
{
    const QRect place(over->mapTo(window, QPoint(0, 0)), over->size());
    over->hide();
    QStringList found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || windows::isPutAway(w) || !isControl(w) || over->isAncestorOf(w))
            continue;
        const QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
        QWidget* top = window->childAt(at.center());
        if (!top || (top != w && !w->isAncestorOf(top)) || !at.intersects(place))
            continue;
        const QLabel* l = qobject_cast<const QLabel*>(w);
        found << w->metaObject()->className() + (l ? QStringLiteral("“") + l->text() + QStringLiteral("”") : QString())
                     + QStringLiteral(" at %1,%2").arg(at.x()).arg(at.y());
    }
    over->show();
    return found;
}

// Whether a shown widget lies wholly under a picture or panel stacked above it or above one of
// its containers (a button of the home screen under the open panel): not on the page.
bool coveredByPicture(QWidget* window, QWidget* w)
{
    const QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
    for (QWidget* a = w; a && a != window; a = a->parentWidget()) {
        QWidget* parent = a->parentWidget();
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(a) + 1; i < siblings.size(); ++i) {
            auto* above = qobject_cast<QWidget*>(siblings[i]);
            if (above && above->isVisibleTo(window) && !windows::isPutAway(above) && !isControl(above)
                && QRect(above->mapTo(window, QPoint(0, 0)), above->size()).contains(at))
                return true;
        }
    }
    return false;
}

// Pairs of controls on the page (shown, not under a picture stacked above them) that share a
// place, a control and its own parts excepted.
QStringList overlappingControls(QWidget* window, const std::function<bool(QWidget*, QWidget*)>& designed = {})
{
    std::vector<std::pair<QWidget*, QRect>> shown;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || windows::isPutAway(w) || !isControl(w))
            continue;
        if (!coveredByPicture(window, w))
            shown.emplace_back(w, QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
    }
    auto name = [](const std::pair<QWidget*, QRect>& c) {
        const QLabel* l = qobject_cast<const QLabel*>(c.first);
        return c.first->objectName() + QLatin1Char(':') + c.first->metaObject()->className()
               + (l ? QStringLiteral("“") + l->text() + QStringLiteral("”") : QString())
               + QStringLiteral("(%1,%2 %3x%4)").arg(c.second.x()).arg(c.second.y()).arg(c.second.width()).arg(c.second.height());
    };
    QStringList found;
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            QWidget* a = shown[i].first;
            QWidget* b = shown[j].first;
            if (!a->isAncestorOf(b) && !b->isAncestorOf(a) && shown[i].second.intersects(shown[j].second)
                && !(designed && designed(a, b)) && !(designed && designed(b, a)))
                found << name(shown[i]) + QStringLiteral(" × ") + name(shown[j]);
        }
    return found;
}

} // namespace

// Nothing on a page lies over another control: on every list page, each category of the paper
// page with every count of random papers (a fifth row of cards reaches the notice banner's
// place), and each help topic, no two controls on the page share a place, and a shown banner
// lies over no control a click could reach, so a click meant for a card's review link never
// opens the banner's link.
TEST_F(HomeLabels, NoControlOnAPageLiesOverAnother)
{
    for (int papers = 0; papers <= 10; ++papers) {
        SCOPED_TRACE(papers);
        QStringList lines;
        for (int n = 1; n <= papers; ++n) {
            QString line;
            for (int k = 0; k < 40; ++k)
                line += QStringLiteral("%1").arg(101 + k, 4, 10, QLatin1Char('0'));
            lines << line;
        }
        lines << QString();
        records::writeRandomPapers(s.programFolder, lines);
        open();
        p->show();
        struct Page {
            const char* name;
            std::vector<int> clicks;
        };
        using namespace commandtable;
        using namespace paperpanel;
        std::vector<Page> pages = {{"home screen", {HomeTab}},
                                   {"units", {UnitTab}},
                                   {"marked", {MarkedTab}},
                                   {"wrong", {WrongTab}},
                                   {"sprint papers", {PaperTab, SprintButton}},
                                   {"mock papers", {PaperTab, MockButton}},
                                   {"generator", {PaperTab, GeneratorButton}},
                                   {"random papers", {PaperTab, RandomButton}},
                                   {"paper tab", {PaperTab}}};
        if (papers == 0) {
            for (int k = 0; k < helppages::TopicCount; ++k)
                pages.push_back({"help", {HelpButton, helppages::FirstTopicButton + k}});
            pages.push_back({"unit summary", {UnitTab, unitpanel::SummaryButton}});
        }
        for (const Page& page : pages) {
            for (int click : page.clicks)
                p->ClickBotn_Click(click);
            // A card's best score stands in the blank of its caption "最好成绩：    分" (checked by
            // its own test above): the one overlap of the design.
            const QStringList pairs = overlappingControls(p, [&](QWidget* a, QWidget* b) {
                for (size_t k = 0; k < p->LblShiJuanScore.size(); ++k)
                    if (a == p->LblShiJuanScore[k] && b == p->LblShiJuanSSSS[k])
                        return true;
                return false;
            });
            EXPECT_TRUE(pairs.isEmpty()) << page.name << ": " << pairs.join(QStringLiteral("\n")).toStdString();
            if (p->PicAd->isVisibleTo(p)) {
                const QStringList under = controlsUnder(p, p->PicAd);
                EXPECT_TRUE(under.isEmpty()) << page.name << ": " << under.join(QStringLiteral("; ")).toStdString();
            }
        }
        // With fewer than nine papers the banner stays on the random papers' page.
        p->ClickBotn_Click(commandtable::PaperTab);
        p->ClickBotn_Click(paperpanel::RandomButton);
        EXPECT_EQ(p->PicAd->isVisibleTo(p), papers < 9);
        WindowInstance<FrmFengmian>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
