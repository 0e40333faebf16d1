#pragma once
// The simulated editor without its window, complete: the engine (fields, scene, layout, step
// advance, timers) joined to the judges. The judges see the engine's fields and scene through
// the JudgeHost they expect; the drawn menu bar that the judges keep (title places, highlight,
// blocks) is copied into the scene's LMenu / LMBack whenever it changes, so the scene alone
// describes the screen. The editor window owns one core, forwards its events to `judges`
// and draws `engine.scene`.

#include "EditorEngine.h"
#include "EditorJudges.h"
#include "JudgeHost.h"

#include <functional>
#include <memory>

class PanelLink;
class PictureStore;

class EditorCore : private JudgeHost {
public:
    EditorCore(PictureStore& pictures, PanelLink* panel, std::unique_ptr<EditorTimer> timer2 = {},
               std::unique_ptr<EditorTimer> timer3 = {});
    ~EditorCore() override;
    EditorCore(const EditorCore&) = delete;
    EditorCore& operator=(const EditorCore&) = delete;

    EditorEngine engine;
    EditorJudges judges;

    EditorScene& scene() { return engine.scene; }
    const EditorScene& scene() const { return engine.scene; }

    // Grows with every step layout: a window gives the answer box the focus and the selection
    // that a layout set once per layout, not at every redraw.
    quint64 layoutCount() const { return layoutCount_; }

    // What the window adds to the engine's hooks: bringing the editor window to the front and
    // drawing after a change outside a window event (a timer tick).
    std::function<void()> raiseEditor;
    std::function<void()> sceneChanged;

    // The height of a menu-bar title sized to its caption, in the editor's twips (the window
    // measures its font).
    void setMenuTitleHeight(double twips) { judges.menuBar().setTitleHeight(twips); }

    // Menu-bar events: the pointer over title `index`, a click on the background.
    void menuTitleHover(int index);
    void formClick();

private:
    // JudgeHost over the engine.
    int32_t expectedCode() const override { return engine.expectedCode; }
    int32_t altCode() const override { return engine.altCode; }
    int16_t menuNumber() const override { return engine.menuNumber; }
    void setMenuNumber(int16_t n) override { engine.menuNumber = n; }
    int32_t image5Left() const override { return engine.image5Left; }
    void setImage5Left(int32_t left) override { engine.image5Left = left; }
    int16_t image5Top() const override { return engine.image5Top; }
    void setImage5Top(int16_t top) override { engine.image5Top = top; }
    int16_t targetX() const override { return engine.targetX; }
    int16_t targetY() const override { return engine.targetY; }
    int32_t menuBarLeft() const override { return engine.menuBarLeft; }
    int32_t menuBarTop() const override { return engine.menuBarTop; }
    TwipsRect label1() const override;
    TwipsRect label4() const override;
    double image5LeftEdge() const override { return engine.scene.Image5.left; }
    double image5TopEdge() const override { return engine.scene.Image5.top; }
    void moveImage5(double left, double top) override;
    QString text1() const override { return engine.scene.Text1.caption; }
    void setText1(const QString& text) override { engine.scene.Text1.caption = text; }
    QString text2() const override { return engine.scene.Text2.caption; }
    void setText2(const QString& text) override { engine.scene.Text2.caption = text; }
    QString stepText(const QString& field) const override;
    void doNext() override { engine.doNext(); }

    // Copies the judges' menu bar into the scene.
    void syncMenuBar();

    quint64 layoutCount_ = 0;
};
