#include "DemoEngine.h"

#include "DemoDetail.h"
#include "DemoMotion.h"
#include "core/SessionState.h"
#include "editor/QuestionSteps.h"
#include "formats/TextFile.h"

#include <QFile>
#include <algorithm>

using demo::roundEven;
using namespace demo::detail;

DemoState& demoState()
{
    static DemoState state;
    return state;
}

void resetDemoState() { demoState() = DemoState{}; }

namespace {

// The steps a demonstration may play: the question's own steps. When the bank does not say how
// many it has, the step file's lines from the question's first one to the file's end; a file
// that cannot be read leaves the one step the layout shows.
int playableSteps(const SessionState& s)
{
    int limit = questionsteps::count(s);
    if (limit <= 0 && s.currentQuestion >= 1 && s.currentQuestion <= MaxQuestions) {
        const TextFile f = textfile::read(s.stepFilePath);
        if (f.ok())
            limit = f.count() - s.firstStepLine[size_t(s.currentQuestion - 1)] + 1;
    }
    return std::clamp(limit, 1, int(INT16_MAX));
}

} // namespace

DemoScene::DemoScene()
{
    Shape5.width = 375;
    Shape5.height = 375;
    Shape5.left = kHidden;
    Shape5.top = kHidden;
    ImgICO.width = 480;
    ImgICO.height = 480;
    ImgLogo.visible = true;
    LHelp.visible = false;
    // The titles' captions until a menu step writes its own.
    static const char* kInitialTitles[] = {"文件(&F)", "编辑(&E)", "查看(&V)", "收藏(&A)", "工具(&T)", "帮助(&H)"};
    for (int i = 0; i < EditorScene::ArraySize; ++i)
        LMenu[size_t(i)].caption = QString::fromUtf8(kInitialTitles[i <= 5 ? i : 4]);
}

DemoEngine::DemoEngine(TimerFactory makeTimer)
{
    if (!makeTimer)
        makeTimer = [](int ms) {
            return std::unique_ptr<EditorTimer>(new FormEditorTimer(ms, QStringLiteral("FrmYanShi")));
        };
    t1_ = makeTimer(500);
    t2_ = makeTimer(100);
    t3_ = makeTimer(100);
    t4_ = makeTimer(200);
    t5_ = makeTimer(100);
    tRM_ = makeTimer(100);
    tRS_ = makeTimer(100);
    tEnd_ = makeTimer(100);
    t1_->onTick = [this] { Timer1_Timer(); };
    t2_->onTick = [this] { Timer2_Timer(); };
    t3_->onTick = [this] { Timer3_Timer(); };
    t4_->onTick = [this] { Timer4_Timer(); };
    t5_->onTick = [this] { Timer5_Timer(); };
    tRM_->onTick = [this] { TimerRM_Timer(); };
    tRS_->onTick = [this] { TimerRS_Timer(); };
    tEnd_->onTick = [this] { TimEnd_Timer(); };
}

DemoEngine::~DemoEngine()
{
    for (auto* t : {t1_.get(), t2_.get(), t3_.get(), t4_.get(), t5_.get(), tRM_.get(), tRS_.get(), tEnd_.get()})
        t->setEnabled(false);
}

double DemoEngine::sx() const
{
    const double v = sessionState().scaleX;
    return v > 0 ? v : 1.0;
}

double DemoEngine::sy() const
{
    const double v = sessionState().scaleY;
    return v > 0 ? v : 1.0;
}

StepLine DemoEngine::line() const { return StepLine(sessionState().currentStepLine); }

void DemoEngine::changed()
{
    if (onChanged)
        onChanged();
}

bool DemoEngine::tabPending() const
{
    const std::optional<TabSpec> tab = line().tabSpec();
    return tab && tab->shownTab != tab->targetTab && !doneMarkerSet();
}

void DemoEngine::aimAt(int32_t tx, int32_t ty)
{
    DemoState& d = demoState();
    d.targetX = tx;
    d.targetY = ty;
    const demo::StepVector v = demo::aim(d.pointerX, d.pointerY, tx, ty);
    d.stepLength = v.stepLength;
    d.stepX = v.stepX;
    d.stepY = v.stepY;
}

// --- Form_Load ---

void DemoEngine::load(const QString& taskText)
{
    DemoState& d = demoState();
    SessionState& s = sessionState();
    const QString caption = taskText.trimmed();
    scene.ImgLogo.caption = caption;
    scene.ImgLogo.left = 9420 * sx();
    scene.ImgLogo.top = 7620 * sy();
    scene.ImgLogo.width = 2535 * sx();
    scene.ImgLogo.height = ((caption.size() / 14 + 1) * 180 + 15) * sy();
    scene.ImgLogo.visible = true;
    d.pointerX = roundEven(6000 * sx());
    d.pointerY = roundEven(4500 * sy());
    scene.Label1.caption.clear();
    // The guides are on while the player runs, as after the hint; the panel's question load
    // after the hand-back switches them off. The session's kind stays what it is.
    s.guidesShown = true;
    d.demoStep = 1;
    s.stepFilePath = stepFilePathOf(s);
    s.questionFilePath = questionFilePathOf(s);
    stepLimit_ = playableSteps(s);
    CSH();
    setData();
    changed();
}

// --- The drawn pointer ---

void DemoEngine::pointMove()
{
    scene.arrowShown = true;
    changed();
}

// --- Reset between steps ---

void DemoEngine::CSH()
{
    if (!sessionState().demoRunning)
        return;
    SessionState& s = sessionState();
    s.stepFilePath = stepFilePathOf(s);
    s.questionFilePath = questionFilePathOf(s);
    scene.menu = DemoMenu{};
    scene.submenu = DemoMenu{};
    for (int i = 0; i < EditorScene::ArraySize; ++i) {
        scene.LMenu[size_t(i)].highlighted = false;
        scene.LMBack[size_t(i)].visible = false;
    }
}

// --- Aiming ---

void DemoEngine::MuBiaoWei()
{
    if (!sessionState().demoRunning)
        return;
    DemoState& d = demoState();
    const ActionCode code = line().code();
    auto menuTitle = [&](bool& found) {
        const int i = code.menuBarTitle() - 1;
        found = i >= 0 && i < EditorScene::ArraySize;
        return found ? demo::centre(scene.LMenu[size_t(i)]) : QPoint();
    };
    bool have = false;
    QPoint target(d.targetX, d.targetY);
    const bool isMenuCode = code.isMenuA() || code.isMenuC() || code.isMenuD();
    if (tabPending()) {
        if (d.targetTab >= 0 && d.targetTab < EditorScene::ArraySize)
            target = demo::centre(scene.LblXXK[size_t(d.targetTab)]);
    } else {
        if (code.isPress() || code.isHover() || code.isContextMenu() || code.isLetterClick() || code.isButtonPress()
            || code.isLastStep())
            target = demo::centre(scene.Label1);
        if (code.isMarkerDrag() || code.isPointerDrag())
            target = demo::centre(scene.Label4);
        if (isMenuCode) {
            const QPoint c = menuTitle(have);
            if (have)
                target = c;
        }
        if (code.isTyping())
            target = QPoint(roundEven(scene.Text1.left + 300), roundEven(scene.Text1.top + scene.Text1.height / 2));
        if (code.isPictureDrag())
            target = demo::centre(scene.Image5);
    }
    if (isMenuCode) {
        const QPoint c = menuTitle(have);
        if (have)
            target = c;
    }
    // "B" menus hang under title n; the pointer visits the same title so both agree.
    if (code.isMenuB() && !tabPending()) {
        const QPoint c = menuTitle(have);
        if (have)
            target = c;
    }
    d.targetX = target.x();
    d.targetY = target.y();
    if (code.isKey()) {
        d.targetX = d.pointerX;
        d.targetY = d.pointerY;
        Timer4().setEnabled(true);
        Timer2().setEnabled(false);
        return;
    }
    if (code.isTimed()) {
        // A timed step goes on at once; the step it leads to aims for itself.
        advanceTimedStep();
        return;
    }
    aimAt(d.targetX, d.targetY);
    Timer2().setEnabled(true);
}

// The steps of a run of timed steps are left one after the other by the first of them, not
// each from within the one before: a run of any length keeps the call depth of one step.
void DemoEngine::advanceTimedStep()
{
    if (timedRunActive_) {
        timedStepPending_ = true;
        return;
    }
    timedRunActive_ = true;
    do {
        timedStepPending_ = false;
        doNext();
    } while (timedStepPending_);
    timedRunActive_ = false;
}

// --- Next step ---

void DemoEngine::doNext()
{
    if (!sessionState().demoRunning)
        return;
    DemoState& d = demoState();
    if (onStepLeft)
        onStepLeft();
    // A key step's pause belongs to the step it pauses: it never runs into the next one.
    Timer4().setEnabled(false);
    // The last step, or the question's lines have run out (a bank without its last step): the
    // demonstration ends as after its last step.
    if (line().code().isLastStep() || d.demoStep >= stepLimit_) {
        Timer2().setEnabled(false);
        Timer3().setEnabled(false);
        scene.Shape5.left = kHidden;
        scene.Shape5.top = kHidden;
        d.pointerX = kHidden;
        d.pointerY = kHidden;
        TimEnd().setEnabled(true);
        return;
    }
    ++d.demoStep;
    CSH();
    setData();
}

// --- Pointer movement ---

void DemoEngine::Timer2_Timer()
{
    DemoState& d = demoState();
    const StepLine l = line();
    const ActionCode code = l.code();
    scene.shape5Colour = demo::markerColour(code);
    if (!sessionState().demoRunning) {
        Timer2().setEnabled(false);
        return;
    }
    scene.Shape6.width = 1;
    scene.Shape6.height = 1;
    d.pointerX += d.stepX;
    d.pointerY += d.stepY;
    const bool drags = code.isMarkerDrag() || (code.isPointerDrag() && doneMarkerSet());
    if (drags) {
        if (code.isMarkerDrag() && d.secondLeg) {
            scene.Shape6.width = d.pointerX - scene.Shape6.left + 120 * sx();
            scene.Shape6.height = d.pointerY - scene.Shape6.top + 120 * sy();
        }
        const CursorSpec cur = l.cursorSpec();
        const QString folder = sessionState().programFolder + QLatin1Char('/');
        const QString path = cur.isStock() ? folder + QStringLiteral("ico01.CUR")
                                           : folder + QStringLiteral("ico") + cur.lastTwo() + QStringLiteral(".CUR");
        if (QFile::exists(path))
            scene.ImgICO.picture = path;
        scene.ImgICO.visible = true;
        scene.ImgICO.left = d.pointerX;
        scene.ImgICO.top = d.pointerY;
        scene.arrowShown = false;
        changed();
    } else {
        scene.ImgICO.visible = false;
        pointMove();
    }
    if (!demo::arrived(d.pointerX, d.pointerY, d.targetX, d.targetY, d.stepLength))
        return;
    arrival();
}

void DemoEngine::arrival()
{
    DemoState& d = demoState();
    SessionState& s = sessionState();
    const StepLine l = line();
    const ActionCode code = l.code();
    scene.Shape5.left = d.pointerX - 180;
    scene.Shape5.top = d.pointerY - 180;
    Timer5().setEnabled(true);

    // What the arrival does, by the step's kind; the first that applies acts.
    if (tabPending()) { // the tab to choose is reached: show its page, then aim at the hot spot
        if (SceneControl* img = scene.image(d.tabImage))
            setLayerPicture(*img, l.layerPicture(d.tabImage), sx(), sy());
        scene.Label1.visible = true;
        scene.LHelp.caption = d.hintText;
        const QPoint c = demo::centre(scene.Label1);
        aimAt(c.x(), c.y());
        scene.Shape4.left = -100;
        scene.Shape1.setRect(scene.Label1.rect());
        scene.Shape1.visible = true;
        changed();
        MuBiaoWei();
        return;
    }
    if ((code.isMarkerDrag() || code.isPointerDrag()) && !d.secondLeg) { // a drag's start: fly its second leg
        const QPoint c = demo::centre(scene.Label1);
        d.secondLeg = true;
        aimAt(c.x(), c.y());
        scene.Shape6.left = scene.Shape4.left;
        scene.Shape6.top = scene.Shape4.top;
        scene.Shape6.width = 10;
        scene.Shape6.height = 10;
        scene.Shape4.left = -100;
        scene.Shape4.width = 15;
        Timer2_Timer();
        return;
    }
    scene.Shape6.visible = code.isMarkerDrag();
    scene.Shape1.setRect(scene.Label1.rect());
    scene.Shape1.visible = true;
    changed();
    if (code.isPress() || code.isClickInPlace() || doneMarkerSet()) { // a click, or a leg that parked Shape4 ends
        doNext();
        return;
    }
    if (code.isButtonPress()) {
        doNext();
        return;
    }
    if (code.isContextMenu() || code.showsMenuBar()) { // the menu opens and the pointer walks it
        RightKeyMenu();
        Timer2().setEnabled(false);
        return;
    }
    if (code.isTyping()) { // the text is typed a character a tick
        d.typedText = demo::typedTextOf(l, s.stepTextFilePath);
        d.typedCount = 0; // every typing starts at its first character, also after a cancel
        Timer1().setEnabled(true);
        Timer2().setEnabled(false);
        return;
    }
    if (code.isPictureDrag()) { // Image5 is carried to its drop point
        const int32_t tx = d.dropX != 0 ? d.dropX : d.targetX;
        const int32_t ty = d.dropY != 0 ? d.dropY : d.targetY;
        aimAt(tx, ty);
        Timer2().setEnabled(false);
        Timer3().setEnabled(true);
        return;
    }
    if (code.isLastStep()) {
        TimEnd().setEnabled(true);
        Timer2().setEnabled(false);
        return;
    }
    // Any other code (a hover, a "T" click, a key code): the arrival completes the step.
    doNext();
}

// --- Typing, dragging, pauses, blinks ---

void DemoEngine::Timer1_Timer()
{
    DemoState& d = demoState();
    if (!sessionState().demoRunning) {
        Timer1().setEnabled(false);
        return;
    }
    const ActionCode code = line().code();
    ++d.typedCount;
    bool done = false;
    if (code.isSelection()) {
        d.typedCount = 300;
        done = true; // a selection ends at its first tick, whatever the text's length
    } else {
        SceneTextBox& box = code.isRename() ? scene.Text2 : scene.Text1;
        box.caption = d.typedText.left(d.typedCount);
        box.selStart = d.typedCount;
        box.selLength = 0;
    }
    changed();
    if (!done && d.typedCount < d.typedText.size())
        return;
    d.typedCount = 0;
    Timer1().setEnabled(false);
    if (code.isTypedThenClick()) {
        const QPoint c = demo::centre(scene.Label1);
        aimAt(c.x(), c.y());
        scene.Shape4.left = -100;
        Timer2().setEnabled(true);
        return;
    }
    doNext();
}

void DemoEngine::Timer3_Timer()
{
    DemoState& d = demoState();
    if (!sessionState().demoRunning)
        return;
    d.pointerX += d.stepX;
    d.pointerY += d.stepY;
    pointMove();
    scene.Image5.left = d.pointerX - scene.Image5.width / 2;
    scene.Image5.top = d.pointerY - scene.Image5.height / 2;
    changed();
    if (demo::arrived(d.pointerX, d.pointerY, d.targetX, d.targetY, d.stepLength)) {
        doNext();
        Timer3().setEnabled(false);
    }
}

void DemoEngine::Timer4_Timer()
{
    DemoState& d = demoState();
    ++d.pauseTicks;
    if (d.pauseTicks >= 5) {
        d.pauseTicks = 0;
        Timer4().setEnabled(false);
        doNext();
    }
}

void DemoEngine::Timer5_Timer()
{
    DemoState& d = demoState();
    if (!sessionState().demoRunning)
        return;
    scene.Shape5.visible = d.blinkTicks % 2 == 0;
    ++d.blinkTicks;
    if (d.blinkTicks >= 3) {
        d.blinkTicks = 0;
        scene.Shape5.visible = false;
        Timer5().setEnabled(false);
    }
    changed();
}

// --- End sequence ---

void DemoEngine::TimEnd_Timer()
{
    DemoState& d = demoState();
    scene.Shape5.left = kHidden;
    scene.Shape5.top = kHidden;
    ++d.endTicks;
    Timer1().setEnabled(false);
    Timer2().setEnabled(false);
    Timer3().setEnabled(false);
    Timer4().setEnabled(false);
    Timer5().setEnabled(false);
    changed();
    if (d.endTicks < 4)
        return;
    finish();
}

void DemoEngine::endNow()
{
    scene.Shape5.left = kHidden;
    scene.Shape5.top = kHidden;
    for (EditorTimer* t : {t1_.get(), t2_.get(), t3_.get(), t4_.get(), t5_.get()})
        t->setEnabled(false);
    finish();
}

void DemoEngine::finish()
{
    DemoState& d = demoState();
    d.pauseTicks = 0;
    d.blinkTicks = 0;
    d.endTicks = 0;
    d.demoStep = 1;
    sessionState().demoRunning = false;
    TimEnd().setEnabled(false);
    TimerRM().setEnabled(false);
    TimerRS().setEnabled(false);
    if (onEnd)
        onEnd();
}
