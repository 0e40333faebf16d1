// Questions walked through the judges: each step is completed by the action its code asks
// for, performed as the window would forward it, and every action completes exactly one step.
// A small bank holds every kind of step; the sample bank is walked too when it has questions.

#include "EngineFixture.h"

#include "editor/EditorJudges.h"
#include "editor/KeyNumbers.h"
#include "formats/DigitPacked.h"
#include "formats/StepText.h"
#include "formats/TextFile.h"

namespace {

// Chooses the entry named by the code it is told.
class ChoosingPresenter : public MenuPresenter {
public:
    // The entry to choose at the next opening. popup hands it over once and clears it, so a menu
    // opened without a choose call gets no choice.
    std::optional<MenuChoice> next;
    std::optional<MenuChoice> popup(const MenuModel& menu, const std::optional<QPointF>&) override
    {
        // Choosing an entry the menu does not show is reported, since the window could not pick
        // it.
        if (next && !menu.entry(next->group, next->element).visible)
            ADD_FAILURE() << "the menu shows no entry " << next->group << "." << next->element;
        return std::exchange(next, std::nullopt);
    }
};

// A menu caption file whose every block shows all cascades and rows with ten entries.
QStringList fullMenuFile()
{
    const QString ten = QStringLiteral("一|二|三|四|五|六|七|八|九|十");
    QStringList lines;
    for (int block = 0; block < 55; ++block) {
        lines << QStringLiteral("block %1").arg(block + 1);
        for (int n = 2; n <= 15; ++n)
            lines << ((n == 2 || n == 5 || n == 8 || n == 11 || n == 13) ? QStringLiteral("级联(&C)") : ten);
    }
    return lines;
}


class JudgeWalk : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The judges are built over the fixture's engine, and the presenter is set before any step
        // opens a menu.
        judges = std::make_unique<EditorJudges>(*engine);
        judges->setMenuPresenter(&presenter);
    }
    void TearDown() override
    {
        // Released before the base tear-down because the judges hold the engine they were built
        // on.
        judges.reset();
        EngineTest::TearDown();
    }

    // Centres in twips, the units the scene controls keep.
    static double centreX(const SceneControl& c) { return c.left + c.width / 2; }
    static double centreY(const SceneControl& c) { return c.top + c.height / 2; }

    // Looks a reference up in the session's step text file.
    QString text(const QString& ref) { return steptext::lookup(s().stepTextFilePath, ref); }

    // A menu entry named by a code: through the title of its menu, or a right press.
    void choose(int32_t code, bool byTitle)
    {
        // Set before the menu opens so that the presenter answers it with the code's group and
        // entry digits.
        presenter.next = MenuChoice{actioncode::itemGroupDigit(code), actioncode::entryDigit(code)};
        if (byTitle) {
            // Menu digits count from 1 and title indexes from 0. The move over the title comes
            // before its click, as the window would forward them.
            judges->menuTitleMouseMove(actioncode::menuDigit(code) - 1);
            judges->menuTitleClick(actioncode::menuDigit(code) - 1);
        } else {
            judges->label1MouseDown(2, 0);
            judges->label1MouseUp(2, 0);
        }
    }

    // Performs the action the current step asks for.
    void perform()
    {
        const StepLine line(s().currentStepLine);
        const ActionCode code = line.code();
        EditorScene& sc = scene();
        // A step whose hot spot is hidden behind a tab first brings it into view by clicking that
        // tab, unless the menu bar is shown.
        if (!sc.Label1.visible && line.tabSpec() && !engine->menuBarShown)
            engine->LblXXK_Click(engine->targetTab);
        // Label4's centre in its own coordinates, half its width and height, is where presses on
        // the second spot land.
        const double l4x = centreX(sc.Label4) - sc.Label4.left;
        const double l4y = centreY(sc.Label4) - sc.Label4.top;
        // A key spec on the line takes precedence over the code. Otherwise the chain picks the
        // first kind the code matches, so the order of the branches matters.
        if (const std::optional<KeySpec> key = line.keySpec()) {
            judges->formKeyUp(keys::keyCodeOfNumber(key->keyNumber), key->shift);
        } else if (code.isDoubleClick()) {
            // Down, up, double click, up: a double click as the window would forward it to the
            // label.
            judges->label1MouseDown(1, 0);
            judges->label1MouseUp(1, 0);
            judges->label1DoubleClick(1, 0);
            judges->label1MouseUp(1, 0);
        } else if (code.isRightPress()) {
            judges->label1MouseDown(2, 4);
            judges->label1MouseUp(2, 4);
        } else if (code.isButtonPress()) {
            judges->label1MouseDown(code.pressButton(), code.pressShift());
            judges->label1MouseUp(code.pressButton(), code.pressShift());
        } else if (code.isContextMenu()) {
            choose(engine->expectedCode, false);
        } else if (code.isMenuBarChoice()) {
            choose(engine->expectedCode, true);
        } else if (code.isHover()) {
            judges->label1MouseMove(0, 0);
        } else if (code.isTypedIgnoringCase() || code.isTypedWithCase()) {
            // Typed steps are given the first alternative of the expected text. One kind also
            // wants Enter, and one wants the text upper-cased and then a click.
            judges->text1Changed(steptext::firstAlternative(text(line.expectedTextRef())));
        } else if (code.isRename()) {
            judges->text2Changed(text(line.expectedTextRef()));
        } else if (code.isTypedWithEnter()) {
            judges->text1Changed(steptext::firstAlternative(text(line.expectedTextRef())));
            judges->text1KeyUp(keys::Enter);
        } else if (code.isSelection()) {
            judges->text1MouseDown();
            // The selection reported is the hint text with surrounding spaces trimmed.
            judges->text1MouseUp(text(line.hintTextRef()).trimmed());
        } else if (code.isTypedThenClick()) {
            judges->text1Changed(steptext::firstAlternative(text(line.expectedTextRef())).toUpper());
            judges->label1MouseDown(1, 0);
            judges->label1MouseUp(1, 0);
        } else if (code.isMarkerDrag() || code.isPointerDrag()) {
            const int shift = code.dragShift();
            // The drag target is Label1's centre expressed in Label4's coordinates. The pointer
            // passes the halfway point first and is released on the target.
            const double dx = centreX(sc.Label1) - sc.Label4.left;
            const double dy = centreY(sc.Label1) - sc.Label4.top;
            judges->label4MouseDown(1, shift, l4x, l4y);
            judges->label4MouseMove(1, shift, (l4x + dx) / 2, (l4y + dy) / 2);
            judges->label4MouseMove(1, shift, dx, dy);
            judges->label4MouseUp(1, shift, dx, dy);
        } else if (code.isKey()) {
            judges->formKeyUp(keys::keyCodeOfNumber(code.keyNumber()), code.keyShift());
        } else if (code.isImageDrag()) {
            // The drop target is scaled by the session scale, and the move given is twice its
            // distance from Image5's current left and top.
            const double tx = engine->targetX * s().scaleX;
            const double ty = engine->targetY * s().scaleY;
            judges->image5MouseDown(1, 0);
            judges->image5MouseMove(1, 0, 2 * (tx - engine->image5Left), 2 * (ty - engine->image5Top));
            judges->image5MouseUp(1, 0);
        } else if (code.isTimed()) {
            // A timed step is advanced by ticking Timer3 directly rather than waiting for it.
            timer3().tick();
        } else if (line.hasAltCode() && actioncode::opensContextMenu(engine->altCode)) {
            choose(engine->altCode, false);
        } else if (line.plainClickCounts()) {
            judges->label1MouseDown(1, 0);
            judges->label1MouseUp(1, 0);
        } else if (line.secondSpotPressCounts() && line.hasSecondHotSpot()) {
            judges->label4MouseDown(1, 0, l4x, l4y);
            judges->label4MouseUp(1, 0, l4x, l4y);
        } else {
            ADD_FAILURE() << "no action completes " << line.codeText().toStdString();
        }
    }

    // Walks question q of the session from step 1; false when a step did not advance by one.
    bool walk(int q, int steps)
    {
        s().currentQuestion = int16_t(q);
        s().currentStep = 1;
        // Arming Timer2 and ticking it by hand lays out step 1 at once, before the first action.
        engine->armLayoutTimer();
        timer2().tick();
        // The guard caps the actions at the given count, so a question that never reaches its last
        // step ends the loop.
        for (int guard = 0; !StepLine(s().currentStepLine).code().isLastStep() && guard < steps; ++guard) {
            const int before = s().currentStep;
            const QString code = StepLine(s().currentStepLine).codeText();
            perform();
            // Each action must advance exactly one step. Advancing by more or by none ends the
            // walk with a failure naming the code.
            if (s().currentStep != before + 1) {
                ADD_FAILURE() << "question " << q << " step " << before << " (" << code.toStdString()
                              << ") went to step " << s().currentStep;
                return false;
            }
        }
        // Passes only when the last step is reached and the question's status is at least 4.
        return StepLine(s().currentStepLine).code().isLastStep() && s().questionStatus[size_t(q - 1)] >= 4;
    }

    std::unique_ptr<EditorJudges> judges;
    ChoosingPresenter presenter;
};

TEST_F(JudgeWalk, EveryKindOfStepByItsOwnAction)
{
    // The caption file goes into the temporary folder and the program folder points there, so
    // every menu choice finds a visible entry.
    dir.writeLines("sMenu.sys", fullMenuFile());
    s().programFolder = dir.path();
    const auto step = [] { return StepLineBuilder().background("888888").hotSpot(1000, 1000, 600, 300); };
    const QStringList kinds = {
        step().code("0001").str(),
        step().code("0002").str(),
        step().code("0001").str(), // a click right after a double click
        step().code("0003").str(),
        step().code("9102").str(),
        step().code("3215").str(),
        step().code("A215").str(),
        step().code("B917").at(125, "0012000060").str(),
        step().code("0001").at(86, "R4312").str(),
        step().code("0030").str(),
        step().code("0020").textBox(2000, 3000, 2400, 315).at(109, "001").str(),
        step().code("0025").textBox(2000, 3000, 2400, 315).at(109, "001").str(),
        step().code("0021").textBox(2000, 3000, 2400, 315).at(106, "002").at(109, "003").str(),
        step().code("0024").textBox(2000, 3000, 2400, 315).at(109, "002").str(),
        step().code("0023").textBox(2000, 3000, 2400, 315).at(106, "002").at(122, "004").str(),
        step().code("0026").textBox(2000, 3000, 2400, 315).at(109, "001").str(),
        step().code("0042").secondHotSpot(5000, 5000, 300, 300).str(),
        step().code("0051").at(101, "S0012").secondHotSpot(5000, 5000, 300, 300).str(),
        step().code("6265").str(),
        step().code("0001").at(86, "P0113").str(),
        step().code("8001").image(5, 5000, 4000, "711105").dragTarget(3000, 2000).str(),
        step().code("8009").image(5, 5000, 4000, "711105").dragTarget(6000, 3000).str(),
        step().code("8888").str(),
        step().code("C312").str(),
        step().code("0027").secondHotSpot(5000, 5000, 300, 300).str(),
        step().code("0002").image(2, 600, 900, "711300").at(125, "XE142").str(),
        lastStep(),
    };
    // The question goes into the bank with four step texts, which the typed, rename and selection
    // steps look up.
    bank({kinds}, {QStringLiteral("abc|xyz"), QStringLiteral("www.example.com"), QStringLiteral("网页"),
                   QStringLiteral("selected text")});
    // Statuses start cleared, so only this walk can raise question 1's.
    s().questionStatus = {};
    // The step count serves as the guard: every action advances one step, so the walk needs no
    // more.
    EXPECT_TRUE(walk(1, int(kinds.size())));
}

TEST_F(JudgeWalk, TheSampleBank)
{
    const QString dataPath = testsupport::sampleDataPath();
    const QString program = testsupport::sampleProgramFolder();
    if (dataPath.isEmpty() || !QFile::exists(program + "/sMenu.sys"))
        FAIL() << "the sample bank has no menu caption file";
    s().dataPath = dataPath;
    s().programFolder = program;
    FilePictureStore files;
    int walked = 0;
    // Sets 0 to 49 map to file offsets -20 to 29, and a set whose step or question file is missing
    // is skipped.
    for (int nn = 0; nn <= 49; ++nn) {
        // The session is begun again for each set so that state from the previous set's walks does
        // not carry over.
        beginSession(s(), SessionMode::unitPractice, practice);
        s().fileOffset = int16_t(nn - 20);
        buildSessionPaths(s());
        if (!QFile::exists(s().stepFilePath) || !QFile::exists(s().questionFilePath))
            continue;
        // first holds each question's first step line plus one entry past the last question, so
        // questionCount is one less than its size.
        const std::vector<int16_t> first = questionset::readFirstStepLines(s().questionFilePath);
        s().firstStepLine = {};
        for (size_t i = 0; i < first.size(); ++i)
            s().firstStepLine[i] = first[i];
        s().questionCount = int16_t(first.size() - 1);
        s().questionStatus = {};
        for (int q = 1; q <= s().questionCount; ++q) {
            SCOPED_TRACE(testing::Message() << "set " << nn << " question " << q);
            EXPECT_TRUE(walk(q, first[size_t(q)] - first[size_t(q - 1)]));
            ++walked;
        }
    }
    // A sample bank with no readable set counts as a failure rather than a pass.
    if (walked == 0)
        FAIL() << "the sample bank has no question sets";
}

} // namespace
