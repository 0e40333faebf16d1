// The home page window: its load, the views and tabs, the return from a session, leaving the
// program, the unit panel's pages and chart, and the start of a unit practice.
#include "MessageBoxAnswer.h"
#include "SessionFixture.h"

#include "core/FrmVQMSGBOX.h"
#include "core/ProductInfo.h"
#include "core/ProgramEnd.h"
#include "core/WindowInstance.h"
#include "home/CommandTable.h"
#include "home/FrmFengmian.h"
#include "home/UnitPanel.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace sessionfixture;

namespace {

// A bank of units with the given question counts (one step each), its index, module number and
// version, and the user's unit progress.
struct HomeFixture {
    // Owns the folder that the fixture writes the bank files into. The tests read the progress
    // file back from it to check what the page wrote, or that it wrote nothing.
    Bank bank;
    // Handed to FrmFengmian::setSessionWindows in the constructor, so starting a unit records a
    // call such as "panelAndEditor" instead of opening the session windows.
    FakeWindows windows;
    // Counts calls to the end-program handler. A declined exit leaves it at 0; an accepted exit,
    // or a bank of another module, raises it to 1.
    int ended = 0;

    // counts gives one entry per unit with that unit's question count. progress lines are written
    // only when given. layout goes into product entry 34: "2" gives the two-tile home view and "1"
    // the four-tile one.
    explicit HomeFixture(const std::vector<int>& counts, const QStringList& progress = {}, const QString& layout = "2")
        : bank{}
    {
        // The session state is global, so it must be filled before page() first builds the window
        // that reads it.
        SessionState& s = sessionState();
        // Each count becomes a two-digit, zero-padded field: {5, 4, 3} gives "050403". Counts stay
        // below 100 to keep that width.
        QString countsLine;
        for (size_t u = 0; u < counts.size(); ++u) {
            countsLine += QStringLiteral("%1").arg(counts[u], 2, 10, QLatin1Char('0'));
            // Each question gets one question line and one step line, so every question has
            // exactly one step.
            QStringList q, st;
            for (int i = 1; i <= counts[u]; ++i) {
                q << questionLine(int(u), i, 1);
                st << stepLine(int(u), i, 1);
            }
            // Unit u's questions go to 2888(70+u) and its steps to 2888(20+u). Unit 1's step file
            // is therefore 288821.mxy, as the whole-unit start test expects.
            bank.t.writeLines(QStringLiteral("wydata/2888%1.mxy").arg(70 + u), q);
            bank.t.writeLines(QStringLiteral("wydata/2888%1.mxy").arg(20 + u), st);
            // Column 1 is the unit caption, shown on the unit button as "1.第1章内容" followed by
            // padding spaces.
            s.unitTable[u][1] = QStringLiteral("第%1章内容").arg(u + 1);
        }
        // The header is "00" plus the unit count in two digits, then the counts line: {5, 4, 3}
        // gives "0003" and "050403".
        bank.t.writeLines("wydata/288891.mxy", {QStringLiteral("00%1").arg(counts.size(), 2, 10, QLatin1Char('0')), countsLine});
        // Module number 12 matches productNumber below. A test rewrites it to "13" to make the
        // page end the program.
        bank.t.writeLines("wydata/288899.mxy", {"12"});
        // The page shows this as "题库版本：V2026.12".
        bank.t.writeLines("wydata/288895.mxy", {"2026.12"});
        // Without progress the file is not created. The other-module test relies on this to prove
        // the page wrote nothing before ending.
        if (!progress.isEmpty())
            bank.t.writeLines("ksdata/288893.mxy", progress);
        // Starts from the defaults and overwrites only the layout entry (34) and the colour entry
        // (29).
        s.productInfo = productinfo::defaults();
        s.productNumber = 12;
        s.productTitle = QStringLiteral("网页制作考试练习系统");
        s.productInfo[34] = layout;
        s.productInfo[29] = "&H666666";
        // Counts the end request instead of leaving the test process.
        setEndProgramHandler([this] { ++ended; });
        FrmFengmian::setSessionWindows(&windows);
        // Swallows error reports so that a failing load does not stop a test through the real
        // report path.
        errors::setReportHook([](const QString&, int, const QString&) {});
    }
    // Unloads the page and flushes its deferred delete before clearing the handlers, so the next
    // test builds a fresh instance with its own fixture.
    ~HomeFixture()
    {
        WindowInstance<FrmFengmian>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FrmFengmian::setSessionWindows(nullptr);
        setEndProgramHandler({});
        errors::setReportHook(nullptr);
    }

    // Goes through WindowInstance::get. The first call builds the page; later calls return that
    // same instance, which is what the module test relies on after FrmFengmianLink has shown it.
    FrmFengmian* page() { return WindowInstance<FrmFengmian>::get(); }
};

// Visibility relative to the top window holds even when the page itself was never shown, where
// isVisible would be false.
bool shown(QWidget* w)
{
    return w->isVisibleTo(w->window());
}


// ClickBotn 15 to 19 are the five tabs, and the current tab is disabled. After the unit tab (16)
// this returns {true, false, true, true, true}.
std::array<bool, 5> tabs(FrmFengmian* p)
{
    std::array<bool, 5> on{};
    for (int t = 15; t <= 19; ++t)
        on[size_t(t - 15)] = p->ClickBotn[size_t(t)]->isEnabled();
    return on;
}

} // namespace

TEST(FrmFengmianTest, LoadShowsTheHomeScreen)
{
    HomeFixture f({5, 4, 3}, {"TTF"});
    FrmFengmian* p = f.page();

    EXPECT_EQ(p->size(), QSize(800, 600));
    EXPECT_EQ(p->windowTitle(), "Dorvan练习系统");
    EXPECT_FALSE(shown(p->PicTOP));
    for (QWidget* panel : {p->PicTiKu, p->PicKaCH, p->PicBiaoZhi, p->PicCuoTi, p->PicHelp, p->PicAd})
        EXPECT_FALSE(shown(panel));
    // These are the home view's buttons in the two-tile layout. Buttons 9, 10, 26 and 27 are never
    // created here, so their slots stay null.
    for (int i : {2, 3, 4, 5, 8, 11, 12})
        EXPECT_TRUE(shown(p->ClickBotn[size_t(i)])) << i;
    for (int i : {0, 1, 6, 7, 44, 45, 46})
        EXPECT_FALSE(shown(p->ClickBotn[size_t(i)])) << i;
    for (int i : {9, 10, 26, 27})
        EXPECT_EQ(p->ClickBotn[size_t(i)], nullptr);
    EXPECT_EQ(p->ClickBotn[commandtable::FirstHomeTile]->geometry(), QRect(160, 200, 150, 150));
    // The two home tiles are 300 pixels apart, both at y 200.
    EXPECT_EQ(p->ClickBotn[size_t(commandtable::FirstHomeTile + 1)]->geometry(), QRect(460, 200, 150, 150));
    EXPECT_EQ(p->LblInfo[21]->geometry(), QRect(32, 438, 188, 20));
    EXPECT_EQ(p->LblInfo[0]->text(), "题库版本：V2026.12");
    EXPECT_EQ(p->LblInfo[0]->y(), 578);
    EXPECT_EQ(p->LblInfo[1]->x(), 336);
    EXPECT_EQ(p->LblCaption->text(), "网页制作考试练习系统");
    EXPECT_EQ(tabs(p), (std::array<bool, 5>{true, true, true, true, true}));

    // The unit panel holds the summary of the whole bank, page 1 and the filter "all".
    EXPECT_EQ(p->selectedUnit, -1);
    EXPECT_EQ(p->unitFilter, 0);
    EXPECT_FALSE(p->ClickBotn[unitpanel::SummaryButton]->isEnabled());
    EXPECT_EQ(p->LblUnitDQCAP[1]->text(), "所有题库中题目");
    // 12 is the bank total, 5 + 4 + 3. The "2题" below is the two T marks in "TTF".
    EXPECT_EQ(p->LblUnitDQCAP[2]->text(), "12题");
    EXPECT_EQ(p->LblUnitDQCAP[3]->text(), "2题");
    EXPECT_EQ(p->ClickBotn[unitpanel::FirstUnitButton]->caption(), "1.第1章内容" + QString(14, ' '));
    // Unit 1's progress is padded with F up to its 5 questions: "TTF" becomes "TTFFF" in memory
    // only.
    EXPECT_EQ(sessionState().unitTable[0][4], "TTFFF");
    EXPECT_EQ(f.bank.t.readBytes("ksdata/288893.mxy"), "TTF\r\n") << "the build shows the progress, it writes none";
    EXPECT_FALSE(p->TimFH->isEnabled());
}

TEST(FrmFengmianTest, FourTileLayout)
{
    // In layout "1" the four tiles step 180 pixels from x 50 (50, 230, 410, 590), all at y 256.
    HomeFixture f({3}, {}, "1");
    FrmFengmian* p = f.page();
    for (int i = 4; i <= 7; ++i) {
        EXPECT_TRUE(shown(p->ClickBotn[size_t(i)])) << i;
        EXPECT_EQ(p->ClickBotn[size_t(i)]->geometry(), QRect(50 + (i - 4) * 180, 256, 150, 160));
    }
    for (int i = 17; i <= 21; ++i)
        EXPECT_FALSE(shown(p->LblInfo[size_t(i)])) << i;
}

TEST(FrmFengmianTest, UnitPanelOpensOnItsTabAndChoosesAUnit)
{
    // Not-done shares 0.2, 0.25: the second unit is chosen.
    HomeFixture f({5, 4, 3}, {"TTTTF", "TTTF", "TTT"});
    FrmFengmian* p = f.page();

    p->ClickBotn_Click(commandtable::UnitTab);
    EXPECT_TRUE(shown(p->PicTOP));
    EXPECT_TRUE(shown(p->PicTiKu));
    EXPECT_TRUE(shown(p->PicAd));
    EXPECT_FALSE(shown(p->PicKaCH));
    // The unit tab is the second tab (button 16), so it alone is disabled.
    EXPECT_EQ(tabs(p), (std::array<bool, 5>{true, false, true, true, true}));
    EXPECT_EQ(p->selectedUnit, 1);
    // The chosen unit's own button is disabled, and the summary button becomes clickable.
    EXPECT_FALSE(p->ClickBotn[size_t(unitpanel::FirstUnitButton + 1)]->isEnabled());
    EXPECT_TRUE(p->ClickBotn[unitpanel::SummaryButton]->isEnabled());
    EXPECT_EQ(p->LblUnitDQCAP[1]->text(), "第2单元 第2章内容");
    // Buttons 50 to 69 are the unit buttons, ten to a page. With three units only 50 to 52 show.
    for (int i = 50; i <= 69; ++i)
        EXPECT_EQ(shown(p->ClickBotn[size_t(i)]), i <= 52) << i;

    // Another tab switches directly; the home tab goes back.
    p->ClickBotn_Click(commandtable::PaperTab);
    EXPECT_FALSE(shown(p->PicTiKu));
    EXPECT_TRUE(shown(p->PicKaCH));
    EXPECT_EQ(tabs(p), (std::array<bool, 5>{true, true, false, true, true}));
    p->ClickBotn_Click(commandtable::HomeTab);
    EXPECT_FALSE(shown(p->PicTOP));
    EXPECT_FALSE(shown(p->PicKaCH));
    EXPECT_FALSE(shown(p->PicAd));
    EXPECT_EQ(tabs(p), (std::array<bool, 5>{true, true, true, true, true}));

    // Help from the home screen keeps the tabs as they were.
    p->ClickBotn_Click(commandtable::HelpButton);
    EXPECT_TRUE(shown(p->PicTOP));
    EXPECT_TRUE(shown(p->PicHelp));
    EXPECT_EQ(tabs(p), (std::array<bool, 5>{true, true, true, true, true}));
}

TEST(FrmFengmianTest, ReturnButtonRunsAfterTheTimer)
{
    // Not-done shares are 0/5 and 4/4, so the chosen unit is index 1. Button 16 is the unit tab.
    HomeFixture f({5, 4}, {"TTTTT", "FFFF"});
    sessionState().returnButton = 16;
    FrmFengmian* p = f.page();
    // The timer is switched on by hand. The check at the end shows it switches itself off after
    // its one click.
    p->TimFH->setEnabled(true);
    p->show();
    EXPECT_FALSE(shown(p->PicTiKu)); // the load opens on the home screen
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(p->PicTiKu); }, testsupport::LongWaitMs));
    EXPECT_FALSE(p->ClickBotn[commandtable::UnitTab]->isEnabled());
    EXPECT_EQ(p->selectedUnit, 1);
    EXPECT_FALSE(p->TimFH->isEnabled());
}

TEST(FrmFengmianTest, ReturnButtonZeroStaysHome)
{
    HomeFixture f({5});
    sessionState().returnButton = 0;
    FrmFengmian* p = f.page();
    p->show();
    // Waits out one interval so that a timer click, had there been one, would already have
    // happened.
    testsupport::waitPastTimers(p->TimFH->interval());
    EXPECT_FALSE(shown(p->PicTOP));
    EXPECT_FALSE(p->TimFH->isEnabled());
    p->ClickBotn_Click(commandtable::SpareButtons[0]); // no command
    EXPECT_FALSE(shown(p->PicTOP));
}

TEST(FrmFengmianTest, ExitAsksFirst)
{
    HomeFixture f({5});
    FrmFengmian* p = f.page();
    p->ClickBotn_Click(commandtable::UnitTab);
    // Read once the panel is open, so a declined exit can be checked to leave the file byte for
    // byte.
    const QByteArray progress = f.bank.t.readBytes("ksdata/288893.mxy");
    {
        MessageBoxAnswer answer(0);
        p->ClickBotn_Click(commandtable::BarExitButton);
        EXPECT_EQ(answer.title, "退出系统");
        EXPECT_EQ(answer.prompt, "\n\n\n您确实要退出学习软件吗？");
    }
    // Reply 0 declines: nothing ends and the unit panel stays open.
    EXPECT_EQ(f.ended, 0);
    EXPECT_TRUE(shown(p->PicTiKu));
    EXPECT_EQ(f.bank.t.readBytes("ksdata/288893.mxy"), progress);
    {
        MessageBoxAnswer answer(1);
        // The second exit button, with reply 1, accepts and calls the handler once.
        p->ClickBotn_Click(commandtable::ExitButton);
    }
    EXPECT_EQ(f.ended, 1);
}

TEST(FrmFengmianTest, BankOfAnotherModuleEndsBeforeAnythingIsWritten)
{
    HomeFixture f({5});
    // Module 13 no longer matches productNumber 12. Showing the page then ends the program, leaves
    // it hidden and never creates the progress file.
    f.bank.t.writeLines("wydata/288899.mxy", {"13"});
    FrmFengmianLink link;
    link.show();
    EXPECT_EQ(f.ended, 1);
    EXPECT_FALSE(f.page()->isVisible());
    EXPECT_FALSE(QFile::exists(f.bank.ksdata("288893.mxy")));
}

TEST(FrmFengmianTest, PagesOfEightAndFifteenUnits)
{
    {
        // Eight units fit on the first page. The second page button gets an empty caption and is
        // disabled.
        HomeFixture f(std::vector<int>(8, 4));
        FrmFengmian* p = f.page();
        EXPECT_EQ(p->ClickBotn[unitpanel::FirstPageButton]->caption(), "1-8单元");
        EXPECT_EQ(p->ClickBotn[unitpanel::SecondPageButton]->caption(), "");
        EXPECT_FALSE(p->ClickBotn[unitpanel::SecondPageButton]->isEnabled());
        p->ClickBotn_Click(commandtable::UnitTab);
        EXPECT_FALSE(shown(p->ClickBotn[size_t(unitpanel::FirstUnitButton + 8)]));
        EXPECT_FALSE(shown(p->ClickBotn[size_t(unitpanel::FirstUnitButton + 9)]));
        EXPECT_TRUE(shown(p->ClickBotn[size_t(unitpanel::FirstUnitButton + 7)]));
    }
    {
        HomeFixture f(std::vector<int>(15, 4));
        FrmFengmian* p = f.page();
        EXPECT_EQ(p->ClickBotn[unitpanel::SecondPageButton]->caption(), "11-15单元");
        p->ClickBotn_Click(commandtable::UnitTab);
        // Opening a page chooses its first unit: the second page gives unit 10 and shows buttons
        // 60 to 64 for units 11 to 15.
        p->ClickBotn_Click(unitpanel::SecondPageButton);
        EXPECT_EQ(p->selectedUnit, 10);
        for (int i = 50; i <= 69; ++i)
            EXPECT_EQ(shown(p->ClickBotn[size_t(i)]), i >= 60 && i <= 64) << i;
        p->ClickBotn_Click(unitpanel::FirstPageButton);
        EXPECT_EQ(p->selectedUnit, 0);
        for (int i = 50; i <= 69; ++i)
            EXPECT_EQ(shown(p->ClickBotn[size_t(i)]), i <= 59) << i;
    }
}

TEST(FrmFengmianTest, ChartBarsStandOnTheBaseLine)
{
    // Unit 1 has 29 questions, 17 done and 12 not. Unit 2 has no questions and an empty progress
    // line.
    QStringList progress{QString(17, 'T') + QString(12, 'F'), ""};
    HomeFixture f({29, 0}, progress);
    FrmFengmian* p = f.page();
    p->ClickBotn_Click(unitpanel::FirstUnitButton);
    EXPECT_EQ(p->LblUnitDQCAP[2]->text(), "29题");
    EXPECT_EQ(p->LblUnitDQCAP[3]->text(), "17题");
    EXPECT_EQ(p->LblUnitDQCAP[4]->text(), "12题");
    // Both bars stand on base line y 370, so each top is 370 minus its height. The not-done bar
    // sits at x 494 and the done bar at x 394.
    EXPECT_EQ(p->ImgUnitC->geometry(), QRect(494, 370 - 98, 60, 98));
    EXPECT_EQ(p->ImgUnitD->geometry(), QRect(394, 370 - 140, 60, 140));
    // Each count stands 16 pixels above its bar, or higher where its text is taller than that,
    // so that it ends 2 pixels above the bar.
    auto above = [](const QLabel* count, int barTop) { return barTop - std::max(16, count->height() + 2); };
    EXPECT_EQ(p->LblUnitDQCAP[3]->y(), above(p->LblUnitDQCAP[3], 370 - 140));
    EXPECT_EQ(p->LblUnitDQCAP[4]->pos(), QPoint(510, above(p->LblUnitDQCAP[4], 370 - 98)));

    // A unit without questions: empty bars, counts just above the base line.
    p->ClickBotn_Click(unitpanel::FirstUnitButton + 1);
    EXPECT_EQ(p->LblUnitDQCAP[2]->text(), "0题");
    // Zero-height bars put each top on the base line, so the counts sit just above y 370.
    EXPECT_EQ(p->ImgUnitC->height(), 0);
    EXPECT_EQ(p->ImgUnitD->height(), 0);
    EXPECT_EQ(p->LblUnitDQCAP[4]->y(), above(p->LblUnitDQCAP[4], 370));
}

TEST(FrmFengmianTest, FilterButtonsChooseTheFilter)
{
    HomeFixture f({4});
    FrmFengmian* p = f.page();
    // Filter button n sets unitFilter to n, with no tab click needed: 0 is "all" and 2 is "not
    // done".
    p->ClickBotn_Click(unitpanel::FirstFilterButton + 2);
    EXPECT_EQ(p->unitFilter, 2);
    p->ClickBotn_Click(unitpanel::FirstFilterButton + 1);
    EXPECT_EQ(p->unitFilter, 1);
}

TEST(FrmFengmianTest, StartingAUnitHandsOverToThePanelAndEditor)
{
    HomeFixture f({4, 3}, {"TTTT", "TFT"});
    FrmFengmian* p = f.page();
    p->ClickBotn_Click(commandtable::UnitTab);
    p->ClickBotn_Click(unitpanel::FirstUnitButton + 1);
    // Unit 2's progress is "TFT", so only its second question is not done. That gives a count of
    // 1, code 102 and status 0.
    p->ClickBotn_Click(unitpanel::FirstFilterButton + 2); // not done
    p->ClickBotn_Click(unitpanel::StartButton);

    SessionState& s = sessionState();
    EXPECT_EQ(s.sessionMode, unitNotDone);
    EXPECT_EQ(s.fileOffset, 13);
    EXPECT_EQ(s.sourceIndex, 1);
    EXPECT_EQ(s.questionCount, 1);
    EXPECT_EQ(s.questionCodes[0], 102);
    EXPECT_EQ(s.questionStatus[0], 0);
    // The click unloads the page at once.
    EXPECT_TRUE(WindowInstance<FrmFengmian>::isLoaded() == false);
    EXPECT_TRUE(f.windows.calls.isEmpty()); // the hand-over goes on after the click
    // The hand-over runs from the event queue, so the fake windows record it only after queued
    // events and deferred deletes are processed.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.windows.calls, QStringList{"panelAndEditor"});
}

TEST(FrmFengmianTest, StartingAWholeUnitUsesItsOwnSet)
{
    HomeFixture f({4, 3}, {"TTTT", "TFT"});
    FrmFengmian* p = f.page();
    // A unit button works from the home view too. With no filter clicked, the whole unit is
    // started.
    p->ClickBotn_Click(unitpanel::FirstUnitButton + 1);
    p->ClickBotn_Click(unitpanel::StartButton);
    SessionState& s = sessionState();
    EXPECT_EQ(s.sessionMode, unitPractice);
    EXPECT_EQ(s.fileOffset, 1);
    EXPECT_EQ(s.questionCount, 3);
    EXPECT_EQ(s.stepFilePath, f.bank.data("288821.mxy"));
    // Statuses follow "TFT" mark by mark: T gives 4 and F gives 0.
    EXPECT_EQ((std::vector<int>{s.questionStatus[0], s.questionStatus[1], s.questionStatus[2]}), (std::vector<int>{4, 0, 4}));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.windows.calls, QStringList{"panelAndEditor"});
}

TEST(FrmFengmianTest, StartRefusals)
{
    HomeFixture f({4, 3}, {"TTTT", "TFT"});
    FrmFengmian* p = f.page();
    {
        MessageBoxAnswer answer(1);
        // The summary counts as no unit chosen, so the box reports the bank's two units instead of
        // starting.
        p->ClickBotn_Click(unitpanel::StartButton); // the summary is shown: no unit chosen
        EXPECT_EQ(answer.title, "单元练习");
        EXPECT_TRUE(answer.prompt.contains("本模块共有2单元"));
    }
    {
        p->ClickBotn_Click(unitpanel::FirstUnitButton);
        p->ClickBotn_Click(unitpanel::FirstFilterButton + 2);
        MessageBoxAnswer answer(1);
        // Unit 1's "TTTT" leaves nothing for the not-done filter.
        p->ClickBotn_Click(unitpanel::StartButton); // every question of unit 1 is done
        EXPECT_EQ(answer.title, "章节练习");
        EXPECT_EQ(answer.prompt, "\n\n\n您本部分没有未学题！");
    }
    QCoreApplication::processEvents();
    // After both refusals nothing is handed over, and the page stays loaded on the unit panel.
    EXPECT_TRUE(f.windows.calls.isEmpty());
    EXPECT_TRUE(WindowInstance<FrmFengmian>::isLoaded());
    EXPECT_TRUE(shown(p->PicAd));
}
