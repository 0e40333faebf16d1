// The player window on the sample bank: every question played from its first step to its last,
// then handed back (player closed, demoRunning cleared, editor shown, panel reload armed, panel
// shown); cancel gestures. Screenshots when TRAINER_SHOT_DIR names a folder.
#include "TestSupport.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "demo/FrmYanShi.h"
#include "editor/FrmMain.h"
#include "formats/QuestionSetNames.h"
#include "formats/StepText.h"
#include "formats/TextFile.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PlayerOnSampleBank : public testing::Test {
protected:
    SessionState& s = sessionState();
    int reloads = 0;
    int panelShown = 0;

    void SetUp() override
    {
        resetSessionState();
        resetDemoState();
        s.programFolder = testsupport::sampleProgramFolder();
        s.dataPath = testsupport::sampleDataPath();
        s.scaleX = s.scaleY = 1.0;
        FrmYanShi::setTimerFactory([](int) { return std::make_unique<ManualTimer>(); });
        demoHooks() = DemoHooks{};
        demoHooks().taskText = [] { return QStringLiteral("  在当前网页中插入一个表格。  "); };
        demoHooks().armPanelReload = [this] { ++reloads; };
        demoHooks().showPanel = [this] { ++panelShown; };
    }
    void TearDown() override
    {
        if (FrmYanShi::isLoaded())
            WindowInstance<FrmYanShi>::unload();
        FrmMain::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FrmYanShi::setTimerFactory({});
        demoHooks() = DemoHooks{};
        resetSessionState();
    }

    // Question set NN of the sample data folder as the session's set.
    std::vector<int16_t> useSet(int nn)
    {
        s.sessionMode = unitPractice;
        s.fileOffset = int16_t(nn - unitPractice);
        buildSessionPaths(s);
        const std::vector<int16_t> first = questionset::readFirstStepLines(s.questionFilePath);
        s.firstStepLine = {};
        for (size_t i = 0; i < first.size() && i < size_t(MaxQuestions); ++i)
            s.firstStepLine[i] = first[i];
        return first;
    }

    // The panel's hand-over: demoRunning set, the player shown.
    FrmYanShi* start()
    {
        s.demoRunning = true;
        FrmYanShi::showPlayer();
        return FrmYanShi::get();
    }

    // Ticks every running timer of the player, round after round, until it has closed.
    // Returns the highest step played, or -1 when it did not end.
    int playToEnd(const QString& shotName = {})
    {
        int highest = 0;
        for (int round = 0; round < 5000; ++round) {
            if (!FrmYanShi::isLoaded())
                return highest;
            DemoEngine& e = FrmYanShi::get()->engine();
            highest = std::max<int>(highest, demoState().demoStep);
            if (round == 3 && !shotName.isEmpty())
                shot(FrmYanShi::get(), shotName);
            bool any = false;
            for (EditorTimer* t : {&e.TimEnd(), &e.Timer2(), &e.Timer1(), &e.Timer3(), &e.Timer4(), &e.Timer5(),
                                   &e.TimerRM(), &e.TimerRS()}) {
                if (!FrmYanShi::isLoaded())
                    break;
                any = static_cast<ManualTimer*>(t)->tick() || any;
            }
            if (!any && FrmYanShi::isLoaded())
                return -1;
        }
        return -1;
    }

    void shot(QWidget* w, const QString& name)
    {
        const QByteArray dir = qgetenv("TRAINER_SHOT_DIR");
        if (!dir.isEmpty())
            w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name);
    }
};

} // namespace

TEST_F(PlayerOnSampleBank, PlaysEveryQuestionToItsLastStepAndHandsBack)
{
    ASSERT_FALSE(s.dataPath.isEmpty());
    const std::vector<int> sets = testsupport::questionSetsIn(s.dataPath);
    ASSERT_FALSE(sets.empty());
    int played = 0;
    for (int nn : sets) {
        const std::vector<int16_t> first = useSet(nn);
        const QStringList steps = textfile::read(s.stepFilePath).lines;
        for (size_t q = 1; q < first.size(); ++q) {
            SCOPED_TRACE(testing::Message() << "set " << nn << " question " << q);
            const int stepCount = first[q] - first[q - 1];
            s.currentQuestion = int16_t(q);
            FrmMain::get()->hide();
            s.currentStep = 3;
            s.savedStep[q - 1] = 3;
            s.panelMode = PanelMode::practice;
            reloads = panelShown = 0;
            start();
            EXPECT_EQ(s.panelMode, PanelMode::guided);
            const int highest = playToEnd(played == 0 ? QStringLiteral("player-first-step.png") : QString());
            ASSERT_GT(highest, 0) << "the player did not end";
            EXPECT_EQ(highest, stepCount) << "every step is played";
            EXPECT_EQ(s.currentStepLine, steps.value(first[q] - 2)) << "ends on the question's last step";
            EXPECT_TRUE(s.currentStepLine.mid(7, 4) == QLatin1String("9999"));
            EXPECT_FALSE(s.demoRunning);
            EXPECT_FALSE(FrmYanShi::isLoaded());
            EXPECT_TRUE(FrmMain::get()->isVisible()) << "the editor is shown again";
            EXPECT_EQ(reloads, 1);
            EXPECT_EQ(panelShown, 1);
            EXPECT_EQ(s.currentStep, 3) << "the candidate's progress is not touched";
            EXPECT_EQ(s.savedStep[q - 1], 3);
            EXPECT_EQ(demoState().demoStep, 1);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ++played;
        }
    }
    EXPECT_GT(played, 0);
    std::printf("%d questions played\n", played);
}

TEST_F(PlayerOnSampleBank, CancelGesturesEndThePlay)
{
    useSet(testsupport::questionSetsIn(s.dataPath).front());
    s.currentQuestion = 1;
    const struct {
        const char* name;
        std::function<void(FrmYanShi*)> gesture;
        bool cancels;
    } cases[] = {
        {"Esc", [](FrmYanShi* w) { QTest::keyClick(w, Qt::Key_Escape); }, true},
        {"Enter", [](FrmYanShi* w) { QTest::keyClick(w, Qt::Key_Return); }, true},
        {"Space", [](FrmYanShi* w) { QTest::keyClick(w, Qt::Key_Space); }, true},
        {"letter", [](FrmYanShi* w) { QTest::keyClick(w, Qt::Key_A); }, false},
        {"double click on the surface", [](FrmYanShi* w) { QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(5, 590)); }, true},
        {"double click on the caption box",
         [](FrmYanShi* w) {
             const SceneControl& c = w->engine().scene.ImgLogo;
             QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(int(c.left / 15) + 5, int(c.top / 15) + 5));
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrmYanShi* w = start();
        ASSERT_FALSE(w->engine().TimEnd().isEnabled());
        c.gesture(w);
        EXPECT_EQ(w->engine().TimEnd().isEnabled(), c.cancels);
        if (c.cancels) {
            for (int i = 0; i < 4; ++i)
                static_cast<ManualTimer&>(w->engine().TimEnd()).tick();
            EXPECT_FALSE(FrmYanShi::isLoaded());
            EXPECT_FALSE(s.demoRunning);
        } else {
            WindowInstance<FrmYanShi>::unload();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PlayerOnSampleBank, ClosedFromOutsideStillHandsBack)
{
    useSet(testsupport::questionSetsIn(s.dataPath).front());
    s.currentQuestion = 1;
    start();
    WindowInstance<FrmYanShi>::unload();
    EXPECT_FALSE(s.demoRunning);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(panelShown, 1);
}
