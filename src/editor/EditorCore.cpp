/*
 * Joins the engine to judges that read menu blocks from the program folder, and wires the engine's
 * hooks to the judges and to the window's own callbacks. Menu-position changes, background clicks
 * and title hovers all pass through the judges and then syncMenuBar, which copies each title and
 * block of the judges' menu bar into the scene. The judges' host queries are answered from the
 * engine's fields and scene, and step text is looked up in the session's step text file.
 */
#include "EditorCore.h"

#include "core/SessionState.h"
#include "formats/MenuBlock.h"
#include "formats/StepText.h"

namespace {

TwipsRect twipsRectOf(const SceneControl& c)
{
    return {c.left, c.top, c.width, c.height};
}

} // namespace

EditorCore::EditorCore(PictureStore& pictures, PanelLink* panel, std::unique_ptr<EditorTimer> timer2,
                       std::unique_ptr<EditorTimer> timer3)
    : engine(pictures, panel, std::move(timer2), std::move(timer3))
    , judges(static_cast<JudgeHost&>(*this), [](int set, int menu) {
        const MenuBlock block = MenuBlock::readFromProgramFolder(sessionState().programFolder, set, menu);
        return QStringList(block.lines.begin(), block.lines.end());
    })
{
    engine.hooks.setMenuPos = [this] {
        judges.setMenuPos();
        syncMenuBar();
    };
    engine.hooks.formClick = [this] { formClick(); };
    engine.hooks.raiseEditor = [this] {
        // Every layout orders the windows while it runs (at its start and at its end).
        if (engine.isLayingOut())
            ++layoutCount_;
        // The window's callbacks may be empty, as in a core with no window, so each is checked
        // before the call.
        if (raiseEditor)
            raiseEditor();
    };
    engine.hooks.sceneChanged = [this] {
        if (sceneChanged)
            sceneChanged();
    };
}

EditorCore::~EditorCore()
{
    // The hooks capture this core, so they are cleared first, leaving none that could reach it
    // once its members are gone.
    engine.hooks = {};
}

void EditorCore::menuTitleHover(int index)
{
    judges.menuTitleMouseMove(index);
    syncMenuBar();
}

void EditorCore::formClick()
{
    judges.formClick();
    syncMenuBar();
}

TwipsRect EditorCore::label1() const
{
    return twipsRectOf(engine.scene.Label1);
}

TwipsRect EditorCore::label4() const
{
    return twipsRectOf(engine.scene.Label4);
}

void EditorCore::moveImage5(double left, double top)
{
    engine.scene.Image5.left = left;
    engine.scene.Image5.top = top;
}

QString EditorCore::stepText(const QString& field) const
{
    // A field marked as none gives empty text without reading the file.
    if (steptext::isNone(field))
        return QString();
    return steptext::lookup(sessionState().stepTextFilePath, field);
}

void EditorCore::syncMenuBar()
{
    const MenuBar& bar = judges.menuBar();
    EditorScene& sc = engine.scene;
    // Copies all ArraySize slots, visible or not, so titles and blocks of an earlier menu also
    // take the judges' current state.
    for (int i = 0; i < EditorScene::ArraySize; ++i) {
        const MenuBar::Title& t = bar.title(i);
        SceneControl& title = sc.LMenu[size_t(i)];
        title.left = t.left;
        title.top = t.top;
        title.highlighted = t.highlighted;
        const MenuBar::Block& b = bar.block(i);
        SceneControl& block = sc.LMBack[size_t(i)];
        block.left = b.left;
        block.top = b.top;
        block.width = b.width;
        block.height = b.height;
        block.visible = b.visible;
    }
}
