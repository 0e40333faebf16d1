#pragma once
// Every judge of the editor window in one place, so that the window only forwards its events.
// The engine calls the layout hooks (setMenuPos, formClick); the window calls the event
// methods and draws the state (menu bar, popup, marker frame, pointers). The event methods
// return true when the event completed the step.

#include "DragJudge.h"
#include "JudgeHost.h"
#include "KeyJudge.h"
#include "MenuBar.h"
#include "MenuJudge.h"
#include "PointerJudge.h"
#include "TextJudge.h"

class EditorJudges {
public:
    explicit EditorJudges(JudgeHost& host, MenuBlockReader reader = readProgramMenuBlock);

    // --- Hooks of the step layout and the step advance ---
    // Lays the menu-bar titles out at the host's menuBarLeft / menuBarTop.
    void setMenuPos();
    // A click on the window's background (also Image1 to Image4, and doNext's first test):
    // no title stays highlighted.
    void formClick();

    // --- Events forwarded by the window ---
    // Buttons: 1 left, 2 right, 4 middle (moves: the sum held). Shift: 1 Shift + 2 Ctrl + 4 Alt.
    // x, y: relative to the control, in the editor's twips.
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
    void menuTitleMouseMove(int index) { bar_.highlight(index); }
    bool menuTitleClick(int index);
    bool menuBlockClick(int index) { return menuTitleClick(index); }
    // An entry chosen in the popup outside an opener (the presenter normally reports it).
    bool menuEntryChosen(int group, int element) { return menus_.chooseEntry(group, element); }

    // Keys: the virtual-key code (keys::keyEventCode) and the shift state at the release.
    bool formKeyUp(int keyCode, int shift) { return keys_.formKeyUp(keyCode, shift); }

    bool text1Changed(const QString& text) { return text_.text1Changed(text); }
    bool text1KeyUp(int keyCode) { return text_.text1KeyUp(keyCode); }
    void text1MouseDown() { text_.text1MouseDown(); }
    bool text1MouseUp(const QString& selectedText) { return text_.text1MouseUp(selectedText); }
    void text1GotFocus() { text_.text1GotFocus(); }
    bool text2Changed(const QString& text) { return text_.text2Changed(text); }

    // --- What the window shows ---
    void setMenuPresenter(MenuPresenter* presenter) { menus_.setPresenter(presenter); }
    MenuBar& menuBar() { return bar_; }
    const MenuBar& menuBar() const { return bar_; }
    const MenuModel& menu() const { return menus_.menu(); }
    MenuJudge& menus() { return menus_; }
    const DragJudge& drags() const { return drag_; }
    const judging::PointerShape& label1Pointer() const { return pointer_.label1Pointer(); }
    const judging::PointerShape& label4Pointer() const { return drag_.label4Pointer(); }

private:
    JudgeHost& host_;
    MenuBar bar_;
    MenuJudge menus_;
    TextJudge text_;
    PointerJudge pointer_;
    DragJudge drag_;
    KeyJudge keys_;
};
