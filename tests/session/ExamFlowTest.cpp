// A paper of the sample bank from the log-on to the review of its wrong questions, on the real
// question panel and editor window, in a copy of the sample program.
#include "LeavePanelFixture.h"
#include "core/LocalClock.h"
#include "editor/FrmMain.h"
#include "session/EditorForPanel.h"
#include "session/FrmChengji.h"
#include "session/FrmEnd1.h"
#include "session/FrmLogon.h"
#include "formats/BankIndex.h"
#include "formats/QuestionSetFiles.h"
#include "formats/QuestionSetNames.h"
#include <QDir>
#include <QTest>
TEST(ExamFlow, PaperThroughLogonHandInAndWrongQuestionReview)
{
    resetSessionState();
    testsupport::TempFolder f;
    const QString prog = testsupport::copySampleProgram(f);
    SessionState& s = sessionState();
    s.programFolder = prog;
    s.dataPath = prog + QStringLiteral("/") + QDir(testsupport::sampleDataPath()).dirName() + QStringLiteral("/");
    s.scaleX = s.scaleY = 1;
    const BankIndex bi = bankfiles::readBankIndex(s.dataPath);
    s.unitCount = bi.unitCount();
    beginSession(s, fixedPaper, exam); s.fileOffset = 0; s.sourceIndex = 0;
    auto codes = questionset::build(s.dataPath, bi.paper(0), 0, s.unitCount);
    s.questionCount = int16_t(codes.size());
    for (size_t i = 0; i < codes.size(); ++i) { s.questionCodes[i] = codes[i]; s.questionDone[i] = "F"; }
    buildSessionPaths(s);
    auto first = questionset::readFirstStepLines(s.questionFilePath);
    for (size_t i = 0; i < first.size(); ++i) s.firstStepLine[i] = first[i];
    s.currentStep = 1; s.minutesLeft = 50;
    joinEditorAndPanel();
    // The log-on's date and the exam's start come from the program's clock.
    setLocalClock([] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); });
    FrmLogon* w = FrmLogon::showLogon();
    w->Timer1_Timer(); w->CmdLog_Click();
    EXPECT_EQ(w->LblDate->text(), QStringLiteral("2026年03月04日"));
    while (FrmLogon::isLoaded()) w->Timer2_Timer();
    setLocalClock({});
    ASSERT_TRUE(FrmTm::isLoaded());
    // The panel's first question load lays out question 1 in the editor.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !FrmTm::get()->TimerREDO.isEnabled(); }, testsupport::LongWaitMs));
    EXPECT_TRUE(FrmTm::get()->isVisible());
    EXPECT_TRUE(FrmMain::isLoaded());
    EXPECT_FALSE(s.currentQuestionLine.isEmpty());
    EXPECT_EQ(s.examStartTime, QStringLiteral("2026-03-04 05:06:07"));
    s.questionStatus[0] = 5;
    handin::handIn();
    ASSERT_TRUE(FrmChengji::isLoaded());
    FrmChengji::showReport()->Command3_Click();
    // The review's question load runs on the panel's timer after the click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !FrmTm::get()->TimerREDO.isEnabled(); }, testsupport::LongWaitMs));
    EXPECT_FALSE(FrmChengji::isLoaded());
    EXPECT_EQ(s.sessionMode, 2);
    EXPECT_EQ(s.questionCount, 39);
    EXPECT_EQ(s.questionCodes[0], codes[1]);
    EXPECT_EQ(s.examStartTime, QStringLiteral("-1"));
    EXPECT_TRUE(FrmTm::get()->isVisible());
    EXPECT_TRUE(FrmMain::isLoaded());
    s.panelCloseAllowed = true; FrmTm::unload(); FrmMain::unload(); settleEvents();
}
