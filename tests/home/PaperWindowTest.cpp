// The paper panel in the home page: its cards and categories, the opening choice, and the
// starts of a paper, a wrong-question review and a new random paper, and the deletion of a
// random paper, each handed to a fake of the session windows.
#include "MessageBoxAnswer.h"
#include "SessionFixture.h"

#include "core/FrmVQMSGBOX.h"
#include "core/ProductInfo.h"
#include "core/ProgramEnd.h"
#include "core/WindowInstance.h"
#include "formats/DataPaths.h"
#include "formats/TextFile.h"
#include "formats/UserRecords.h"
#include "home/CommandTable.h"
#include "home/FrmFengmian.h"
#include "home/PaperPanel.h"
#include "session/SaveFailure.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace sessionfixture;

namespace {

constexpr int UnitSize = 30;

// The codes of paper p: 40 questions over two units of 30, shifted by p.
QString paperList(int p)
{
    QString list;
    for (int k = 0; k < 40; ++k) {
        const int n = (k + p) % 60;
        list += QStringLiteral("%1%2").arg(n / UnitSize, 2, 10, QLatin1Char('0')).arg(n % UnitSize + 1, 2, 10, QLatin1Char('0'));
    }
    return list;
}

// Two units of 30 one-step questions and a bank index of paperCount papers.
struct PaperFixture {
    Bank bank{{std::vector<int>(UnitSize, 1), std::vector<int>(UnitSize, 1)}};
    FakeWindows windows;
    Reports reports;

    explicit PaperFixture(int paperCount = 6)
    {
        QStringList index = {QStringLiteral("%1").arg(paperCount, 2, 10, QLatin1Char('0')) + "02", "3030"};
        for (int p = 0; p < paperCount; ++p)
            index << paperList(p);
        bank.t.writeLines("wydata/288891.mxy", index);
        bank.t.writeLines("wydata/288899.mxy", {"12"});
        bank.t.writeLines("wydata/288895.mxy", {"2026.12"});
        SessionState& s = sessionState();
        s.productInfo = productinfo::defaults();
        s.productNumber = 12;
        s.productTitle = QStringLiteral("网页制作考试练习系统");
        setEndProgramHandler([] {});
        FrmFengmian::setSessionWindows(&windows);
    }
    ~PaperFixture()
    {
        handOver(); // no hand-over may reach the fake after it is gone
        WindowInstance<FrmFengmian>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FrmFengmian::setSessionWindows(nullptr);
        setEndProgramHandler({});
    }

    FrmFengmian* page() { return WindowInstance<FrmFengmian>::get(); }

    void handOver()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

bool shown(QWidget* w)
{
    return w->isVisibleTo(w->window());
}


QList<int> shownCards(FrmFengmian* p)
{
    QList<int> out;
    for (int s = 0; s < 30; ++s) {
        if (p->ImgShiJuan[size_t(s)]->isVisibleTo(p->PicKaCH)) {
            out << s;
            EXPECT_TRUE(p->ClickBotn[size_t(70 + s)]->isVisibleTo(p->PicKaCH)) << s;
            EXPECT_TRUE(p->LblShiJuanCCC[size_t(s)]->isVisibleTo(p->PicKaCH)) << s;
        } else {
            EXPECT_FALSE(p->ClickBotn[size_t(70 + s)]->isVisibleTo(p->PicKaCH)) << s;
            EXPECT_FALSE(p->LblShiJuanTime[size_t(s)]->isVisibleTo(p->PicKaCH)) << s;
        }
    }
    return out;
}

} // namespace

TEST(PaperWindowTest, CardsCategoriesAndOpeningChoice)
{
    PaperFixture f(6);
    QStringList history;
    for (int s = 0; s < 30; ++s)
        history << (s == 0 ? "2026-12-01 09:30:15" : "您还未考试！") << (s == 1 ? "80" : "0") << "E";
    f.bank.t.writeLines("ksdata/288892.mxy", history);
    records::writePaperWrongList(f.bank.t.path(), 0, QString(30, '1'));
    FrmFengmian* p = f.page();
    // The cards are made as the panel first needs them, with what the build read.
    EXPECT_FALSE(p->paperCardsMade());
    p->makePaperCards();

    EXPECT_EQ(p->lastSprintSlot, 1);
    EXPECT_EQ(p->LblShiJuanBiao[0]->text(), "冲刺试卷一");
    EXPECT_EQ(p->LblShiJuanBiao[5]->text(), "模拟试卷四");
    EXPECT_EQ(p->LblShiJuanTime[0]->text(), "最后考试时间：2026-12-01 09:30");
    EXPECT_EQ(p->LblShiJuanTime[2]->text(), "最后考试时间：您还未考试！");
    EXPECT_EQ(p->LblShiJuanScore[1]->text(), "80");
    EXPECT_EQ(p->LblShiJuanCuoTi[0]->text(), "(7)");
    EXPECT_EQ(p->LblShiJuanCuoTi[1]->text(), "(0)");
    EXPECT_EQ(p->LblShiJuanDel[0]->text(), "");
    EXPECT_EQ(p->LblShiJuanDel[20]->text(), "删除试卷");
    EXPECT_EQ(shownCards(p), (QList<int>{0, 1})); // the build ends on the sprint papers

    // Every sprint slot from 1 on has at least 75: the panel opens on the mock papers.
    p->ClickBotn_Click(commandtable::PaperTab);
    EXPECT_TRUE(shown(p->PicKaCH));
    EXPECT_FALSE(p->ClickBotn[commandtable::PaperTab]->isEnabled());
    EXPECT_FALSE(p->ClickBotn[paperpanel::MockButton]->isEnabled());
    EXPECT_EQ(shownCards(p), (QList<int>{2, 3, 4, 5}));

    for (int i = 28; i <= 31; ++i) {
        p->ClickBotn_Click(i);
        for (int j = 28; j <= 31; ++j)
            EXPECT_EQ(p->ClickBotn[size_t(j)]->isEnabled(), j != i) << i;
        EXPECT_EQ(shown(p->ClickBotn[paperpanel::DrawButton]), i == 30) << i;
        EXPECT_EQ(shown(p->ImgSuiJi), i == 30) << i;
        EXPECT_EQ(shown(p->LblNoHis), i == 31) << i; // no random paper
    }
    EXPECT_TRUE(shownCards(p).isEmpty());
}

// The cards show what the last build read, whether they were made before it (and updated by
// it) or only when the panel is opened after it.
TEST(PaperWindowTest, CardsShowTheRecordsOfTheLastBuildWheneverTheyAreMade)
{
    const auto writeHistory = [](PaperFixture& f, const QString& time, const QString& score) {
        QStringList history;
        for (int s = 0; s < 30; ++s)
            history << (s == 3 ? time : "您还未考试！") << (s == 3 ? score : "0") << "E";
        f.bank.t.writeLines("ksdata/288892.mxy", history);
    };
    for (const bool madeFirst : {false, true}) {
        SCOPED_TRACE(madeFirst ? "made before the rebuild" : "made when the panel opens");
        PaperFixture f(6);
        writeHistory(f, "2026-11-02 08:00:00", "55");
        FrmFengmian* p = f.page();
        if (madeFirst) {
            p->makePaperCards();
            ASSERT_EQ(p->LblShiJuanScore[3]->text(), "55");
        }
        // Written while the page is up (as a session does before the page is built again).
        writeHistory(f, "2026-12-24 17:45:30", "92.5");
        records::writePaperWrongList(f.bank.t.path(), 3, QString(12, '1'));
        p->FengMainCsh();
        EXPECT_EQ(p->paperCardsMade(), madeFirst);

        p->ClickBotn_Click(commandtable::PaperTab);
        ASSERT_TRUE(p->paperCardsMade());
        EXPECT_EQ(p->LblShiJuanTime[3]->text(), "最后考试时间：2026-12-24 17:45");
        EXPECT_EQ(p->LblShiJuanScore[3]->text(), "92.5");
        EXPECT_EQ(p->LblShiJuanCuoTi[3]->text(), "(3)");
        EXPECT_EQ(p->LblShiJuanBiao[3]->text(), "模拟试卷二");
        EXPECT_EQ(p->ImgShiJuan[3]->geometry(), p->ImgShiJuan[2]->geometry().translated(304, 0));
    }
}

TEST(PaperWindowTest, StartButtonsStartTheirPaper)
{
    {
        PaperFixture f(6);
        f.page()->ClickBotn_Click(paperpanel::FirstStartButton + 5);
        SessionState& s = sessionState();
        EXPECT_EQ(s.sessionMode, fixedPaper);
        EXPECT_EQ(s.fileOffset, 5);
        EXPECT_EQ(s.sourceIndex, 5);
        EXPECT_EQ(s.panelMode.value(), exam);
        EXPECT_EQ(s.questionCount, 40);
        EXPECT_EQ(s.questionCodes[0], 6);
        EXPECT_EQ(s.questionStatus[39] & completed, 0);
        f.handOver();
        EXPECT_EQ(f.windows.calls, QStringList{"logon"});
        EXPECT_FALSE(WindowInstance<FrmFengmian>::isLoaded());
    }
    {
        PaperFixture f(6);
        records::writeRandomPapers(f.bank.t.path(), {paperList(20), paperList(21), ""});
        f.page()->ClickBotn_Click(paperpanel::RandomButton);
        EXPECT_EQ(shownCards(f.page()), (QList<int>{20, 21}));
        f.page()->ClickBotn_Click(paperpanel::FirstStartButton + 21);
        SessionState& s = sessionState();
        EXPECT_EQ(s.sessionMode, randomPaper);
        EXPECT_EQ(s.fileOffset, 11);
        EXPECT_EQ(s.sourceIndex, 21);
        EXPECT_EQ(s.questionCodes[0], 22); // paper 21 begins with unit 0, question 22
        f.handOver();
        EXPECT_EQ(f.windows.calls, QStringList{"logon"});
    }
    {
        // A bank of 3 papers shows eight sprint cards; one beyond the bank's papers starts the
        // last paper line, in its own set.
        PaperFixture f(3);
        f.page()->makePaperCards();
        EXPECT_EQ(shownCards(f.page()).size(), 8);
        f.page()->ClickBotn_Click(paperpanel::FirstStartButton + 7);
        SessionState& s = sessionState();
        EXPECT_EQ(s.fileOffset, 7);
        EXPECT_EQ(s.questionCodes[0], 3); // paper 2
        EXPECT_EQ(s.questionCount, 40);
        f.handOver();
    }
}

TEST(PaperWindowTest, WrongQuestionReview)
{
    PaperFixture f(6);
    const QString folder = f.bank.t.path();
    FrmFengmian* p = f.page();
    records::writePaperWrongList(folder, 21, QString()); // a newly drawn paper: one empty line
    for (int slot : {3, 21}) {
        MessageBoxAnswer answer(1);
        p->LblShiJuanCCC_Click(slot);
        EXPECT_EQ(answer.title, "没有生成错题") << slot;
        EXPECT_TRUE(answer.prompt.contains("请点“开始考试”做本套试题。"));
    }
    EXPECT_TRUE(f.windows.calls.isEmpty());

    textfile::write(datapaths::paperWrongListPath(folder, 2), {"  " + paperList(2).left(48) + " ", "0101"});
    p->LblShiJuanCCC_Click(2);
    SessionState& s = sessionState();
    EXPECT_EQ(s.sessionMode, SessionMode::paperWrongReview);
    EXPECT_EQ(s.fileOffset, 17);
    EXPECT_EQ(s.sourceIndex, 2);
    EXPECT_EQ(s.panelMode.value(), practice);
    EXPECT_EQ(s.questionCount, 12);
    EXPECT_EQ(s.questionDone[11], "F");
    f.handOver();
    EXPECT_EQ(f.windows.calls, QStringList{"panelAndEditor"});
}

TEST(PaperWindowTest, DrawStoresAndStartsANewPaper)
{
    PaperFixture f(6);
    const QString folder = f.bank.t.path();
    records::writeRandomPapers(folder, {paperList(20), ""});
    records::writePaperWrongList(folder, 20, "0101");
    FrmFengmian* p = f.page();
    p->ClickBotn_Click(paperpanel::GeneratorButton);
    p->ClickBotn_Click(paperpanel::DrawButton);

    SessionState& s = sessionState();
    EXPECT_EQ(s.sessionMode, randomPaper);
    EXPECT_EQ(s.fileOffset, 11);
    EXPECT_EQ(s.sourceIndex, 20);
    EXPECT_EQ(s.questionCount, 40);
    const records::RandomPapers papers = records::readRandomPapers(folder);
    EXPECT_EQ(papers.count(), 2);
    EXPECT_EQ(papers.paper(21), paperList(20));
    EXPECT_EQ(records::readPaperWrongList(folder, 21), "0101");
    EXPECT_EQ(records::readPaperWrongList(folder, 20), "");
    EXPECT_EQ(records::readExamHistory(folder).bestScore(20), "0");
    f.handOver();
    EXPECT_EQ(f.windows.calls, QStringList{"logon"});
}

// A draw whose records cannot be stored (here the history cannot be read) starts no exam: its
// hand-in would record its result in the slot of another paper. The box names the records and
// nothing of the draw is stored.
TEST(PaperWindowTest, ADrawThatCannotBeStoredStartsNoExam)
{
    PaperFixture f(6);
    const QString folder = f.bank.t.path();
    records::writeRandomPapers(folder, {paperList(20), ""});
    const QByteArray papers = f.bank.t.readBytes("ksdata/288891.mxy");
    FrmFengmian* p = f.page();
    p->ClickBotn_Click(paperpanel::GeneratorButton);
    QCoreApplication::processEvents(); // the page is up
    f.bank.t.mkdir("ksdata/288892.mxy");
    {
        MessageBoxAnswer answer(1, MessageBoxAnswer::Every);
        p->ClickBotn_Click(paperpanel::DrawButton);
        EXPECT_EQ(answer.prompts, QStringList{savefailure::message(
            {savefailure::folderInPlace(savefailure::score(), f.bank.ksdata("288892.mxy")),
             savefailure::heldBack(savefailure::randomPapers()), savefailure::heldBack(savefailure::paperWrongList())})});
    }
    EXPECT_EQ(f.bank.t.readBytes("ksdata/288891.mxy"), papers);
    EXPECT_NE(sessionState().sessionMode, randomPaper);
    f.handOver();
    EXPECT_TRUE(f.windows.calls.isEmpty()) << f.windows.calls.join(' ').toStdString();
    EXPECT_TRUE(WindowInstance<FrmFengmian>::isLoaded());
    records::damagedRecordsToTell(); // told by the save's box
}

TEST(PaperWindowTest, DeletingARandomPaperRebuildsThePanel)
{
    PaperFixture f(6);
    const QString folder = f.bank.t.path();
    records::writeRandomPapers(folder, {paperList(20), paperList(21), paperList(22), ""});
    records::writePaperWrongList(folder, 21, "0101");
    FrmFengmian* p = f.page();
    p->ClickBotn_Click(commandtable::PaperTab);
    p->ClickBotn_Click(paperpanel::RandomButton);
    EXPECT_EQ(shownCards(p), (QList<int>{20, 21, 22}));

    {
        MessageBoxAnswer answer(0); // not confirmed: nothing changes
        p->LblShiJuanDel_Click(20);
        EXPECT_EQ(answer.title, "删除试卷");
    }
    EXPECT_EQ(records::readRandomPapers(folder).count(), 3);
    {
        MessageBoxAnswer answer(1);
        p->LblShiJuanDel_Click(20);
    }
    const records::RandomPapers papers = records::readRandomPapers(folder);
    EXPECT_EQ(papers.lines, (QStringList{paperList(21), paperList(22), ""}));
    EXPECT_EQ(records::readPaperWrongList(folder, 20), "0101");
    EXPECT_EQ(p->randomPaperCount, 2);
    EXPECT_TRUE(shown(p->PicKaCH));
    EXPECT_FALSE(p->ClickBotn[paperpanel::SprintButton]->isEnabled()); // rebuilt: the sprint papers
    p->ClickBotn_Click(paperpanel::RandomButton);
    EXPECT_EQ(shownCards(p), (QList<int>{20, 21}));

    for (int i = 0; i < 2; ++i) {
        MessageBoxAnswer answer(1);
        p->LblShiJuanDel_Click(20);
    }
    EXPECT_EQ(records::readLines(f.bank.ksdata("288891.mxy")), QStringList{""});
    p->ClickBotn_Click(paperpanel::RandomButton);
    EXPECT_TRUE(shown(p->LblNoHis));
}
