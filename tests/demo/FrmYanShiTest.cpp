// The player window on the sample bank: every question played from its first step to its last,
// then handed back (player closed, demoRunning cleared, editor shown, panel reload armed, panel
// shown); cancel gestures. Screenshots when TRAINER_SHOT_DIR names a folder.
#include "StepLineBuilder.h"
#include "TestSupport.h"
#include "VirtualClock.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "demo/DemoDetail.h"
#include "demo/DemoMotion.h"
#include "demo/FrmYanShi.h"
#include "editor/FrmMain.h"
#include "editor/SceneView.h"
#include "formats/QuestionLine.h"
#include "formats/QuestionSetNames.h"
#include "formats/StepText.h"
#include "formats/TabLayout.h"
#include "formats/TextFile.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPainter>
#include <QWindow>
#include <QKeyEvent>
#include <QTest>
#include <numeric>
#include <gtest/gtest.h>

namespace {

// Shared fixture for the player tests. SetUp points the session at the sample program and data
// folders and routes the panel hooks into the two counters. TearDown unloads the player and the
// editor, flushes deferred deletes and clears the hooks, so each test starts with no window left
// over.
class PlayerOnSampleBank : public testing::Test {
protected:
    SessionState& s = sessionState();
    VirtualClock clock; // outlives every player: TearDown deletes them
    // Bumped by the armPanelReload hook and checked against 1 after a hand-back. Tests that hand
    // back more than once set it back to zero first.
    int reloads = 0;
    // Bumped by the showPanel hook. It is reset and checked the same way as reloads.
    int panelShown = 0;

    void SetUp() override
    {
        // Clears the session and demo state before any path is set, so the sample folders and the
        // 1.0 scale written below are not wiped.
        resetSessionState();
        resetDemoState();
        s.programFolder = testsupport::sampleProgramFolder();
        s.dataPath = testsupport::sampleDataPath();
        s.scaleX = s.scaleY = 1.0;
        // The default timers fire only when a test calls tick(), whatever their interval. Tests
        // that need real intervals swap in clock.factory() instead.
        FrmYanShi::setTimerFactory([](int) { return std::make_unique<ManualTimer>(); });
        demoHooks() = DemoHooks{};
        // The task text is padded with spaces on both sides. Tests that need a particular caption
        // replace this hook.
        demoHooks().taskText = [] { return QStringLiteral("  在当前网页中插入一个表格。  "); };
        demoHooks().armPanelReload = [this] { ++reloads; };
        demoHooks().showPanel = [this] { ++panelShown; };
    }
    void TearDown() override
    {
        // Unloads the player only when one is loaded. A test may already have closed it or handed
        // it back.
        if (FrmYanShi::isLoaded())
            WindowInstance<FrmYanShi>::unload();
        FrmMain::unload();
        // Windows closed during the test are deleted later through deleteLater. Flushing
        // DeferredDelete here destroys them before the timer factory and the hooks are reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // An empty factory drops the test's timer source, whether that is the manual timers or the
        // virtual clock.
        FrmYanShi::setTimerFactory({});
        demoHooks() = DemoHooks{};
        resetSessionState();
    }

    // Question set NN of the sample data folder as the session's set.
    std::vector<int16_t> useSet(int nn)
    {
        // Starts a unit-practice session. fileOffset then picks set NN as its offset from
        // unitPractice, and buildSessionPaths turns that into the question and step file paths
        // used below.
        beginSession(s, unitPractice, practice);
        s.fileOffset = int16_t(nn - unitPractice);
        buildSessionPaths(s);
        const std::vector<int16_t> first = questionset::readFirstStepLines(s.questionFilePath);
        // Zeroing the whole array first leaves every slot past the file's entries at 0.
        // findQuestion relies on that 0 to mark the end of the questions.
        s.firstStepLine = {};
        // Copies at most MaxQuestions entries. The returned vector is the full list, so callers
        // use its last entry as the line after the final question.
        for (size_t i = 0; i < first.size() && i < size_t(MaxQuestions); ++i)
            s.firstStepLine[i] = first[i];
        return first;
    }

    // The panel's hand-over: demoRunning set, the player shown.
    FrmYanShi* start()
    {
        // demoRunning is set before showPlayer, the same order the panel uses. The hand-back is
        // expected to clear it again.
        s.demoRunning = true;
        FrmYanShi::showPlayer();
        return FrmYanShi::get();
    }

    // Ticks every running timer of the player, round after round, until it has closed.
    // Returns the highest step played, or -1 when it did not end.
    int playToEnd(const QString& shotName = {})
    {
        // Records the highest demoStep seen at the start of each round. A player that closes
        // between rounds therefore returns the step it had reached last.
        int highest = 0;
        for (int round = 0; round < 5000; ++round) {
            if (!FrmYanShi::isLoaded())
                return highest;
            DemoEngine& e = FrmYanShi::get()->engine();
            highest = std::max<int>(highest, demoState().demoStep);
            // Takes the optional screenshot at round 3, once the first timers have had a chance to
            // draw something.
            if (round == 3 && !shotName.isEmpty())
                shot(FrmYanShi::get(), shotName);
            bool any = false;
            // Ticks every timer once per round in a fixed order, starting with TimEnd. The loop
            // stops mid-round if a tick closed the player.
            for (EditorTimer* t : {&e.TimEnd(), &e.Timer2(), &e.Timer1(), &e.Timer3(), &e.Timer4(), &e.Timer5(),
                                   &e.TimerRM(), &e.TimerRS()}) {
                if (!FrmYanShi::isLoaded())
                    break;
                // tick() is written before `|| any` so short-circuiting never skips it. Every
                // timer is ticked even after one has already fired.
                any = static_cast<ManualTimer*>(t)->tick() || any;
            }
            // No timer fired while the player is still open, so nothing will ever end it. This
            // counts as a stall and returns -1, as does running past 5000 rounds.
            if (!any && FrmYanShi::isLoaded())
                return -1;
        }
        return -1;
    }

    void shot(QWidget* w, const QString& name)
    {
        // Screenshots are written only when TRAINER_SHOT_DIR is non-empty. The file goes into that
        // folder under the given name.
        const QByteArray dir = qgetenv("TRAINER_SHOT_DIR");
        if (!dir.isEmpty())
            w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name);
    }
};

} // namespace

namespace {

bool startsWith(const QString& code, const char* prefix) { return code.startsWith(QLatin1String(prefix)); }

// Converts a twip rectangle to pixels. The width and height go through pxX and pxY on their own
// rather than as the difference of converted corners.
QRect pixels(const QRectF& twips)
{
    return QRect(sceneview::pxX(twips.left()), sceneview::pxY(twips.top()), sceneview::pxX(twips.width()),
                 sceneview::pxY(twips.height()));
}

// The hint line lies clear of what the step shows: the menu and submenu the step opens, and,
// while a tabbed dialog waits for its tab to be chosen, that tab (its prompt "请选择第N个选项卡"
// and then the step's hint stand in the same place). Names each place where it does not.
QStringList hintProblems(DemoEngine& e)
{
    QStringList out;
    const DemoScene& sc = e.scene;
    // A hidden hint, or one with no caption, covers nothing, so no problems are reported.
    if (!sc.LHelp.visible || sc.LHelp.caption.isEmpty())
        return out;
    const QFont font = demo::detail::hintFont();
    // Uses the rectangle the label is actually drawn in with the hint font, not the label's stored
    // bounds.
    const QRect hint = demo::detail::drawnLabelRect(sc.LHelp, font);
    // The menu and the submenu are each tested on their own. A hint over both of them is named
    // twice.
    for (const DemoMenu* m : {&sc.menu, &sc.submenu})
        if (m->visible && hint.intersects(pixels(m->body)))
            out << QStringLiteral("the hint \"%1\" covers the open menu's rows").arg(sc.LHelp.caption);
    const StepLine l = e.line();
    // A tabbed dialog is waiting for its tab only when column 125 is "X" and columns 127 and 128
    // differ. Column 128 supplies the N of the prompt, and column 129 gives the index of the
    // dialog image.
    if (l.columnsText(125, 125) == QLatin1String("X") && l.columnsText(127, 127) != l.columnsText(128, 128)) {
        // The prompt is drawn in the hint's place with its own caption. It is modelled as a copy
        // of LHelp so its drawn rectangle can be measured with the same font.
        SceneControl prompt = sc.LHelp;
        prompt.caption = QStringLiteral("请选择第%1个选项卡").arg(l.columnsText(128, 128));
        const SceneControl* dialog = sc.image(l.columnsText(129, 129).toInt());
        const std::optional<TabSpec> pendingTab = l.tabSpec();
        const std::optional<QString> layoutText = pendingTab ? TabLayout::textOf(pendingTab->key) : std::nullopt;
        // Without the dialog image or a known tab layout the tab's position cannot be worked out,
        // so the tab check is skipped.
        if (dialog && layoutText) {
            const TabLayout layout(*layoutText);
            // The tab's rectangle is built in twips from the dialog's origin plus the layout's
            // edge and strip offsets for the target tab, then converted to pixels.
            const QRect tab = pixels(QRectF(dialog->left + layout.leftEdge(pendingTab->targetTab), dialog->top + layout.stripTop(),
                                            layout.tabWidth(pendingTab->targetTab), layout.tabHeight()));
            // Tests both the hint and the prompt against the tab. The break reports the overlap
            // only once, even when both cover it.
            for (const QRect& r : {hint, demo::detail::drawnLabelRect(prompt, font)})
                if (r.intersects(tab)) {
                    out << QStringLiteral("the hint covers the tab to be chosen");
                    break;
                }
        }
    }
    return out;
}

// What a step must have shown when the player leaves it: a timed step nothing, a key step its
// one-second pause, every other step the pointer arrived at its target and the step's action
// (click marker at the pointer and blinking, the whole text typed, the picture dragged to its
// drop point, the row of the drawn menu reached).
void expectStepShown(DemoEngine& e, int64_t shownFor)
{
    const DemoState& d = demoState();
    const DemoScene& sc = e.scene;
    const QString code = e.line().codeText();
    // An empty code gives a null QChar, so none of the first-character cases below match it.
    const QChar first = code.isEmpty() ? QChar() : code.at(0);
    SCOPED_TRACE(testing::Message() << "step " << d.demoStep << " code " << qPrintable(code));
    // Timed steps return before the hint check as well as before the pointer checks.
    if (code == QLatin1String("8888"))
        return; // a timed step goes on at once
    EXPECT_EQ(hintProblems(e), QStringList());
    if (first == QLatin1Char('6')) {
        // shownFor is measured on the virtual clock, from the previous step's leave, or from the
        // start, to this one.
        EXPECT_GE(shownFor, 1000) << "a key step pauses one second";
        EXPECT_FALSE(e.Timer2().isEnabled()) << "with the pointer at rest";
        return;
    }
    // arrived() compares the pointer with the target within the step length, so a pointer that
    // stops one step short still passes.
    EXPECT_TRUE(demo::arrived(d.pointerX, d.pointerY, d.targetX, d.targetY, d.stepLength))
        << "the pointer is at its target: (" << d.pointerX << ", " << d.pointerY << ") for (" << d.targetX << ", "
        << d.targetY << ")";
    if (startsWith(code, "800")) {
        // For "800" steps the dragged picture's centre must be within 1 of the pointer on each
        // axis. The click-marker checks are then skipped.
        EXPECT_NEAR(sc.Image5.left + sc.Image5.width / 2, d.pointerX, 1) << "the picture is carried to the drop point";
        EXPECT_NEAR(sc.Image5.top + sc.Image5.height / 2, d.pointerY, 1);
        return;
    }
    // The marker's top-left is expected exactly 180 below the pointer's coordinates on each axis.
    EXPECT_EQ(sc.Shape5.left, d.pointerX - 180) << "the click marker is at the pointer";
    EXPECT_EQ(sc.Shape5.top, d.pointerY - 180);
    // Every "002" code except 0026 counts as typing. That exempts it from the blink check and the
    // hot-spot check below.
    const bool typing = startsWith(code, "002") && code != QLatin1String("0026");
    // The text check covers the "002" codes except 0023. 0021 types into Text2 and the rest into
    // Text1, so 0026 is checked here even though it is not typing.
    if (startsWith(code, "002") && code != QLatin1String("0023")) {
        const SceneTextBox& box = code == QLatin1String("0021") ? sc.Text2 : sc.Text1;
        EXPECT_EQ(box.caption, d.typedText) << "the whole text is typed";
    }
    if (!typing) {
        EXPECT_TRUE(e.Timer5().isEnabled()) << "the click marker blinks";
    }
    // Codes starting with 3, 4, 5, A, B, C or D choose a menu row. Their target must lie inside
    // the body of a visible menu or submenu.
    if (QStringLiteral("345ABCD").contains(first)) {
        const QPointF t(d.targetX, d.targetY);
        EXPECT_TRUE((sc.menu.visible && sc.menu.body.contains(t)) || (sc.submenu.visible && sc.submenu.body.contains(t)))
            << "the chosen row lies in the drawn menu";
    } else if (!typing && (code == QLatin1String("0001") || code == QLatin1String("0002") || code == QLatin1String("0003")
                           || code == QLatin1String("0026") || startsWith(code, "004") || startsWith(code, "005")
                           || first == QLatin1Char('9') || first == QLatin1Char('T'))) {
        EXPECT_EQ(QPoint(d.targetX, d.targetY), demo::centre(sc.Label1)) << "the click is on the hot spot";
    }
    if (startsWith(code, "004") || startsWith(code, "005")) {
        EXPECT_TRUE(d.secondLeg) << "the drag ends on its second leg";
    }
}

} // namespace

TEST_F(PlayerOnSampleBank, PlaysEveryStepOfEveryQuestionInFullAndHandsBack)
{
    // Real timer intervals on a virtual clock: a timer that fired too early or too late, a
    // step left before its action or a step skipped shows here.
    FrmYanShi::setTimerFactory(clock.factory());
    ASSERT_FALSE(s.dataPath.isEmpty());
    const std::vector<int> sets = testsupport::questionSetsIn(s.dataPath);
    ASSERT_FALSE(sets.empty());
    int played = 0;
    for (int nn : sets) {
        const std::vector<int16_t> first = useSet(nn);
        const QStringList steps = textfile::read(s.stepFilePath).lines;
        // Question q runs from line first[q-1] up to first[q]-1, so the last entry of first only
        // closes the final question. For example, entries 1 and 6 give question 1 five lines,
        // stepCount 5.
        for (size_t q = 1; q < first.size(); ++q) {
            SCOPED_TRACE(testing::Message() << "set " << nn << " question " << q);
            const int stepCount = first[q] - first[q - 1];
            s.currentQuestion = int16_t(q);
            // The editor is hidden before play so the later check shows the hand-back made it
            // visible again.
            FrmMain::get()->hide();
            // Step 3 is written to the current step and the saved step so the checks after play
            // can show the demo left the candidate's progress alone.
            s.currentStep = 3;
            s.savedStep[q - 1] = 3;
            beginSession(s, s.sessionMode, practice);
            reloads = panelShown = 0;
            s.demoRunning = true;
            FrmYanShi* w = FrmYanShi::get();
            std::vector<int> left;
            int64_t shownSince = clock.now();
            // Captures left and shownSince by reference. Each leave is recorded, checked against
            // its shown time, and restarts the timing for the next step.
            w->engine().onStepLeft = [&, w] {
                left.push_back(demoState().demoStep);
                expectStepShown(w->engine(), clock.now() - shownSince);
                shownSince = clock.now();
            };
            w->Form_Load();
            FrmYanShi::showPlayer();
            EXPECT_TRUE(s.guidesShown);
            if (played == 0)
                shot(w, QStringLiteral("player-first-step.png"));
            // Advances the virtual clock until the player closes, the clock reports nothing
            // further to run, or 20000 steps have passed.
            for (int i = 0; i < 20000 && FrmYanShi::isLoaded() && clock.step(); ++i) {
            }
            ASSERT_FALSE(FrmYanShi::isLoaded()) << "the player did not end";
            // onStepLeft fires for steps 1 to stepCount-1 only. The last line, the 9999 step, ends
            // the play instead of being left. With stepCount 5 the expected list is 1, 2, 3, 4.
            std::vector<int> inOrder(size_t(std::max(0, stepCount - 1)));
            std::iota(inOrder.begin(), inOrder.end(), 1);
            EXPECT_EQ(left, inOrder) << "every step is played once, in order, up to the last";
            EXPECT_EQ(s.currentStepLine, steps.value(first[q] - 2)) << "ends on the question's last step";
            EXPECT_TRUE(s.currentStepLine.mid(7, 4) == QLatin1String("9999"));
            EXPECT_FALSE(s.demoRunning);
            EXPECT_TRUE(FrmMain::get()->isVisible()) << "the editor is shown again";
            EXPECT_EQ(reloads, 1);
            EXPECT_EQ(panelShown, 1);
            EXPECT_EQ(s.currentStep, 3) << "the candidate's progress is not touched";
            EXPECT_EQ(s.savedStep[q - 1], 3);
            // The hand-back returns demoStep to 1.
            EXPECT_EQ(demoState().demoStep, 1);
            // Deletes the closed player before the next question asks FrmYanShi::get() for a
            // window.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ++played;
        }
    }
    EXPECT_GT(played, 0);
    std::printf("%d questions played\n", played);
}

// The check of the walk above on a small fixture: the sample bank's unit 1 with two hints put
// where they cover what the step shows, over the 文件 menu of question 2's first step and over
// the tab that question 4's tab step waits for. The check names exactly those two steps.
TEST_F(PlayerOnSampleBank, TheHintCheckNamesAHintOverTheOpenMenuOrOverTheTabToChoose)
{
    FrmYanShi::setTimerFactory(clock.factory());
    testsupport::TempFolder dir;
    // Works on a copy of the sample program, so rewriting the step file leaves the shared bank
    // unchanged.
    s.programFolder = testsupport::copySampleProgram(dir);
    ASSERT_FALSE(s.programFolder.isEmpty());
    s.dataPath = s.programFolder + QStringLiteral("/wydata/");
    const std::vector<int16_t> first = useSet(20);
    QStringList steps = textfile::read(s.stepFilePath).lines;
    ASSERT_GE(first.size(), size_t(5));
    // Returns a reference into steps. Question q's step n is line first[q-1]+n-1, stored at index
    // first[q-1]+n-2, and assigning to the result edits the list.
    auto stepLine = [&](int question, int step) -> QString& { return steps[first[size_t(question - 1)] - 1 + step - 1]; };
    // The fixture's preconditions: question 2 starts on a menu step (A141), and question 4's third
    // step is a tab step (column 125 is "X").
    ASSERT_EQ(stepLine(2, 1).mid(7, 4), QStringLiteral("A141"));
    ASSERT_EQ(stepLine(4, 3).mid(124, 1), QStringLiteral("X"));
    // Writes ten digits at column 112 to move the hint. The two five-digit values 00150 and 00825
    // give 10 and 55 at 15 twips per pixel.
    stepLine(2, 1) = testsupport::StepLineBuilder(stepLine(2, 1)).at(112, QStringLiteral("0015000825")); // 10, 55
    // The same write for question 4's tab step: 2250 and 1770 twips give 150 and 118.
    stepLine(4, 3) = testsupport::StepLineBuilder(stepLine(4, 3)).at(112, QStringLiteral("0225001770")); // 150, 118
    textfile::write(s.stepFilePath, steps);

    QStringList named;
    for (int q : {1, 2, 3, 4}) {
        s.currentQuestion = int16_t(q);
        s.demoRunning = true;
        FrmYanShi* w = FrmYanShi::get();
        // Checks the hint each time a step is left and names every problem with its question and
        // step. The final expectation requires exactly the two planted overlaps and nothing else.
        w->engine().onStepLeft = [&, w, q] {
            for (const QString& problem : hintProblems(w->engine()))
                named << QStringLiteral("question %1 step %2: %3").arg(q).arg(demoState().demoStep).arg(problem);
        };
        w->Form_Load();
        FrmYanShi::showPlayer();
        for (int i = 0; i < 20000 && FrmYanShi::isLoaded() && clock.step(); ++i) {
        }
        ASSERT_FALSE(FrmYanShi::isLoaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(named, QStringList({QStringLiteral("question 2 step 1: the hint \"单击“文件”菜单中的“管理站点”命令\" covers the "
                                                 "open menu's rows"),
                                  QStringLiteral("question 4 step 3: the hint covers the tab to be chosen")}));
}

TEST_F(PlayerOnSampleBank, CancelGesturesEndThePlay)
{
    useSet(testsupport::questionSetsIn(s.dataPath).front());
    s.currentQuestion = 1;
    // Each case gives a gesture and whether it must start the closing timer TimEnd.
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
        // A freshly started player has not begun closing.
        ASSERT_FALSE(w->engine().TimEnd().isEnabled());
        c.gesture(w);
        EXPECT_EQ(w->engine().TimEnd().isEnabled(), c.cancels);
        if (c.cancels) {
            // Four ticks of TimEnd are enough to finish the close and the hand-back.
            for (int i = 0; i < 4; ++i)
                static_cast<ManualTimer&>(w->engine().TimEnd()).tick();
            EXPECT_FALSE(FrmYanShi::isLoaded());
            EXPECT_FALSE(s.demoRunning);
        } else {
            // Gestures that do not cancel leave the player open. It is unloaded by hand so the
            // next case gets a new one.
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
    // Unloading directly, without the end timer, must still run the whole hand-back exactly once.
    WindowInstance<FrmYanShi>::unload();
    EXPECT_FALSE(s.demoRunning);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(panelShown, 1);
}

// --- Closing from outside, drawing, double clicks ----------------------------------------

namespace {

// Sum of how much darker than `background` the pixels of `r` are: the ink of drawn text.
double inkIn(const QImage& img, const QRect& r, QRgb background)
{
    double ink = 0;
    const int bg = qGray(background);
    // The loops are clamped to the image's bounds, so a rectangle reaching past the edge counts
    // only the pixels that exist.
    for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x)
            ink += std::max(0, bg - qGray(img.pixel(x, y)));
    return ink;
}

} // namespace

TEST_F(PlayerOnSampleBank, ClosedByTheWindowSystemEndsUnloadsAndTheNextDemonstrationStartsAfresh)
{
    const std::vector<int16_t> first = useSet(testsupport::questionSetsIn(s.dataPath).front());
    const QStringList steps = textfile::read(s.stepFilePath).lines;
    ASSERT_GE(first.size(), 3u);
    // The first line of question 2 is line first[1], stored at index first[1]-1.
    const QString nextFirstLine = steps.value(first[1] - 1);
    // A timed first step would leave no movement timer running, and the "and played" check at the
    // end relies on one.
    ASSERT_NE(nextFirstLine.mid(7, 4), QStringLiteral("8888"));
    const struct {
        const char* name;
        std::function<void(FrmYanShi*)> close;
    } cases[] = {
        {"the window's close", [](FrmYanShi* w) { w->close(); }},
        {"a close event from the window system",
         [](FrmYanShi* w) {
             // Sends the close event to the QWindow rather than to the widget, the path a close
             // from the window system takes.
             QCloseEvent event;
             QCoreApplication::sendEvent(w->windowHandle(), &event);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.currentQuestion = 1;
        reloads = panelShown = 0;
        FrmMain::get()->hide();
        FrmYanShi* w = start();
        // Three ticks put the pointer partway along its first move, so the close arrives in the
        // middle of a step.
        for (int i = 0; i < 3; ++i)
            static_cast<ManualTimer&>(w->engine().Timer2()).tick(); // mid-way to the first target
        c.close(w);
        EXPECT_FALSE(FrmYanShi::isLoaded()) << "the player is unloaded";
        EXPECT_FALSE(s.demoRunning);
        EXPECT_EQ(demoState().demoStep, 1);
        EXPECT_TRUE(FrmMain::get()->isVisible()) << "the editor is shown again";
        EXPECT_EQ(reloads, 1);
        EXPECT_EQ(panelShown, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // After the close, a new demonstration of question 2 must lay out its own step 1 rather
        // than resume the closed one.
        s.currentQuestion = 2;
        FrmYanShi* next = start();
        EXPECT_EQ(demoState().demoStep, 1);
        EXPECT_EQ(s.currentStepLine, nextFirstLine) << "step 1 of the new question is laid out";
        EXPECT_TRUE(next->isVisible());
        EXPECT_TRUE(next->engine().Timer2().isEnabled() || next->engine().Timer4().isEnabled()) << "and played";
        EXPECT_FALSE(next->engine().TimEnd().isEnabled());
        WindowInstance<FrmYanShi>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        s.demoRunning = false;
    }
}

namespace {

// The first question of the sample bank whose step line passes `wanted`, as (set, question).
std::pair<int, int> findQuestion(const std::function<void(int)>& useSet, const std::function<bool(const QString&)>& wanted)
{
    const SessionState& s = sessionState();
    for (int nn : testsupport::questionSetsIn(s.dataPath)) {
        useSet(nn);
        const QStringList steps = textfile::read(s.stepFilePath).lines;
        // Walks the questions until an empty slot. A question's lines end before the next
        // question's first line, or after the file's last line when there is no next question.
        for (int q = 1; q < MaxQuestions && s.firstStepLine[size_t(q - 1)] > 0; ++q) {
            const int end = s.firstStepLine[size_t(q)] > 0 ? s.firstStepLine[size_t(q)] : int(steps.size()) + 1;
            for (int n = s.firstStepLine[size_t(q - 1)]; n < end; ++n)
                if (wanted(steps.value(n - 1)))
                    return {nn, q};
        }
    }
    // {0, 0} means no step line matched. Callers assert that q is above 0.
    return {0, 0};
}

} // namespace

TEST_F(PlayerOnSampleBank, AnOpenDropDownsTitleShowsOnItsHighlightBox)
{
    const auto [nn, q] = findQuestion([this](int n) { useSet(n); }, [](const QString& l) {
        // Wants a menu step (column 8 is "A") whose columns 130 to 134 are not all zeros.
        return l.mid(7, 1) == QLatin1String("A") && l.mid(129, 5) != QLatin1String("00000");
    });
    ASSERT_GT(q, 0);
    useSet(nn);
    s.currentQuestion = int16_t(q);
    FrmYanShi* w = start();
    DemoEngine& e = w->engine();
    // Ticks only the movement and marker timers, never TimEnd, until a drop-down opens, for at
    // most 2000 rounds.
    for (int i = 0; i < 2000 && FrmYanShi::isLoaded() && !e.scene.menu.visible; ++i)
        for (EditorTimer* t : {&e.Timer2(), &e.Timer1(), &e.Timer3(), &e.Timer4(), &e.Timer5()})
            static_cast<ManualTimer*>(t)->tick();
    ASSERT_TRUE(e.scene.menu.visible) << "a drop-down opens";
    // The code's second character is the 1-based number of the open title. It picks LMBack[n-1]
    // and LMenu[n-1].
    const int n = e.line().codeText().at(1).digitValue();
    const SceneControl& box = e.scene.LMBack[size_t(n - 1)];
    ASSERT_TRUE(box.visible);
    const QImage img = w->grab().toImage();
    const QRect r = sceneview::rectPx(box);
    int text = 0;
    // Counts pixels in the highlight box that differ from the highlight colour. More than 20 of
    // them means a caption is drawn over the box.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            text += QColor(img.pixel(x, y)) != sceneview::highlightColour();
    EXPECT_GT(text, 20) << "the title's caption is drawn over its highlight box";
    shot(w, QStringLiteral("player-drop-down.png"));

    // Double clicks on the drawn menu, its title's box and the title do nothing.
    for (const QPoint p : {QPoint(int(e.scene.menu.body.center().x() / 15), int(e.scene.menu.body.center().y() / 15)),
                           r.center() + QPoint(r.width() / 2 - 2, 0), sceneview::rectPx(e.scene.LMenu[size_t(n - 1)]).center()}) {
        QTest::mouseDClick(w, Qt::LeftButton, {}, p);
        EXPECT_FALSE(e.TimEnd().isEnabled()) << p.x() << ", " << p.y();
    }
}

TEST_F(PlayerOnSampleBank, ADoubleClickOnATabHotSpotDoesNothing)
{
    useSet(testsupport::questionSetsIn(s.dataPath).front());
    s.currentQuestion = 1;
    FrmYanShi* w = start();
    SceneControl& tab = w->engine().scene.LblXXK[2];
    // The rectangle is 300, 500 pixels at 60 by 20 in twips. The click at 330, 510 lands in its
    // middle.
    tab.setRect(QRectF(300 * 15, 500 * 15, 60 * 15, 20 * 15)); // a caption-less label: not drawn
    QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(330, 510));
    EXPECT_FALSE(w->engine().TimEnd().isEnabled());
    // The same point the surface case cancels with in CancelGesturesEndThePlay.
    QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(5, 590));
    EXPECT_TRUE(w->engine().TimEnd().isEnabled()) << "beside it the picture still cancels";
}

TEST_F(PlayerOnSampleBank, ANonMenuStepWithTheMenuBarShowsTheInitialTitles)
{
    // The Ctrl+S question (a key step after a timed one), on a copy of the bank whose key step
    // shows the menu bar at its usual origin: the sample bank itself keeps the menu bar to the
    // menu-bar steps.
    testsupport::TempFolder dir;
    s.programFolder = testsupport::copySampleProgram(dir);
    ASSERT_FALSE(s.programFolder.isEmpty());
    s.dataPath = s.programFolder + QStringLiteral("/wydata/");
    const auto isKeyStep = [](const QString& l) { return l.mid(7, 1) == QLatin1String("6"); };
    const auto [nn, q] = findQuestion([this](int n) { useSet(n); }, isKeyStep);
    ASSERT_GT(q, 0);
    useSet(nn);
    QStringList steps = textfile::read(s.stepFilePath).lines;
    // Rewrites every key step of the chosen question with ten digits at column 125.
    for (int n = s.firstStepLine[size_t(q - 1)]; n < s.firstStepLine[size_t(q)]; ++n)
        if (isKeyStep(steps[n - 1]))
            steps[n - 1] = testsupport::StepLineBuilder(steps[n - 1]).at(125, QStringLiteral("0015000435")).str();
    textfile::write(s.stepFilePath, steps);
    s.currentQuestion = int16_t(q);
    FrmYanShi* w = start();
    DemoEngine& e = w->engine();
    ASSERT_EQ(e.line().codeText().at(0), QLatin1Char('6'));
    ASSERT_TRUE(e.menuBarShown);
    const QImage shown = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shot(w, QStringLiteral("player-menu-bar.png"));
    // Hiding every title gives the bare background. The expected picture adds the initial titles
    // back with the player's menu font, pen and flags.
    for (SceneControl& t : e.scene.LMenu)
        t.visible = false;
    const QImage bare = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage expected = bare;
    // Eleven titles: six named ones, then 工具(&T) for the remaining five slots.
    const char* initial[] = {"文件(&F)", "编辑(&E)", "查看(&V)", "收藏(&A)", "工具(&T)", "帮助(&H)",
                             "工具(&T)", "工具(&T)", "工具(&T)", "工具(&T)", "工具(&T)"};
    {
        QPainter p(&expected);
        p.setFont(demo::detail::menuFont());
        p.setPen(sceneview::buttonTextColour());
        for (int i = 0; i < 11; ++i)
            p.drawText(sceneview::rectPx(e.scene.LMenu[size_t(i)]),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, QString::fromUtf8(initial[i]));
    }
    for (int i = 0; i < 11; ++i) {
        const QRect r = sceneview::rectPx(e.scene.LMenu[size_t(i)]);
        // Each title's rectangle must differ from the bare background and match the expected
        // picture pixel for pixel.
        EXPECT_NE(shown.copy(r), bare.copy(r)) << "title " << i << " is drawn";
        EXPECT_EQ(shown.copy(r), expected.copy(r)) << "title " << i << " reads " << initial[i];
    }
}

TEST_F(PlayerOnSampleBank, TheCaptionBoxShowsTheWholeTaskText)
{
    // The find-and-replace task and the longest task of the sample bank within the box's reach
    // (the box grows one line for every fourteen characters and would pass the window's bottom
    // from 98 on).
    QStringList tasks(QString{});
    for (int nn : testsupport::questionSetsIn(s.dataPath)) {
        useSet(nn);
        for (const QString& l : textfile::read(s.questionFilePath).lines) {
            const QString t = QuestionLine(l).taskText().trimmed();
            if (t.contains(QStringLiteral("查找和替换")))
                tasks << t;
            // Keeps the longest task under 98 characters without a line break.
            if (t.size() > tasks[0].size() && t.size() < 98 && !t.contains(QLatin1Char('\n')))
                tasks[0] = t;
        }
    }
    // Exactly one find-and-replace task must exist, next to the longest task in slot 0.
    ASSERT_EQ(tasks.size(), 2);
    ASSERT_GE(tasks[0].size(), 60);
    useSet(testsupport::questionSetsIn(s.dataPath).front());
    s.currentQuestion = 1;
    for (const QString& task : tasks) {
        SCOPED_TRACE(qPrintable(task));
        demoHooks().taskText = [task] { return task; };
        FrmYanShi* w = start();
        const QRect r = sceneview::rectPx(w->engine().scene.ImgLogo);
        // The box takes size/14+1 lines of 180 twips plus 15, converted to pixels. A 60-character
        // task gives 5 lines, 915 twips, 61 pixels.
        EXPECT_EQ(r.height(), ((task.size() / 14 + 1) * 180 + 15) / 15);
        const QImage img = w->grab().toImage();
        // All the text's ink, drawn on one unbroken line of the same type.
        QImage line(QSize(int(task.size()) * 24 + 20, 40), QImage::Format_RGB32);
        line.fill(QColor(0xFF, 0xFF, 0xC0));
        {
            QPainter p(&line);
            QFont f(QStringLiteral("宋体"));
            f.setPixelSize(12);
            p.setFont(f);
            p.setPen(sceneview::buttonTextColour());
            p.drawText(QRect(0, 0, line.width(), line.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, task);
        }
        const double whole = inkIn(line, line.rect(), qRgb(0xFF, 0xFF, 0xC0));
        const double shown = inkIn(img, r, qRgb(0xFF, 0xFF, 0xC0));
        // The ink must be within 10% of the reference either way, so missing characters or extra
        // drawing both fail.
        EXPECT_GT(shown, 0.9 * whole) << "every character is shown";
        EXPECT_LT(shown, 1.1 * whole);
        shot(w, QStringLiteral("player-caption-box-%1.png").arg(task.size()));
        WindowInstance<FrmYanShi>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A caption shows every character of its text: the "_" of "_blank" lies in the type's descent,
// below its line's 180 twips, and is drawn all the same.
TEST_F(PlayerOnSampleBank, TheCaptionBoxDrawsTheUnderscore)
{
    useSet(testsupport::questionSetsIn(s.dataPath).front());
    s.currentQuestion = 1;
    double ink[2] = {};
    for (int i : {0, 1}) {
        // The same caption with and without the underscore at its end: only the underscore's ink
        // differs.
        const QString task = i == 0 ? QStringLiteral("目标_") : QStringLiteral("目标");
        demoHooks().taskText = [task] { return task; };
        FrmYanShi* w = start();
        const QRect r = sceneview::rectPx(w->engine().scene.ImgLogo);
        // Extends the box by 4 pixels at the bottom so ink in the descent below the last line is
        // counted.
        ink[i] = inkIn(w->grab().toImage(), r.adjusted(0, 0, 0, 4), qRgb(0xFF, 0xFF, 0xC0));
        WindowInstance<FrmYanShi>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The two captions differ only by the underscore, so their ink difference is the underscore's.
    EXPECT_GT(ink[0] - ink[1], 500) << "the underscore is drawn";
}
