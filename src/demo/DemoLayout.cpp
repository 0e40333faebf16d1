// The player's layout pass, setData: the replica screen of one step (pictures, hot spots, text
// boxes, hint, menu bar, tabbed dialog, second hot spot), ending in the reset and the aiming.
#include "DemoEngine.h"

#include "DemoDetail.h"
#include "DemoMotion.h"
#include "core/SessionState.h"
#include "formats/StepText.h"
#include "formats/TabLayout.h"

#include <QFile>
#include <QFontMetrics>
#include <QImageReader>

using demo::roundEven;
using namespace demo::detail;

bool demo::detail::setPicture(QString& slot, const PictureId& id)
{
    if (id.keepsCurrent())
        return false;
    if (const auto path = id.fileIn(sessionState().dataPath); path && QFile::exists(*path)) {
        slot = *path;
        return true;
    }
    return false;
}

void demo::detail::setLayerPicture(SceneControl& img, const PictureId& id, double sx, double sy)
{
    if (!setPicture(img.picture, id))
        return;
    const QSize size = QImageReader(img.picture).size();
    if (size.isValid()) {
        img.width = size.width() * 15 * sx;
        img.height = size.height() * 15 * sy;
    }
}

namespace {

double wholeOr0(const WholeField& f) { return f ? double(*f) : 0.0; }

// A control at a step line's rectangle, scaled; a field outside the format counts as 0.
void placeScaled(SceneControl& c, const RectField& r, double sx, double sy)
{
    c.left = wholeOr0(r.left) * sx;
    c.top = wholeOr0(r.top) * sy;
    c.width = wholeOr0(r.width) * sx;
    c.height = wholeOr0(r.height) * sy;
}

} // namespace

void DemoEngine::setData()
{
    startStep();
    readStepLine();
    const StepLine l = line();
    pictureStage(l);
    hotSpotStage(l);
    textBoxStage(l);
    hintStage(l);
    menuBarStage(l);
    tabStage(l);
    const ActionCode ac = l.code();
    menuTitlesStage(ac);
    Timer3().setEnabled(ac.isTimed());
    secondHotSpotStage(l);
    if (ac.isLastStep()) {
        scene.LHelp.caption = QStringLiteral("操作成功！");
        TimEnd().setEnabled(true);
        changed();
        return;
    }
    promptStage(ac);
    changed();
    CSH();
    MuBiaoWei();
}

// The answer boxes' type size, the session's file names and the step's counters afresh.
void DemoEngine::startStep()
{
    DemoState& d = demoState();
    SessionState& s = sessionState();
    scene.Text1.font.size = 9 * sx();
    scene.Text2.font.size = 9 * sx();
    s.stepFilePath = stepFilePathOf(s);
    s.questionFilePath = questionFilePathOf(s);

    d.pauseTicks = 0;
    d.blinkTicks = 0;
    d.endTicks = 0;
    scene.Shape6.width = 10;
    scene.Shape6.height = 10;
    d.secondLeg = false;
}

// The line of the player's step demoStep of the current question.
void DemoEngine::readStepLine()
{
    const DemoState& d = demoState();
    SessionState& s = sessionState();
    if (s.currentQuestion >= 1 && s.currentQuestion <= MaxQuestions) {
        const int n = s.firstStepLine[size_t(s.currentQuestion - 1)] + d.demoStep - 1;
        if (const auto read = stepfile::lookupLine(s.stepFilePath, n))
            s.currentStepLine = *read;
    }
}

// The background, the five picture layers and the drag target.
void DemoEngine::pictureStage(const StepLine& l)
{
    DemoState& d = demoState();
    setPicture(scene.picture, l.background());
    for (int k = 1; k <= 5; ++k) {
        SceneControl& img = *scene.image(k);
        const ImagePlacement p = l.image(k);
        if (p.hidden) {
            img.visible = false;
            continue;
        }
        if (p.left)
            img.left = *p.left * sx();
        if (p.top)
            img.top = *p.top * sy();
        setLayerPicture(img, p.picture, sx(), sy());
        img.visible = true;
    }
    d.dropX = l.dragTargetX().value_or(d.dropX);
    d.dropY = l.dragTargetY().value_or(d.dropY);
}

// The hot spot Label1 and its frame.
void DemoEngine::hotSpotStage(const StepLine& l)
{
    if (l.hotSpotKeepsPlace()) {
        scene.Label1.width = 1 * sx();
        scene.Label1.height = 1 * sy();
    } else {
        const RectField r = l.hotSpot();
        scene.Label1.visible = true;
        scene.Label1.left = wholeOr0(r.left) * sx();
        scene.Label1.top = wholeOr0(r.top) * sy();
        scene.Label1.width = wholeOr0(r.width) * sx();
        if (wholeOr0(r.height) == 0) {
            // Sized to its caption, which the player empties: no height of its own.
            scene.Label1.autoSize = true;
            scene.Label1.height = 0;
        } else {
            scene.Label1.autoSize = false;
            scene.Label1.height = wholeOr0(r.height) * sy();
        }
    }
    scene.Shape1.setRect(scene.Label1.rect());
}

// The text box Text1 with its initial text selected, or no answer box.
void DemoEngine::textBoxStage(const StepLine& l)
{
    if (!l.showsTextBox()) {
        scene.Text1.visible = false;
        scene.Text2.visible = false;
        return;
    }
    scene.Text1.visible = true;
    placeScaled(scene.Text1, l.textBox(), sx(), sy());
    scene.Text1.caption = steptext::lookup(sessionState().stepTextFilePath, l.initialTextRef());
    scene.Text1.focused = true;
    scene.Text1.selStart = 0;
    scene.Text1.selLength = int(scene.Text1.caption.size());
}

// The hint's place and text; the player always shows the hint and the frame.
void DemoEngine::hintStage(const StepLine& l)
{
    DemoState& d = demoState();
    if (!l.hintKeepsPlace()) {
        scene.LHelp.visible = true;
        scene.LHelp.left = wholeOr0(l.hintLeft()) * sx();
        scene.LHelp.top = wholeOr0(l.hintTop()) * sy();
        if (steptext::isNone(l.hintTextRef())) {
            scene.LHelp.caption = QStringLiteral("  ");
        } else {
            d.hintText = steptext::lookup(sessionState().stepTextFilePath, l.hintTextRef());
            scene.LHelp.caption = d.hintText;
        }
    }
    scene.LHelp.visible = true;
    scene.Shape1.visible = true;
}

// Whether the step shows the menu bar, and where it starts.
void DemoEngine::menuBarStage(const StepLine& l)
{
    DemoState& d = demoState();
    menuBarShown = l.nonZero(125, 134);
    if (!menuBarShown)
        return;
    d.menuBarX = int32_t(wholeOr0(l.menuBarLeft()));
    d.menuBarY = int32_t(wholeOr0(l.menuBarTop()));
    // The titles are one line of their type high; their boxes are centred on them.
    bar_.setTitleHeight(QFontMetrics(menuFont()).height() * 15.0 * sy());
    bar_.setMenuPos(scene, d.menuBarX, d.menuBarY, sx(), sy());
}

// A tabbed dialog: its layout, the page shown, the tab hot spots and the frame on the tab to
// choose (on the hot spot once it is the shown one). Without one, the hot spot shows.
void DemoEngine::tabStage(const StepLine& l)
{
    const std::optional<TabSpec> tab = l.tabSpec();
    if (!tab) {
        scene.Label1.visible = true;
        return;
    }
    DemoState& d = demoState();
    const QChar key = tab->key;
    const int currentTab = tab->shownTab;
    d.targetTab = int16_t(tab->targetTab);
    d.tabImage = int16_t(tab->dialogImage);
    scene.LHelp.caption = QStringLiteral("请选择第%1个选项卡").arg(d.targetTab);
    if (const auto text = TabLayout::textOf(key))
        d.dialogLayout = *text;
    const TabLayout layout(d.dialogLayout);
    if (SceneControl* img = scene.image(d.tabImage)) {
        d.dialogLeft = int16_t(roundEven(img->left));
        d.dialogTop = int16_t(roundEven(img->top));
        if (currentTab != d.targetTab)
            if (const auto page = layout.pageId(currentTab))
                setLayerPicture(*img, PictureId(*page), sx(), sy());
    }
    for (int i = 0; i <= 9; ++i) {
        SceneControl& t = scene.LblXXK[size_t(i)];
        t.height = layout.tabHeight() * sy();
        t.width = 1 * sx();
        t.left = -1 * sx();
        t.top = d.dialogTop + layout.stripTop() * sy();
        t.caption.clear();
    }
    for (int i = 1; i <= layout.tabCount() && i <= 10; ++i) {
        SceneControl& t = scene.LblXXK[size_t(i)];
        t.left = d.dialogLeft + layout.leftEdge(i) * sx();
        t.width = layout.tabWidth(i) * sx();
    }
    SceneControl& back = scene.LblXXK[0];
    back.left = d.dialogLeft + layout.backLeft() * sx();
    back.top = d.dialogTop + layout.backTop() * sy();
    back.width = layout.backWidth() * sx();
    back.height = layout.backHeight() * sy();
    scene.Label1.visible = false;
    if (d.targetTab >= 0 && d.targetTab <= 10)
        scene.Shape1.setRect(scene.LblXXK[size_t(d.targetTab)].rect());
    if (d.targetTab == currentTab) {
        scene.Label1.visible = true;
        scene.LHelp.caption = d.hintText;
        scene.Shape1.setRect(scene.Label1.rect());
    }
}

// The menu bar's titles: shown with the bar, captioned on menu steps (whose frame goes to the
// bar when it lies off the window), sized to their captions, none highlighted.
void DemoEngine::menuTitlesStage(const ActionCode& ac)
{
    for (int i = 0; i < EditorScene::ArraySize; ++i) {
        scene.LMenu[size_t(i)].visible = menuBarShown;
        scene.LMBack[size_t(i)].visible = false;
    }
    if (ac.isMenuA() || ac.isMenuB() || ac.isMenuC()) {
        scene.captionMenuBarTitles();
        if (scene.Shape1.left >= float(12000 * sx()) || scene.Shape1.top > float(9000 * sy()))
            scene.Shape1.setRect(QRectF(0, 375 * sy(), 8415 * sx(), 375 * sy()));
    }
    titleWidths();
    for (int i = 0; i < EditorScene::ArraySize; ++i) {
        scene.LMenu[size_t(i)].highlighted = false;
        scene.LMBack[size_t(i)].visible = false;
    }
}

// The second hot spot Label4 and its frame, or Label4 parked off the window.
void DemoEngine::secondHotSpotStage(const StepLine& l)
{
    if (l.hasSecondHotSpot()) {
        scene.Label4.visible = true;
        placeScaled(scene.Label4, l.secondHotSpot(), sx(), sy());
    } else {
        scene.Label4.width = 1;
        scene.Label4.height = 1;
        scene.Label4.left = -1;
    }
    scene.Shape4.setRect(scene.Label4.rect());
}

// The frame follows the hint; a rename step gets its box, a typing step its prompt.
void DemoEngine::promptStage(const ActionCode& ac)
{
    scene.Shape1.visible = scene.LHelp.visible;
    scene.placeRenameBox(ac.isRename());
    if (ac.isTyping()) {
        scene.Shape1.visible = false;
        scene.LHelp.caption = QStringLiteral("输入 ") + steptext::firstAlternative(scene.LHelp.caption);
    }
}

// Each title label is as wide as its caption, as a label sized to its caption is.
void DemoEngine::titleWidths()
{
    for (SceneControl& t : scene.LMenu)
        t.width = captionWidth(t.caption, sx()) + 2 * 15 * sx();
}
