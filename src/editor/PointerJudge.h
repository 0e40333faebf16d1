#pragma once
// Judges of the hot spot Label1: double click ("0002"), presses (right press "0003", button
// codes 9snn, the right-click menus of 3nxy / 4nxy / 5nxy codes and of the alternative code),
// hover ("0030") with the drag steps' pointer (the scene's Label1 pointer), and releases (plain-click codes, "0026").
//
// Each event reads the current step line when it arrives. An event advances at most one step,
// and a release is judged only when its press was made on the current step.

#include "JudgeHost.h"
#include "JudgeSupport.h"

#include <optional>

class MenuJudge;
class TextJudge;

class PointerJudge {
public:
    PointerJudge(JudgeHost& host, MenuJudge& menus, TextJudge& texts);

    // Buttons are numbered 1 left, 2 right, 4 middle (for moves, the sum of those held);
    // shift is 1 Shift + 2 Ctrl + 4 Alt.
    bool label1DoubleClick(int button, int shift);
    bool label1MouseDown(int button, int shift);
    bool label1MouseMove(int buttons, int shift);
    bool label1MouseUp(int button, int shift);

private:
    // Opens the context menu of the current step's alternative code, if it has one; true when
    // a choice in it advanced the step.
    bool openAlternativeMenu();

    JudgeHost& host_;
    MenuJudge& menus_;
    TextJudge& texts_;
    std::optional<judging::StepStamp> press_;
};
