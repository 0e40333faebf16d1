// The unit panel PicTiKu of the home page: its build, its commands (units, summary, pages,
// filters) and the start of a unit practice.
#include "FrmFengmian.h"

#include "CommandTable.h"
#include "HomeLayout.h"
#include "UnitPanel.h"
#include "SessionLaunch.h"
#include "SessionStart.h"
#include "UnitPracticeStart.h"
#include "core/ErrorGuard.h"
#include "core/FrmVQMSGBOX.h"
#include "core/PictureLoader.h"
#include "core/SessionState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"

namespace {

const QString kBuildKey = QStringLiteral("fengmaincsh");
const QString kCommandKey = QStringLiteral("clickbotn");

template <class F>
void build(F&& f)
{
    errors::guarded(kBuildKey, std::forward<F>(f));
}

template <class F>
void command(F&& f)
{
    errors::guarded(kCommandKey, std::forward<F>(f));
}

void setFontSize(QWidget* w, double points)
{
    QFont f = w->font();
    f.setPointSizeF(points * sessionState().scaleX);
    w->setFont(f);
}

void setLabel(QLabel* l, const QString& text)
{
    l->setText(text);
    windows::fitToText(l);
}

// The panel's title over its heading "学习进度信息": the title's box, as tall as its font's
// line, would reach one row into the heading's; it ends where the heading begins (the row cut
// is blank below the title's text).
void setTitle(QLabel* title, const QLabel* heading, const QString& text)
{
    setLabel(title, text);
    if (title->y() < heading->y() && title->geometry().bottom() >= heading->y())
        title->resize(title->width(), heading->y() - title->y());
}

} // namespace

void FrmFengmian::loadUnitPanel()
{
    unitpanel::loadUnitTable(sessionState());
}

void FrmFengmian::buildUnitPanel()
{
    buildUnitList();
    buildUnitChart();
    // The summary, exactly as a click on its button.
    ClickBotn_Click(unitpanel::SummaryButton);
}

// The left of the panel: the unit buttons (page 1 laid out, buttons of units the bank does not
// have hidden), the summary button and the page buttons; no unit chosen.
void FrmFengmian::buildUnitList()
{
    const SessionState& s = sessionState();
    const int shown = unitpanel::shownUnits(s.unitCount);

    // The strip behind the unit list, near the panel's bottom.
    build([&] {
        PicUnitLeft->move(0, PicTiKu->height() - twips::y(6870) - twips::y(30));
        setPicture(PicUnitLeft, homelayout::unitLeftPicture());
    });

    // Unit buttons: page 1 laid out, buttons of units the bank does not have hidden.
    for (int k = 0; k < unitpanel::MaxShownUnits; ++k) {
        VemoButton* b = button(unitpanel::FirstUnitButton + k);
        build([&] { b->setGeometry(twips::rect(15, 870 + (k % unitpanel::UnitsPerPage) * 525, 2700, 525)); });
        build([&] { b->setFontSize(9 * s.scaleX); });
        build([&] { b->setForeColor(QColor(0, 0, 0)); });
        build([&] { b->setCaption(unitpanel::fitUnitCaption(k + 1, s.unitTable[size_t(k)][1])); });
        build([&] { setFace(b, homelayout::faceName(45)); });
        if (k >= unitpanel::UnitsPerPage || k >= shown)
            build([&] { b->hide(); });
    }

    // Summary button.
    VemoButton* summary = button(unitpanel::SummaryButton);
    build([&] { summary->setGeometry(twips::rect(15, 0, 2700, 870)); });
    build([&] { setFace(summary, homelayout::faceName(44)); });

    // No unit chosen.
    selectedUnit = -1;

    // Page buttons.
    const unitpanel::PageButtons pages = unitpanel::pageButtons(s.unitCount);
    VemoButton* firstPage = button(unitpanel::FirstPageButton);
    VemoButton* secondPage = button(unitpanel::SecondPageButton);
    build([&] { firstPage->setGeometry(twips::rect(150, 6270, 1185, 555)); });
    build([&] { secondPage->setGeometry(twips::rect(1365, 6270, 1185, 555)); });
    build([&] { firstPage->setCaption(pages.firstCaption); });
    build([&] { secondPage->setCaption(pages.secondCaption); });
    build([&] { setFace(firstPage, homelayout::faceName(86)); });
    build([&] { setFace(secondPage, homelayout::faceName(46)); });
    for (VemoButton* b : {firstPage, secondPage}) {
        build([&] { b->setForeColor(QColor(255, 255, 255)); });
        build([&] { b->setFontSize(9 * s.scaleX); });
    }
    build([&] { secondPage->setEnabled(pages.secondEnabled); });
}

// The right of the panel: the chart's grid and bars, the filter buttons (all questions), the
// decoration and the captions.
void FrmFengmian::buildUnitChart()
{
    // Chart background.
    build([&] {
        ImgUnitGezi->move(twips::x(2730), twips::y(1680));
        setPicture(ImgUnitGezi, homelayout::unitGridPicture());
    });

    // Bars.
    build([&] {
        ImgUnitD->move(twips::x(4410 + 1500), ImgUnitD->y());
        ImgUnitD->resize(twips::x(900), ImgUnitD->height());
    });
    build([&] {
        ImgUnitC->move(ImgUnitD->x() + twips::x(1500), ImgUnitC->y());
        ImgUnitC->resize(twips::x(900), ImgUnitC->height());
    });

    // Filter: all questions.
    unitFilter = 0;
    for (int k = 0; k < unitpanel::FilterButtons; ++k)
        build([&] { button(unitpanel::FirstFilterButton + k)->setGeometry(twips::rect(4485 + k * 1500, 5700, 900, 375)); });
    build([&] {
        setFace(button(unitpanel::FirstFilterButton), homelayout::highlightedFaceName(unitpanel::FirstFilterButton));
    });

    // Decoration.
    build([&] {
        imgPicIII->move(twips::x(3150), twips::y(420));
        setPicture(imgPicIII, homelayout::unitMarkerPicture());
    });

    // Labels.
    build([&] {
        setFontSize(LblUnitDQCAP[1], 12);
        LblUnitDQCAP[1]->move(twips::x(4245), twips::y(630));
    });
    build([&] {
        setFontSize(LblUnitDQCAP[0], 10);
        windows::fitToText(LblUnitDQCAP[0]);
        LblUnitDQCAP[0]->move(LblUnitDQCAP[1]->x(), twips::y(975));
    });
    build([&] { LblUnitDQCAP[2]->move(twips::x(4590), twips::y(1740)); });
    build([&] { LblUnitDQCAP[3]->move(ImgUnitD->x() + twips::x(240), LblUnitDQCAP[3]->y()); });
    build([&] { LblUnitDQCAP[4]->move(ImgUnitC->x() + twips::x(240), LblUnitDQCAP[4]->y()); });
}

void FrmFengmian::openUnitPanel()
{
    showListPanel(PicTiKu, commandtable::UnitTab, [this] {
        int choice = unitpanel::SummaryButton;
        command([&] { choice = unitpanel::automaticChoice(sessionState()); });
        ClickBotn_Click(choice);
    });
}

void FrmFengmian::applyUnitPage(int unit)
{
    const unitpanel::UnitPage page = unitpanel::pageOfUnit(unit, sessionState().unitCount);
    command([&] { setFace(button(unitpanel::FirstPageButton), page.firstFace); });
    command([&] { setFace(button(unitpanel::SecondPageButton), page.secondFace); });
    for (int k = 0; k < unitpanel::MaxShownUnits; ++k)
        command([&] { button(unitpanel::FirstUnitButton + k)->setVisible(page.unitVisible[size_t(k)]); });
}

void FrmFengmian::selectUnit(int unit)
{
    const SessionState& s = sessionState();
    selectedUnit = unit;
    applyUnitPage(unit);
    command([&] { setTitle(LblUnitDQCAP[1], LblUnitDQCAP[0], unitpanel::unitTitle(unit, s.unitTable.at(size_t(unit))[1])); });
    const unitpanel::Progress p = unitpanel::unitProgress(s, unit);
    showUnitProgress(p.count, p.notDone, unitpanel::FirstUnitButton + unit);
}

void FrmFengmian::showUnitSummary()
{
    selectedUnit = -1;
    command([&] { setTitle(LblUnitDQCAP[1], LblUnitDQCAP[0], unitpanel::summaryTitle()); });
    const unitpanel::Progress p = unitpanel::bankProgress(sessionState());
    showUnitProgress(p.count, p.notDone, unitpanel::SummaryButton);
}

void FrmFengmian::showUnitProgress(int count, int notDone, int clicked)
{
    const unitpanel::Chart chart = unitpanel::chartOf({count, notDone});
    command([&] { setLabel(LblUnitDQCAP[2], chart.countText); });
    command([&] { setLabel(LblUnitDQCAP[3], chart.doneText); });
    command([&] { setLabel(LblUnitDQCAP[4], chart.notDoneText); });

    // Both bars stand on the same base line: a bar's top is the base less its height.
    const int base = twips::y(unitpanel::BarBase);
    command([&] {
        const int h = twips::y(chart.notDoneHeight);
        ImgUnitC->setGeometry(ImgUnitC->x(), base - h, ImgUnitC->width(), h);
    });
    command([&] {
        const int h = twips::y(chart.doneHeight);
        ImgUnitD->setGeometry(ImgUnitD->x(), base - h, ImgUnitD->width(), h);
    });
    // Each count stands above its bar, the total above the full bar.
    auto above = [](QLabel* count, int barTop) { count->move(count->x(), unitpanel::countLabelTop(barTop, count->height())); };
    command([&] { above(LblUnitDQCAP[2], twips::y(unitpanel::BarBase - unitpanel::BarFull)); });
    command([&] { above(LblUnitDQCAP[3], ImgUnitD->y()); });
    command([&] { above(LblUnitDQCAP[4], ImgUnitC->y()); });

    for (int i = unitpanel::SummaryButton; i <= unitpanel::LastUnitButton; ++i)
        command([&] { button(i)->setEnabled(true); });
    command([&] { button(clicked)->setEnabled(false); });
}

void FrmFengmian::showUnitPage(int page)
{
    ClickBotn_Click(unitpanel::FirstUnitButton + unitpanel::UnitsPerPage * page);
    applyUnitPage(unitpanel::UnitsPerPage * page);
}

void FrmFengmian::setUnitFilter(int filter)
{
    unitFilter = filter;
    for (int i = unitpanel::FirstFilterButton; i < unitpanel::FirstFilterButton + unitpanel::FilterButtons; ++i)
        command([&] { setFace(button(i), unitpanel::filterFace(i, filter)); });
}

void FrmFengmian::startUnitPractice()
{
    SessionState& s = sessionState();
    command([&] { showNotice(); });

    unitpractice::Plan plan;
    command([&] { plan = unitpractice::planUnitPractice(s, selectedUnit, unitFilter); });
    unitpractice::applyUnitChoice(s, plan);
    if (plan.kind == unitpractice::Plan::Kind::Message) {
        showMsgBox(plan.title, MsgBoxIcon::Notice, plan.prompt, kCommandKey);
        return;
    }

    launch([&](SessionLaunchWindows& windows) {
        if (plan.kind == unitpractice::Plan::Kind::WholeUnit) {
            // The unit's own question set, as the bank holds it.
            unitpractice::applyWholeUnit(s, plan);
            startLianXi(windows);
        } else {
            launch::launchSession(unitpractice::listPlan(plan), windows);
        }
    });
}
