#pragma once
// Every judge of the editor window in one place, so that the window only forwards its events
// and draws the engine's scene.
//
// Built over an engine, it installs the engine's menu-bar hooks (setMenuPos at every layout
// that shows the bar, Form_Click in doNext). The event methods return true when the event
// completed the step.

#include "DragJudge.h"
#include "JudgeHost.h"
#include "KeyJudge.h"
#include "MenuBar.h"
#include "MenuJudge.h"
#include "PointerJudge.h"
#include "TextJudge.h"

#include <memory>

class EditorEngine;

class EditorJudges {
public:
    // Judges of the engine; the engine must outlive them.
    explicit EditorJudges(EditorEngine& engine, MenuBlockReader reader = readProgramMenuBlock);
    // Judges over another host (tests).
    explicit EditorJudges(JudgeHost& host, MenuBlockReader reader = readProgramMenuBlock);
    ~EditorJudges();
    EditorJudges(const EditorJudges&) = delete;
    EditorJudges& operator=(const EditorJudges&) = delete;

    // --- Hooks of the step layout and the step advance ---
    // Lays the menu-bar titles out at the host's menuBarLeft / menuBarTop.
    void setMenuPos();
    // A click on the window's background (also Image1 to Image4, and doNext's first test):
    // no title stays highlighted.
    void formClick();

    // --- Events forwarded by the window ---
    // Buttons: 1 left, 2 right, 4 middle (moves: the sum held). Shift: 1 Shift + 2 Ctrl + 4 Alt.
    // x, y: relative to the control, in the window's twips.
    bool label1DoubleClick(int button, int shift) { return pointer_.label1DoubleClick(button, shift); }
    bool label1MouseDown(int button, int shift) { return pointer_.label1MouseDown(button, shift); }
    bool label1MouseMove(int buttons, int shift) { return pointer_.label1MouseMove(buttons, shift); }
    bool label1MouseUp(int button, int shift) { return pointer_.label1MouseUp(button, shift); }

    bool label4MouseDown(int button, int shift, double x, double y) { return drag_.label4MouseDown(button, shift, x, y); }
    void label4MouseMove(int buttons, int shift, double x, double y) { drag_.label4MouseMove(buttons, shift, x, y); }
    bool label4MouseUp(int button, int shift, double x, double y) { return drag_.label4MouseUp(button, shift, x, y); }

    void image5MouseDown(int button, int shift) { drag_.image5MouseDown(button, shift); }
    void image5MouseMove(int buttons, int shift, double x, double y) { drag_.image5MouseMove(buttons, shift, x, y); }
    bool image5MouseUp(int button, int shift) { return drag_.image5MouseUp(button, shift); }

    // Menu-bar titles and their highlight blocks (index 0..10).
    void menuTitleMouseMove(int index);
    bool menuTitleClick(int index);
    bool menuBlockClick(int index) { return menuTitleClick(index); }

    // Keys: the virtual-key code (keys::keyEventCode) and the shift state at the release.
    bool formKeyUp(int keyCode, int shift) { return keys_.formKeyUp(keyCode, shift); }

    // The text boxes: every change of their text (typed, pasted, or an emptied box), a key
    // released in Text1, a press and a release in Text1 with the selection then, the focus.
    bool text1Changed(const QString& text) { return text_.text1Changed(text); }
    bool text1KeyUp(int keyCode) { return text_.text1KeyUp(keyCode); }
    void text1MouseDown() { text_.text1MouseDown(); }
    bool text1MouseUp(const QString& selectedText) { return text_.text1MouseUp(selectedText); }
    void text1GotFocus() { text_.text1GotFocus(); }
    bool text2Changed(const QString& text) { return text_.text2Changed(text); }

    // --- The popup menu ---
    // The window's presenter shows the popup modally and reports the entry chosen with the
    // left button.
    void setMenuPresenter(MenuPresenter* presenter) { menus_.setPresenter(presenter); }
    const MenuModel& menu() const { return menus_.menu(); }
    MenuJudge& menus() { return menus_; }
    // The menu bar's title height, which the window measures from its captions.
    MenuBar& menuBar() { return bar_; }

    bool label4Dragging() const { return drag_.label4Dragging(); }

private:
    std::unique_ptr<EngineJudgeHost> engineHost_;
    EditorEngine* engine_ = nullptr;
    JudgeHost& host_;
    MenuBar bar_;
    MenuJudge menus_;
    TextJudge text_;
    PointerJudge pointer_;
    DragJudge drag_;
    KeyJudge keys_;
};
