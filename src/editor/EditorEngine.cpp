/*
 * Implements the engine's timer wiring, picture loading, step advance and window ordering. The
 * constructor fills in a ManualTimer for any timer not given and points each timer's tick at
 * Timer2_Tick or Timer3_Tick. The destructor stops both timers and clears their tick callbacks.
 * doNext either moves to the next step and lays it out with setData, or marks the question
 * completed on a last-step code; it then orders the windows and reports the change. changed
 * reaches the sceneChanged hook only outside a layout, so a layout is redrawn once rather than
 * partway through.
 */
#include "EditorEngine.h"

#include "PanelLink.h"
#include "PictureStore.h"
#include "QuestionSteps.h"

EditorEngine::EditorEngine(PictureStore& pictures, PanelLink* panel, std::unique_ptr<EditorTimer> timer2,
                           std::unique_ptr<EditorTimer> timer3, SessionState& state)
    : pictures_(pictures),
      panel_(panel),
      timer2_(timer2 ? std::move(timer2) : std::make_unique<ManualTimer>()),
      timer3_(timer3 ? std::move(timer3) : std::make_unique<ManualTimer>()),
      s_(state)
{
    // Both callbacks capture this; the destructor clears them before the timers it owns are
    // destroyed.
    timer2_->onTick = [this] { Timer2_Tick(); };
    timer3_->onTick = [this] { Timer3_Tick(); };
}

EditorEngine::~EditorEngine()
{
    pictures_.prepareSoon({});
    timer2_->setEnabled(false);
    timer3_->setEnabled(false);
    timer2_->onTick = nullptr;
    timer3_->onTick = nullptr;
}

bool EditorEngine::loadPicture(SceneControl* control, const PictureId& id)
{
    // fileIn gives no path for an id with no file under dataPath; the call then returns false and
    // changes nothing.
    const std::optional<QString> path = id.fileIn(s_.dataPath);
    if (!path)
        return false;
    const std::optional<QSize> size = pictures_.load(*path);
    if (!size)
        return false;
    // The window's own picture keeps its size, so the loaded size is used only for layers.
    if (!control) {
        scene.picture = *path;
        return true;
    }
    control->picture = *path;
    // A picture layer takes the size of its picture (screen twips per pixel = 15 x scale).
    control->width = size->width() * 15.0 * sx();
    control->height = size->height() * 15.0 * sy();
    return true;
}

void EditorEngine::doNext()
{
    // Guards against a judge or tick advancing the step while setData is still writing it.
    if (isLayingOut())
        return;
    // The hook is set only while an EditorJudges built over this engine exists, hence the null
    // test.
    if (actioncode::clicksBackgroundFirst(expectedCode) && hooks.formClick)
        hooks.formClick();
    const StepLine line(s_.currentStepLine);
    if (!line.code().isLastStep()) {
        const int count = questionStepCount();
        // A question without a last-step code ends at its own last line.
        const bool atLastLine = count > 0 && s_.currentStep >= count;
        if (!atLastLine && s_.currentStep < INT16_MAX) {
            ++s_.currentStep;
            setData();
        }
    } else if (rowValid()) {
        // row() is currentQuestion - 1, so rowValid keeps the index within questionStatus.
        s_.questionStatus[size_t(row())] = withFlag(s_.questionStatus[size_t(row())], completed);
    }
    // The windows are ordered and the change reported even when the step did not move.
    windowOrder();
    changed();
}

int EditorEngine::questionStepCount() const
{
    return questionsteps::count(s_);
}

void EditorEngine::Timer2_Tick()
{
    setData();
    // Disabling after the first layout makes Timer2 a one-shot timer; armLayoutTimer enables it
    // again.
    timer2_->setEnabled(false);
    changed();
}

void EditorEngine::Timer3_Tick()
{
    // A tick acts only on the step it was armed for: a question loaded, or a step laid out by
    // other means, since then makes it stale.
    if (s_.currentQuestion != timer3Question_ || s_.currentStep != timer3Step_) {
        timer3_->setEnabled(false);
        return;
    }
    // A step without a timed code is not advanced here; the tick only reports the change.
    if (StepLine(s_.currentStepLine).code().isTimed())
        doNext();
    changed();
}

void EditorEngine::armLayoutTimer()
{
    // The old step's timed advance is stopped first, so it cannot fire against the question being
    // loaded.
    timer3_->setEnabled(false);
    timer2_->setEnabled(true);
}

void EditorEngine::editorHidden()
{
    timer3_->setEnabled(false);
}

void EditorEngine::showGuide()
{
    scene.LHelp.visible = true;
    scene.Shape1.visible = true;
    scene.Shape4.visible = true;
    changed();
}

void EditorEngine::showRememberedPictures()
{
    if (!rowValid())
        return;
    const auto& ids = s_.questionPictures[size_t(row())];
    // Slot 0 is the window's picture and slots 1 to 5 are Image1 to Image5.
    loadPicture(nullptr, PictureId(ids[0]));
    for (int k = 1; k <= 5; ++k)
        loadPicture(scene.image(k), PictureId(ids[size_t(k)]));
    changed();
}

void EditorEngine::windowOrder()
{
    if (panel_)
        panel_->keepTopmost();
    if (hooks.raiseEditor)
        hooks.raiseEditor();
}

void EditorEngine::changed()
{
    if (!isLayingOut() && hooks.sceneChanged)
        hooks.sceneChanged();
}

QString EditorEngine::tabPrompt() const
{
    // Joins the two fixed prompt texts around the decimal value of targetTab.
    return QStringLiteral("请选择第") + QString::number(targetTab) + QStringLiteral("个选项卡");
}
