// Banks larger or smaller than the sample: a unit of 50 questions is shown and practised whole
// from the first build on; a bank that declares 25 units draws random papers from the units
// that can be played; a bank too small for a random paper says so.
#include "MessageBoxAnswer.h"
#include "SessionFixture.h"

#include "core/FrmVQMSGBOX.h"
#include "core/ProductInfo.h"
#include "core/ProgramEnd.h"
#include "core/WindowInstance.h"
#include "formats/QuestionSetNames.h"
#include "formats/TextFile.h"
#include "formats/UserRecords.h"
#include "home/CommandTable.h"
#include "home/FrmFengmian.h"
#include "home/PaperPanel.h"
#include "home/UnitPanel.h"

#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>

using namespace sessionfixture;

namespace {

// Units with the given question counts (one step each) in the bank index. Only units 0-19 have
// question sets of their own; the files of a unit 20 or later would be the bank's own files.
struct SizedBank {
    Bank bank{};
    FakeWindows windows;

    explicit SizedBank(const std::vector<int>& counts, const QStringList& progress = {})
    {
        SessionState& s = sessionState();
        QString countsLine;
        for (size_t u = 0; u < counts.size(); ++u) {
            countsLine += QStringLiteral("%1").arg(counts[u], 2, 10, QLatin1Char('0'));
            s.unitTable[u][1] = QStringLiteral("第%1章").arg(u + 1);
            if (u >= 20)
                continue;
            QStringList q, st;
            for (int i = 1; i <= counts[u]; ++i) {
                q << questionLine(int(u), i, 1);
                st << stepLine(int(u), i, 1);
            }
            bank.t.writeLines(QStringLiteral("wydata/2888%1.mxy").arg(70 + u), q);
            bank.t.writeLines(QStringLiteral("wydata/2888%1.mxy").arg(20 + u), st);
        }
        bank.t.writeLines("wydata/288891.mxy",
                          {QStringLiteral("00%1").arg(counts.size(), 2, 10, QLatin1Char('0')), countsLine});
        bank.t.writeLines("wydata/288899.mxy", {"12"});
        bank.t.writeLines("wydata/288895.mxy", {"2026.12"});
        if (!progress.isEmpty())
            bank.t.writeLines("ksdata/288893.mxy", progress);
        s.unitCount = int16_t(counts.size());
        s.productInfo = productinfo::defaults();
        s.productNumber = 12;
        setEndProgramHandler([] {});
        FrmFengmian::setSessionWindows(&windows);
        errors::setReportHook([](const QString&, int, const QString&) {});
    }
    ~SizedBank()
    {
        handOver();
        WindowInstance<FrmFengmian>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FrmFengmian::setSessionWindows(nullptr);
        setEndProgramHandler({});
        errors::setReportHook(nullptr);
    }

    FrmFengmian* page() { return WindowInstance<FrmFengmian>::get(); }
    static void handOver()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};


} // namespace

TEST(BankSizesTest, AUnitOfFiftyQuestionsIsShownAndPractisedWhole)
{
    SizedBank f({50, 3});
    FrmFengmian* p = f.page();
    SessionState& s = sessionState();
    EXPECT_EQ(s.unitTable[0][2], "50");
    EXPECT_EQ(s.unitTable[0][4], QString(50, 'F'));

    p->ClickBotn_Click(commandtable::UnitTab); // the unit panel chooses unit 1: nothing of it is done
    EXPECT_EQ(p->selectedUnit, 0);
    EXPECT_EQ(p->LblUnitDQCAP[2]->text(), "50题");
    EXPECT_EQ(p->LblUnitDQCAP[4]->text(), "50题");

    p->ClickBotn_Click(unitpanel::StartButton);
    EXPECT_EQ(s.sessionMode, unitPractice);
    EXPECT_EQ(s.questionCount, 50);
    EXPECT_EQ(s.questionCodes[49], 50);
    EXPECT_EQ(s.questionFilePath, f.bank.data("288870.mxy"));
    f.handOver();
    EXPECT_EQ(f.windows.calls, QStringList{"panelAndEditor"});
}

TEST(BankSizesTest, ProgressStoredAt42QuestionsReachesTheWholeUnit)
{
    // A progress line left at 42 places: the next build gives the unit its last 8 questions,
    // and a practice of the questions not done plays exactly those.
    SizedBank f({50}, {QString(42, 'T')});
    FrmFengmian* p = f.page();
    SessionState& s = sessionState();
    EXPECT_EQ(s.unitTable[0][4], QString(42, 'T') + QString(8, 'F'));
    p->ClickBotn_Click(unitpanel::FirstUnitButton);
    EXPECT_EQ(p->LblUnitDQCAP[2]->text(), "50题");
    EXPECT_EQ(p->LblUnitDQCAP[4]->text(), "8题");
    p->ClickBotn_Click(unitpanel::FirstFilterButton + 2);
    p->ClickBotn_Click(unitpanel::StartButton);
    EXPECT_EQ(s.questionCount, 8);
    EXPECT_EQ(s.questionCodes[0], 43);
    EXPECT_EQ(s.questionCodes[7], 50);
    f.handOver();
    EXPECT_EQ(f.windows.calls, QStringList{"panelAndEditor"});
}

TEST(BankSizesTest, ABankOf25UnitsDrawsFromThePlayableUnits)
{
    // Units 1-20 hold two questions each: exactly the 40 a paper needs. Units 21-25 are in the
    // index only, so a draw that took them could never start.
    std::vector<int> counts(25, 2);
    for (int draw = 0; draw < 3; ++draw) {
        SizedBank f(counts);
        FrmFengmian* p = f.page();
        p->ClickBotn_Click(commandtable::PaperTab);
        p->ClickBotn_Click(paperpanel::GeneratorButton); // the generator category
        p->ClickBotn_Click(paperpanel::DrawButton);
        SessionState& s = sessionState();
        ASSERT_EQ(s.sessionMode, randomPaper) << draw;
        const QString paper = records::readRandomPapers(f.bank.t.path()).paper(20);
        ASSERT_EQ(paper.size(), 160) << draw;
        std::set<QString> codes;
        for (int k = 0; k < 40; ++k) {
            const QString code = paper.mid(4 * k, 4);
            codes.insert(code);
            EXPECT_LT(code.left(2).toInt(), 20) << code.toStdString();
        }
        EXPECT_EQ(codes.size(), 40u);
        f.handOver();
        EXPECT_EQ(f.windows.calls, QStringList{"logon"}) << draw;
    }
}

TEST(BankSizesTest, ABankTooSmallForARandomPaperSaysSo)
{
    struct Case {
        const char* what;
        std::vector<int> counts;
    } cases[] = {
        {"39 questions in all", {20, 19}},
        {"39 questions in the playable units", [] {
             std::vector<int> c(20, 2);
             c[19] = 1;
             c.push_back(60);
             return c;
         }()},
    };
    for (const Case& c : cases) {
        SizedBank f(c.counts);
        FrmFengmian* p = f.page();
        p->ClickBotn_Click(commandtable::PaperTab);
        p->ClickBotn_Click(paperpanel::GeneratorButton);
        MessageBoxAnswer answer;
        p->ClickBotn_Click(paperpanel::DrawButton);
        EXPECT_EQ(answer.title, "随机试卷") << c.what;
        EXPECT_EQ(answer.prompt, "\n\n\n题库中可以抽取的题目不足40道，无法生成随机试卷。") << c.what;
        EXPECT_FALSE(QFileInfo::exists(f.bank.ksdata("288891.mxy"))) << c.what;
        f.handOver();
        EXPECT_TRUE(f.windows.calls.isEmpty()) << c.what;
        EXPECT_TRUE(WindowInstance<FrmFengmian>::isLoaded()) << c.what;
    }
}
