// Tabbed dialogs: the tab stage and the step-back stage of the layout, and the clicks on the
// dialog's hot spots LblXXK.
#include "EditorEngine.h"

#include "core/ErrorGuard.h"
#include "formats/NumericValue.h"
#include "formats/TabLayout.h"

#include <algorithm>

// Lays out the tab stage. It reads the step's tab spec and places up to nine tab hot spots and the
// step-back spot LblXXK[0] over the dialog image. It then marks the target tab with Shape1, or
// shows Label1 and the step hint when the shown tab is the target.
void EditorEngine::tabStage(const StepLine& line)
{
    const TabSpec desc = *line.tabSpec();
    const int shown = desc.shownTab;
    targetTab = int16_t(desc.targetTab);
    dialogImage = int16_t(desc.dialogImage);
    scene.LHelp.caption = tabPrompt();
    // Only a key with a known layout text replaces tabLayoutText; otherwise the text from an
    // earlier stage stays and is laid out again.
    if (const std::optional<QString> text = TabLayout::textOf(desc.key))
        tabLayoutText = *text;
    const TabLayout layout(tabLayoutText);
    const std::optional<QString> page = layout.pageId(shown);
    if (SceneControl* layer = scene.image(dialogImage)) {
        // If toInt16 throws, the assignment is skipped, so the offset keeps its earlier value.
        errors::guardedSilent([&] { dialogLeft = numeric::toInt16(layer->left); });
        errors::guardedSilent([&] { dialogTop = numeric::toInt16(layer->top); });
        // On the target tab the layer keeps the picture the step's own field gave it.
        if (shown != targetTab && page)
            loadPicture(layer, PictureId(*page));
    }
    // All ten spots, the back spot included, are first parked one unit wide just left of the
    // window with no caption, so any tab the layout lacks sits outside the window.
    for (int i = 0; i <= 9; ++i) {
        SceneControl& t = scene.LblXXK[size_t(i)];
        t.height = layout.tabHeight() * sy();
        t.width = 1 * sx();
        t.left = -1 * sx();
        t.top = layout.stripTop() * sy() + dialogTop;
        t.caption.clear();
    }
    // Index 0 is the step-back spot, so at most nine tabs get places; a layout with more tabs
    // leaves the rest parked.
    const int tabs = std::min(layout.tabCount(), 9);
    for (int i = 1; i <= tabs; ++i) {
        SceneControl& t = scene.LblXXK[size_t(i)];
        t.left = layout.leftEdge(i) * sx() + dialogLeft;
        t.width = layout.tabWidth(i) * sx();
    }
    SceneControl& back = scene.LblXXK[0];
    back.left = layout.backLeft() * sx() + dialogLeft;
    back.top = layout.backTop() * sy() + dialogTop;
    back.width = layout.backWidth() * sx();
    back.height = layout.backHeight() * sy();
    scene.Label1.visible = false;
    // targetTab comes from the spec and may lie outside the spot array; then Shape1 keeps its old
    // rectangle.
    if (targetTab >= 0 && targetTab < EditorScene::ArraySize)
        scene.Shape1.setRect(scene.LblXXK[size_t(targetTab)].rect());
    // On the target tab the dialog shows the step hint: Label1 appears, the hint replaces the tab
    // prompt, and Shape1 frames Label1 instead of a tab.
    if (shown == targetTab) {
        scene.Label1.visible = true;
        scene.LHelp.caption = stepHintText;
        scene.Shape1.setRect(scene.Label1.rect());
    }
}

// Sizes and places the step-back spot for a back-spec step. With no spec, backSpecText becomes
// "NONO", which does not start with Q, so a click on the spot steps back a single step.
void EditorEngine::backSpecStage(const StepLine& line)
{
    const std::optional<BackSpec> desc = line.backSpec();
    if (!desc) {
        backSpecText = QStringLiteral("NONO");
        return;
    }
    backSpecText = desc->text;
    // A button-sized spot, placed absolutely in the window.
    SceneControl& back = scene.LblXXK[0];
    back.height = 285 * sy();
    back.width = 1095 * sx();
    // A missing coordinate field leaves that edge where an earlier stage put it.
    if (const WholeField x = line.dragTargetX())
        back.left = *x * sx();
    if (const WholeField y = line.dragTargetY())
        back.top = *y * sy();
    back.caption.clear();
}

void EditorEngine::LblXXK_Click(int index)
{
    if (index < 0 || index >= EditorScene::ArraySize || isLayingOut())
        return;
    if (index >= 1) {
        SceneControl* layer = scene.image(dialogImage);
        if (layer) {
            // The layout is rebuilt from the stored text on each click; an index with no page id
            // leaves the picture as it is.
            if (const std::optional<QString> page = TabLayout(tabLayoutText).pageId(index))
                loadPicture(layer, PictureId(*page));
        }
        if (index == targetTab) {
            if (layer) {
                // The step's own picture of that layer, whatever its field holds.
                loadPicture(layer, StepLine(s_.currentStepLine).layerPicture(dialogImage));
            }
            scene.Label1.visible = true;
            scene.LHelp.caption = stepHintText;
            scene.Shape1.setRect(scene.Label1.rect());
        } else {
            scene.Label1.visible = false;
            scene.LHelp.caption = tabPrompt();
            if (targetTab >= 0 && targetTab < EditorScene::ArraySize)
                scene.Shape1.setRect(scene.LblXXK[size_t(targetTab)].rect());
        }
        changed();
        return;
    }
    // The step-back spot: never below step 1, so it neither reaches another question's lines
    // nor completes this one.
    if (!backSpecText.startsWith(QLatin1Char('Q'))) {
        if (s_.currentStep > 1)
            --s_.currentStep;
    } else {
        // Q specs step back by their count, floored at 1: step 5 with count 3 goes to step 2, and
        // step 2 with count 3 goes to step 1.
        const int n = BackSpec{backSpecText}.count();
        s_.currentStep = int16_t(std::max(1, s_.currentStep - n));
    }
    setData();
}
