#pragma once
// Judges of the second hot spot Label4 and of the drag picture Image5.
//
// Label4: a left press completes any step but the drags 004s / 005s (unless columns 6-7 are
// "EE"); a press with exactly the shift keys s of column 11 starts a drag: for 004s the marker
// frame Shape6 grows from the press point with the pointer, for 005s the pointer takes the
// step's drag pointer; the release inside Label1 completes the step (004s: while the marker
// shows; 005s: while the drag pointer is not the default one). Every drag ends at the release.
//
// Image5 (codes 8001-8009): while the left button alone is held the picture trails the pointer,
// its edge moving halfway towards it at each move; the release passes when the remembered
// position lies on the required side of the drop target, snapping the picture onto it, and
// otherwise puts the picture back at its laid-out start.

#include "JudgeHost.h"
#include "JudgeSupport.h"

#include <optional>

class DragJudge {
public:
    static constexpr double MarkerSize = 15; // twips, not scaled

    explicit DragJudge(JudgeHost& host);

    // x, y: the pointer relative to the control's top-left corner, in the window's twips.
    bool label4MouseDown(int button, int shift, double x, double y);
    void label4MouseMove(int buttons, int shift, double x, double y);
    bool label4MouseUp(int button, int shift, double x, double y);

    void image5MouseDown(int button, int shift);
    void image5MouseMove(int buttons, int shift, double x, double y);
    bool image5MouseUp(int button, int shift);

    // The marker frame is the scene's Shape6 and the drag pointer Label4's pointer.
    bool label4Dragging() const { return label4Dragging_; }

private:
    void endLabel4Drag();
    // Puts Image5 back at the start the step lays it out at.
    void returnImage5(const StepLine& line, const ActionCode& code);

    JudgeHost& host_;
    int32_t dragStartX_ = 0;
    int32_t dragStartY_ = 0;
    bool label4Dragging_ = false;
    std::optional<judging::StepStamp> label4Press_;
    std::optional<judging::StepStamp> image5Press_;
};
