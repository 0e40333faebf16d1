// setData: lays out one step of the current question from its step line, stage by stage.
// A statement that cannot be carried out (a picture that does not load, a number outside the
// format, an index outside the session's arrays) is skipped and the layout goes on; nothing is
// reported or rolled back.
#include "EditorEngine.h"

#include "PanelLink.h"
#include "PictureStore.h"

#include "core/ErrorGuard.h"

#include "formats/NumericValue.h"
#include "formats/QuestionSetNames.h"
#include "formats/RunError.h"
#include "formats/StepText.h"

#include <QScopeGuard>

#include <algorithm>

namespace {

// Size of a label that sizes itself to an empty caption: one line of its font, no text.
constexpr double kEmptyCaptionWidth = 15;
constexpr double kEmptyCaptionHeight = 195;

// value x scale into a property, unless the field was outside the format.
void scaled(double& property, const WholeField& field, double scale)
{
    if (field)
        property = *field * scale;
}

} // namespace

void EditorEngine::setData()
{
    // Judges stay off while the step is laid out; the flag is released however the layout ends,
    // so a failure inside it can never leave every later judge disabled.
    ++layingOut_;
    auto release = qScopeGuard([this] { --layingOut_; });
    // The success message of the last step goes; the controls take their stacking order.
    scene.LblSuccess.visible = false;
    windowOrder();
    // The answer boxes' type size at this scale.
    scene.Text1.font.size = 9 * sx();
    scene.Text2.font.size = 9 * sx();
    readStepLine();
    const StepLine line(s_.currentStepLine);
    startStepScene();
    layoutFrame(line, row());
    layoutTextBoxAndHint(line);
    menuBarStage(line);
    // A tabbed dialog, or the hot spot alone.
    if (!menuBarShown && line.tabSpec())
        tabStage(line);
    else
        scene.Label1.visible = true;
    codeStages(line);
    backSpecStage(line);
    timedStepStage(line);
    secondHotSpotStages(line);
    completionStage(line);
    renameAndPrompts(line);
    // Stacking order again: the stages above showed controls.
    windowOrder();
    // The second frame follows the hint.
    scene.Shape4.visible = scene.LHelp.visible;
    release.dismiss();
    --layingOut_;
    changed();
    // The next step's pictures are decoded while the candidate reads this one (asked after the
    // change is shown: the window's update comes first).
    pictures_.prepareSoon([this] { return PictureRequest{nextStepPictures(), questionPictures()}; });
}

void EditorEngine::readStepLine()
{
    // File names follow the session state.
    s_.stepFilePath = questionset::stepFilePath(s_.dataPath, s_.fileOffset, s_.sessionMode);
    s_.questionFilePath = questionset::questionFilePath(s_.dataPath, s_.fileOffset, s_.sessionMode);
    // Steps stay within the question: below 1 would read the previous question's lines, past its
    // step count the next question's.
    if (!rowValid())
        return;
    const int count = questionStepCount();
    if (count > 0 && s_.currentStep > count)
        s_.currentStep = int16_t(count);
    if (s_.currentStep < 1)
        s_.currentStep = 1;
    const int n = questionset::stepLineNumber(s_.firstStepLine[size_t(row())], s_.currentStep);
    // A step file that ends inside the question's block keeps the current line rather than
    // showing the file's last line, which belongs to another question.
    if (const std::optional<QString> l = stepfile::lookupOwnLine(s_.stepFilePath, n))
        s_.currentStepLine = *l;
}

void EditorEngine::startStepScene()
{
    // First step: the layers lose their pictures.
    if (s_.currentStep == 1) {
        for (int k = 1; k <= 5; ++k)
            scene.image(k)->picture.clear();
    }
    // Remember the step reached, where the question is shown again.
    if (rowValid())
        s_.savedStep[size_t(row())] = s_.currentStep;
    // The tab hot spots are parked off the window until a tabbed dialog places them.
    for (int i = 0; i <= 9; ++i) {
        SceneControl& t = scene.LblXXK[size_t(i)];
        t.height = 1 * sy();
        t.width = 1 * sx();
        t.left = -1 * sx();
        t.top = -1 * sy();
        t.caption.clear();
    }
}

void EditorEngine::menuBarStage(const StepLine& line)
{
    // Where the menu bar starts, when the step shows it.
    menuBarShown = line.showsMenuBar();
    if (!menuBarShown)
        return;
    if (const WholeField l = line.menuBarLeft())
        menuBarLeft = *l;
    if (const WholeField t = line.menuBarTop())
        menuBarTop = *t;
    if (hooks.setMenuPos)
        hooks.setMenuPos();
}

void EditorEngine::timedStepStage(const StepLine& line)
{
    // A timed step arms the timer that goes on by itself.
    if (line.code().isTimed()) {
        timer3_->setEnabled(true);
        timer3Question_ = s_.currentQuestion;
        timer3Step_ = s_.currentStep;
    } else {
        timer3_->setEnabled(false);
    }
}

void EditorEngine::layoutFrame(const StepLine& line, int row)
{
    const bool rowOk = rowValid();
    // Background.
    const PictureId background = line.background();
    if (!background.keepsCurrent()) {
        loadPicture(nullptr, background);
        if (rowOk)
            s_.questionPictures[size_t(row)][0] = background.text();
    }
    // Picture layers.
    for (int k = 1; k <= 5; ++k) {
        SceneControl& layer = *scene.image(k);
        const ImagePlacement p = line.image(k);
        if (p.hidden) {
            layer.visible = false;
            continue;
        }
        scaled(layer.left, p.left, sx());
        scaled(layer.top, p.top, sy());
        if (k == 5) {
            errors::guardedSilent([&] { image5Left = numeric::toInt32(layer.left); });
            errors::guardedSilent([&] { image5Top = numeric::toInt16(layer.top); });
        }
        if (!p.picture.keepsCurrent()) {
            loadPicture(&layer, p.picture);
            if (rowOk)
                s_.questionPictures[size_t(row)][size_t(k)] = p.picture.text();
        }
        layer.visible = true;
    }
    // Drag target.
    if (const WholeField x = line.dragTargetX())
        targetX = *x;
    if (const WholeField y = line.dragTargetY())
        targetY = *y;
    // Hot spot.
    SceneControl& hot = scene.Label1;
    if (line.hotSpotKeepsPlace()) {
        hot.width = 1 * sx();
        hot.height = 1 * sy();
    } else {
        const RectField r = line.hotSpot();
        hot.visible = true;
        scaled(hot.left, r.left, sx());
        scaled(hot.top, r.top, sy());
        scaled(hot.width, r.width, sx());
        if (r.height) {
            if (*r.height == 0) {
                hot.autoSize = true;
                hot.width = kEmptyCaptionWidth * sx();
                hot.height = kEmptyCaptionHeight * sy();
            } else {
                hot.autoSize = false;
                hot.height = *r.height * sy();
            }
        }
    }
    // Frame.
    scene.Shape1.setRect(hot.rect());
    // A menu-bar code whose frame lies off the window frames the menu-bar strip instead.
    if (line.code().isMenuBarChoice() &&
        (float(scene.Shape1.left) >= float(12000 * sx()) || float(scene.Shape1.top) > float(9000 * sy())))
        scene.Shape1.setRect({0, 375 * sy(), 8415 * sx(), 375 * sy()});
}

void EditorEngine::layoutTextBoxAndHint(const StepLine& line)
{
    SceneTextBox& box = scene.Text1;
    // Text box.
    if (line.showsTextBox()) {
        const RectField r = line.textBox();
        box.visible = true;
        scaled(box.left, r.left, sx());
        scaled(box.top, r.top, sy());
        scaled(box.width, r.width, sx());
        scaled(box.height, r.height, sy());
        const QString ref = line.initialTextRef();
        // The text the layout writes is not judged: no judge runs during a layout.
        box.caption = steptext::isNone(ref) ? QString() : steptext::lookup(s_.stepTextFilePath, ref);
        box.focused = true;
        box.selStart = 0;
        box.selLength = int(box.caption.size());
        const FontSpec f = line.fontSpec();
        if (f.sizePoints > 0)
            box.font.size = f.sizePoints * sx();
        if (f.setsStyle()) {
            box.font.bold = f.bold();
            box.font.italic = f.italic();
            box.font.underline = f.underline();
        }
        if (const auto family = f.family())
            box.font.family = *family;
        if (const auto fore = f.foreRgb())
            box.foreColor = *fore;
        if (const auto back = f.backRgb())
            box.backColor = *back;
    } else {
        box.visible = false;
        box.focused = false;
        scene.Text2.visible = false;
    }
    // Hint. A step that keeps the hint's place and caption keeps them within its question
    // only: on another question (or another session's steps) the hint starts empty, so the
    // hint button never shows the text of a question the candidate has left.
    const std::pair<QString, int> owner{s_.stepFilePath, s_.currentQuestion};
    if (owner != hintOwner_) {
        scene.LHelp.caption.clear();
        stepHintText.clear();
        hintOwner_ = owner;
    }
    if (!line.hintKeepsPlace()) {
        scaled(scene.LHelp.left, line.hintLeft(), sx());
        scaled(scene.LHelp.top, line.hintTop(), sy());
        const QString ref = line.hintTextRef();
        if (steptext::isNone(ref)) {
            scene.LHelp.caption.clear();
        } else {
            const QString text = steptext::lookup(s_.stepTextFilePath, ref);
            scene.LHelp.caption = text;
            stepHintText = text;
        }
    }
    // The guides (the panel's hint) show the hint and the frame.
    scene.LHelp.visible = s_.guidesShown;
    scene.Shape1.visible = s_.guidesShown;
}

void EditorEngine::codeStages(const StepLine& line)
{
    // Menu-bar titles.
    for (int i = 0; i < EditorScene::ArraySize; ++i) {
        scene.LMenu[size_t(i)].visible = menuBarShown;
        scene.LMBack[size_t(i)].visible = false;
    }
    // Alternative code.
    if (const std::optional<int32_t> a = line.altCode())
        altCode = *a;
    // Expected code, with the letter conversion of "A" and "B" codes.
    if (const std::optional<int32_t> e = line.code().expectedCode())
        expectedCode = *e;
    scene.captionMenuBarTitles();
}

void EditorEngine::secondHotSpotStages(const StepLine& line)
{
    SceneControl& spot = scene.Label4;
    // Second hot spot.
    if (line.hasSecondHotSpot()) {
        const RectField r = line.secondHotSpot();
        spot.visible = true;
        scaled(spot.left, r.left, sx());
        scaled(spot.top, r.top, sy());
        scaled(spot.width, r.width, sx());
        scaled(spot.height, r.height, sy());
    } else {
        spot.width = 1;
        spot.height = 1;
        spot.left = -1;
    }
    scene.Shape4.setRect(spot.rect());
    // Drag steps of Image5: neither hot spot can be hit; the frames keep the full areas.
    if (line.code().shrinksHotSpots()) {
        scene.Label1.width = 1;
        scene.Label1.height = 1;
        spot.width = 1;
        spot.height = 1;
    }
}

void EditorEngine::completionStage(const StepLine& line)
{
    if (!line.code().isLastStep()) {
        scene.Shape1.visible = scene.LHelp.visible;
        return;
    }
    if (rowValid())
        s_.questionStatus[size_t(row())] = withFlag(s_.questionStatus[size_t(row())], completed);
    scene.Shape1.visible = false;
    // An exam says nothing of success; every other session does.
    if (!isExam(s_)) {
        scene.LblSuccess.visible = true;
        scene.LHelp.visible = false;
    }
    if (!panel_)
        return;
    panel_->setLblUnitCaption(unfinishedList(s_));
    QString title = panel_->LblBiaoCaption();
    title.replace(QStringLiteral("(未完成)"), QStringLiteral("(已完成)"));
    panel_->setLblBiaoCaption(title);
}

void EditorEngine::renameAndPrompts(const StepLine& line)
{
    const ActionCode code = line.code();
    // Rename box.
    scene.placeRenameBox(code.isRename());
    // Prompts of the typed-text steps.
    if (code.isTypedIgnoringCase() || code.isRename() || code.isTypedWithCase() || code.isTypedWithEnter() ||
        code.isSelection())
        scene.Shape1.visible = false;
    if (code.isSelection() || code.isTypedThenClick())
        scene.Text1.selLength = 0;
    scene.LHelp.caption = prompt(code, scene.LHelp.caption);
}

QString EditorEngine::prompt(const ActionCode& code, const QString& hint)
{
    const QString first = steptext::firstAlternative(hint);
    if (code.isTypedIgnoringCase() || code.isRename() || code.isTypedWithCase())
        return QStringLiteral("输入 ") + first;
    if (code.isTypedWithEnter())
        return QStringLiteral("输入 ") + first + QStringLiteral(" 并按回车键");
    if (code.isSelection())
        return QStringLiteral("请选中 ") + first;
    if (code.isTypedThenClick())
        return QStringLiteral("输入 ") + first + QStringLiteral(" 并点击红色方框处");
    return hint;
}
