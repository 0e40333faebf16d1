#pragma once
// The demonstration player's logic, free of any window: the player's state record, the replica
// scene it lays out for each step, the step loop (layout, reset, aiming, next step), the
// pointer's movement and arrival, typing, dragging, pauses, blinks and the end sequence. The
// window frmYanShi draws the scene and forwards the cancel gestures; tests tick the timers by
// hand.

#include "editor/EditorScene.h"
#include "editor/EditorTimer.h"
#include "editor/MenuBar.h"
#include "formats/MenuBlock.h"
#include "formats/StepLine.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The player's state record. It outlives the player window: a demonstration finds the values
// the one before it left.
struct DemoState {
    int16_t demoStep = 0;
    bool secondLeg = false;
    double stepLength = 0;
    int32_t pointerX = 0, pointerY = 0;
    int32_t targetX = 0, targetY = 0;
    int16_t stepX = 0, stepY = 0;
    // Ticks so far of the key pause (Timer4), the marker's blink (Timer5) and the end sequence
    // (TimEnd): each its own, as a blink may still run while a pause or the end begins.
    int16_t pauseTicks = 0;
    int16_t blinkTicks = 0;
    int16_t endTicks = 0;
    int32_t menuBarX = 0, menuBarY = 0;
    int16_t dropX = 0, dropY = 0;
    QString typedText;
    int16_t typedCount = 0;
    int16_t menuNumber = 0;
    int16_t tabImage = 0;
    int16_t targetTab = 0;
    QString hintText;
    QString dialogLayout;
    int16_t dialogLeft = 0, dialogTop = 0;
};

DemoState& demoState();
void resetDemoState(); // for tests

// A replica drop-down, context menu or submenu: its body and its rows, top to bottom.
struct DemoMenuRow {
    QString caption;
    QRectF rect;           // a separator: the line's ends at its top
    bool separator = false;
    bool cascade = false;  // a row that opens a submenu (drawn with a triangle)
    int group = 0;         // item group 1-9
    int index = 0;         // position in the group's list, separators counted; cascade: 0
};
struct DemoMenu {
    bool visible = false;
    QRectF body;
    std::vector<DemoMenuRow> rows;
    // The row of group `group` at position `index`; null when the menu shows none there.
    const DemoMenuRow* find(int group, int index) const;
};

// The replica screen: the editor's controls plus the player's own.
struct DemoScene : EditorScene {
    DemoMenu menu;            // LRightMMenu, ShapeRMain and their rows
    DemoMenu submenu;         // LRightSub, ShapeRSUB and their rows
    SceneControl ImgLogo;     // caption box with the task text
    SceneControl Shape5;      // click marker, 375 x 375
    uint32_t shape5Colour = 0xFF0000;
    SceneControl ImgICO;      // drag picture shown instead of the arrow
    bool arrowShown = false;  // the arrow is drawn at (pointerX, pointerY)
    DemoScene();
};

class DemoEngine {
public:
    using TimerFactory = std::function<std::unique_ptr<EditorTimer>(int intervalMs)>;
    // Real window timers by default; tests pass a factory of hand-ticked timers.
    explicit DemoEngine(TimerFactory makeTimer = {});
    ~DemoEngine();

    DemoScene scene;
    bool menuBarShown = false;

    // The end sequence's last tick, after demoRunning is cleared: close the player, show the
    // editor, arm the panel's question reload, show the panel.
    std::function<void()> onEnd;
    // The scene changed: redraw.
    std::function<void()> onChanged;
    // doNext is about to leave the current step, for the next one or for the end.
    std::function<void()> onStepLeft;

    // Form_Load without the window's own geometry: caption box, pointer start, the guides on,
    // step 1 laid out and aimed.
    void load(const QString& taskText);
    // A cancel gesture: the end sequence starts.
    void cancel() { TimEnd().setEnabled(true); }
    // The end sequence's last tick at once (the window is closed from outside): every timer
    // stops, demoRunning is cleared and the player hands back.
    void endNow();
    // The last step the demonstration plays: the question's own step count, or, when that is
    // unknown, the lines the step file holds from the question's first line on.
    int stepLimit() const { return stepLimit_; }

    void pointMove();
    void setData();
    void CSH();
    void MuBiaoWei();
    void doNext();
    void RightKeyMenu();
    void RightKeySub();
    // One move of the pointer towards a menu row; true once it has arrived (false while no
    // demonstration runs).
    bool menuPointerStep();

    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Timer4_Timer();
    void Timer5_Timer();
    void TimerRM_Timer();
    void TimerRS_Timer();
    void TimEnd_Timer();

    EditorTimer& Timer1() { return *t1_; }
    EditorTimer& Timer2() { return *t2_; }
    EditorTimer& Timer3() { return *t3_; }
    EditorTimer& Timer4() { return *t4_; }
    EditorTimer& Timer5() { return *t5_; }
    EditorTimer& TimerRM() { return *tRM_; }
    EditorTimer& TimerRS() { return *tRS_; }
    EditorTimer& TimEnd() { return *tEnd_; }

    StepLine line() const;
    bool doneMarkerSet() const { return scene.Shape4.left == -100; }
    bool tabPending() const;

private:
    double sx() const;
    // The parts of RightKeyMenu: the drawn menu's rows and body, and a context menu kept on screen.
    void layOutMenu(double left, double top);
    void keepContextMenuOnScreen();
    double sy() const;
    void aimAt(int32_t tx, int32_t ty);
    void arrival();
    void changed();
    void advanceTimedStep();
    void finish();
    void titleWidths();
    // The steps of setData, in their order.
    void startStep();
    void readStepLine();
    void pictureStage(const StepLine& l);
    void hotSpotStage(const StepLine& l);
    void textBoxStage(const StepLine& l);
    void hintStage(const StepLine& l);
    void menuBarStage(const StepLine& l);
    void tabStage(const StepLine& l);
    void menuTitlesStage(const ActionCode& ac);
    void secondHotSpotStage(const StepLine& l);
    void promptStage(const ActionCode& ac);

    MenuBar bar_;
    std::unique_ptr<EditorTimer> t1_, t2_, t3_, t4_, t5_, tRM_, tRS_, tEnd_;
    MenuBlock block_;   // the block of the menu being played
    int stepLimit_ = 1;
    bool timedRunActive_ = false;  // a run of timed steps is being advanced
    bool timedStepPending_ = false; // a timed step of that run waits to be left
};
