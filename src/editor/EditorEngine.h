#pragma once
// The simulated editor without its window: the editor-window fields that the layout and the
// judges share, the scene model, and the routines that lay out a step (setData), advance it
// (doNext), run the two timers and the tabbed dialogs' hot spots (LblXXK_Click).
//
// Judges live in their own files: they read the fields and the scene, and call doNext() on a
// matching action. The editor window owns one engine, draws `scene` after each call and
// forwards its controls' events.

#include "EditorScene.h"
#include "EditorTimer.h"

#include "core/SessionState.h"
#include "formats/PictureId.h"
#include "formats/StepLine.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class PanelLink;
class PictureStore;

class EditorEngine {
public:
    // Timers default to hand-ticked ones. The panel may be null (nothing is written to it).
    EditorEngine(PictureStore& pictures, PanelLink* panel, std::unique_ptr<EditorTimer> timer2 = {},
                 std::unique_ptr<EditorTimer> timer3 = {}, SessionState& state = sessionState());
    ~EditorEngine();
    EditorEngine(const EditorEngine&) = delete;
    EditorEngine& operator=(const EditorEngine&) = delete;

    EditorScene scene;

    // --- Editor-window fields (they live as long as the window) ---
    int32_t expectedCode = 0;   // the step's code as a number ("A"/"B" codes: 10000/20000 + digits)
    int32_t altCode = 0;        // the alternative code of column 86 "R", else -1
    int32_t image5Left = 0;     // Image5's laid-out left, window twips (the drag judge moves it)
    int16_t image5Top = 0;      // Image5's laid-out top, window twips
    int16_t targetX = 0;        // drag target, design twips (unscaled)
    int16_t targetY = 0;
    int32_t menuBarLeft = 0;    // origin of the drawn menu bar, design twips
    int32_t menuBarTop = 0;
    QString stepHintText;       // the hint text the layout last put into LHelp
    int16_t menuNumber = 0;     // the menu whose popup was opened last (set by the openers)
    bool menuBarShown = false;  // the menu-bar flag of the last layout
    // Tabbed dialogs.
    QString tabLayoutText;      // the TabLayout of the last TabSpec with a key "A" to "L"
    int16_t targetTab = 0;      // column 128 of the last TabSpec
    int16_t dialogImage = 0;    // column 129 of the last TabSpec
    int16_t dialogLeft = 0;     // the dialog layer's left and top when the TabSpec was laid out
    int16_t dialogTop = 0;
    QString backSpecText;       // columns 125-129 of a "Q" step, else "NONO"

    // --- Hooks the window and the menu code install ---
    struct Hooks {
        std::function<void()> setMenuPos;   // lays the menu-bar titles out at menuBarLeft/Top
        std::function<void()> formClick;    // Form_Click: clears the menu-bar highlight
        std::function<void()> raiseEditor;  // brings the editor window to the front (HWND_TOP)
        std::function<void()> sceneChanged; // the scene changed outside a window event (a timer tick)
    } hooks;

    // --- Routines ---
    // Lays out step currentStep of question currentQuestion.
    void setData();
    // A judge accepted the step's action, or a timed step elapsed: the next step, or the
    // completed flag on the last step. Ignored while a layout runs (nothing the layout writes
    // is judged, so no layout nests in another).
    void doNext();
    // A click on tab spot Index (1..N) or on the step-back spot (0).
    void LblXXK_Click(int index);
    // The question panel loads a question: Timer3 stops and Timer2 is armed; its tick lays out
    // the current step.
    void armLayoutTimer();
    // The editor window is hidden or unloaded: the timed step stops.
    void editorHidden();
    // The panel's hint button: shows LHelp, Shape1 and Shape4 at once.
    void showGuide();
    // The panel reopens a question: the window's picture and Image1..Image5 take the question's
    // remembered pictures (a name that does not load leaves that picture).
    void showRememberedPictures();

    bool isLayingOut() const { return layingOut_ > 0; }
    // Steps of the current question (0 when unknown): from the first-step table, else from its
    // question line.
    int questionStepCount() const;

    EditorTimer& Timer2() { return *timer2_; }
    EditorTimer& Timer3() { return *timer3_; }
    void Timer2_Tick();
    void Timer3_Tick();

    SessionState& session() { return s_; }
    PanelLink* panel() const { return panel_; }
    void setPanel(PanelLink* panel) { panel_ = panel; }

    // Loads a picture into a layer (or the window's picture when control is null): true when
    // it loaded; a failing name leaves the picture as it was.
    bool loadPicture(SceneControl* control, const PictureId& id);
    // The picture files the step after the current one shows (see StepPrefetch.cpp).
    QStringList nextStepPictures() const;
    // The window's picture of that step, when the step brings one.
    QString nextStepBackground() const;
    // The texts that step writes: its answer box's first text and its hint.
    QStringList nextStepTexts() const;
    // The picture files of every step of the current question.
    QStringList questionPictures() const;

private:
    // The step file's line of the step that follows (0: none).
    int nextStepLine() const;
    // Stages of setData, in their order.
    void readStepLine();
    void startStepScene();
    void layoutFrame(const StepLine& line, int row);
    void layoutTextBoxAndHint(const StepLine& line);
    void menuBarStage(const StepLine& line);
    void tabStage(const StepLine& line);
    void codeStages(const StepLine& line);
    void backSpecStage(const StepLine& line);
    void timedStepStage(const StepLine& line);
    void secondHotSpotStages(const StepLine& line);
    void completionStage(const StepLine& line);
    void renameAndPrompts(const StepLine& line);
    // The hint a typed-text or selection step shows: what to type or select, and how to end
    // it; other steps show their hint as it is.
    static QString prompt(const ActionCode& code, const QString& hint);

    void windowOrder();
    void changed();
    double sx() const { return s_.scaleX; }
    double sy() const { return s_.scaleY; }
    int row() const { return s_.currentQuestion - 1; }
    bool rowValid() const { return s_.currentQuestion >= 1 && s_.currentQuestion <= MaxQuestions; }
    QString tabPrompt() const;

    PictureStore& pictures_;
    PanelLink* panel_;
    std::unique_ptr<EditorTimer> timer2_;
    std::unique_ptr<EditorTimer> timer3_;
    SessionState& s_;
    int layingOut_ = 0;
    // The step file and question whose steps wrote the hint's caption.
    std::pair<QString, int> hintOwner_;
    // The question and step Timer3 was armed for.
    int timer3Question_ = 0;
    int timer3Step_ = 0;
};
