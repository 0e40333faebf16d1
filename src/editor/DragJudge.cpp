/*
 * Turns mouse events on the second hot spot Label4 and on the drag picture Image5 into judgements
 * of the current step, working through the host's scene, its remembered Image5 position and
 * doNext. Each press records a step stamp, and a release whose press came on another step ends the
 * drag without judging. Label4's press arms a drag only with the step's exact shift keys; its
 * moves grow the marker or set the drag pointer, and its release checks the point against Label1.
 * Image5's moves write the scene edge and the remembered whole position, and its release compares
 * that position with the scaled target.
 */
#include "DragJudge.h"

#include "core/SessionState.h"

#include <cmath>

namespace {

bool isLabel4Drag(const ActionCode& code)
{
    return code.isMarkerDrag() || code.isPointerDrag();
}

// Which edges of Image5 a picture-drag code moves.
bool movesLeft(const ActionCode& code)
{
    // Codes 8001, 8002 and every image-drag code from 8006 up move the left edge; with movesTop
    // below, 8006-8009 move both edges and 8005 moves neither.
    const int32_t v = code.number();
    return code.isImageDrag() && (v == 8001 || v == 8002 || v >= 8006);
}

bool movesTop(const ActionCode& code)
{
    const int32_t v = code.number();
    return code.isImageDrag() && (v == 8003 || v == 8004 || v >= 8006);
}

} // namespace

DragJudge::DragJudge(JudgeHost& host)
    : host_(host)
{
}

bool DragJudge::label4MouseDown(int button, int shift, double x, double y)
{
    // Stamped first, so the release can tell whether this press came on an earlier step.
    label4Press_ = judging::StepStamp::now();
    const StepLine line = judging::currentLine();
    const ActionCode code = line.code();
    const bool dragShift = shift == code.dragShift();
    // A left press on a step whose line lets the second spot count completes the step at once and
    // arms no drag.
    if (line.secondSpotPressCounts() && button == 1) {
        host_.doNext();
        return true;
    }
    EditorScene& scene = host_.scene();
    if (code.isMarkerDrag() && dragShift) {
        scene.Shape6.width = MarkerSize;
        scene.Shape6.height = MarkerSize;
        scene.Shape6.visible = true;
        // The start is kept in whole twips; a sum that whole32 cannot turn into a whole number
        // leaves the previous start in place.
        dragStartX_ = judging::whole32(scene.Label4.left + x).value_or(dragStartX_);
        dragStartY_ = judging::whole32(scene.Label4.top + y).value_or(dragStartY_);
    }
    if (isLabel4Drag(code) && dragShift)
        label4Dragging_ = true;
    return false;
}

void DragJudge::label4MouseMove(int /*buttons*/, int shift, double x, double y)
{
    const StepLine line = judging::currentLine();
    const ActionCode code = line.code();
    const bool dragShift = shift == code.dragShift();
    EditorScene& scene = host_.scene();
    if (code.isMarkerDrag() && dragShift) {
        // Without a marker shown since the press the move does nothing, and returning here also
        // skips the drag pointer below.
        if (!scene.Shape6.visible)
            return;
        const double px = scene.Label4.left + x;
        const double py = scene.Label4.top + y;
        scene.Shape6.left = dragStartX_;
        scene.Shape6.top = dragStartY_;
        // The frame stays anchored at the press point and its size follows the pointer, e.g. a
        // press at 1000 with the pointer at 1800 gives left 1000 and width 800.
        scene.Shape6.width = std::abs(px - dragStartX_);
        scene.Shape6.height = std::abs(py - dragStartY_);
    }
    if (isLabel4Drag(code) && dragShift && label4Dragging_)
        judging::applyPointer(scene.Label4, judging::pointerOf(line.dragCursorSpec(), true));
}

bool DragJudge::label4MouseUp(int /*button*/, int shift, double x, double y)
{
    if (judging::pressWasOnAnotherStep(label4Press_)) {
        endLabel4Drag();
        return false;
    }
    EditorScene& scene = host_.scene();
    const ActionCode code = judging::currentLine().code();
    const bool dragShift = shift == code.dragShift();
    // The release point in the window's twips: Label4's top-left plus the offset within it.
    const double px = scene.Label4.left + x;
    const double py = scene.Label4.top + y;
    bool advanced = false;
    if (code.isMarkerDrag() && dragShift) {
        // Read before the marker is hidden, so only a marker shown since a matching press can
        // pass.
        const bool wasVisible = scene.Shape6.visible;
        scene.Shape6.width = MarkerSize;
        scene.Shape6.height = MarkerSize;
        if (wasVisible && inside(scene.Label1, px, py)) {
            host_.doNext();
            advanced = true;
        }
        scene.Shape6.visible = false;
    }
    if (isLabel4Drag(code) && dragShift) {
        label4Dragging_ = false;
        // Pointer 0 means no move set the drag pointer since the press, so a release without any
        // move does not pass.
        if (code.isPointerDrag() && inside(scene.Label1, px, py) && scene.Label4.mousePointer != 0) {
            host_.doNext();
            advanced = true;
        }
        scene.Label4.mousePointer = 0;
    }
    return advanced;
}

void DragJudge::endLabel4Drag()
{
    // A drag begun on an earlier step ends without a judgement: no marker, no drag pointer.
    EditorScene& scene = host_.scene();
    scene.Shape6.width = MarkerSize;
    scene.Shape6.height = MarkerSize;
    scene.Shape6.visible = false;
    label4Dragging_ = false;
    scene.Label4.mousePointer = 0;
}

void DragJudge::image5MouseDown(int /*button*/, int /*shift*/)
{
    image5Press_ = judging::StepStamp::now();
}

void DragJudge::image5MouseMove(int buttons, int /*shift*/, double x, double y)
{
    // Only while the left button alone is held (buttons equal to 1).
    if (buttons != 1)
        return;
    const ActionCode code = judging::currentLine().code();
    SceneControl& image = host_.scene().Image5;
    if (movesLeft(code)) {
        // The edge is the remembered whole position plus half the pointer's offset, e.g.
        // remembered left 2000 and offset 600 give 2300; the remembered value then takes 2300, so
        // the next move starts from there.
        image.left = float(host_.image5Left() + x / 2);
        if (const auto whole = judging::whole32(image.left))
            host_.setImage5Left(*whole);
    }
    if (movesTop(code)) {
        image.top = float(host_.image5Top() + y / 2);
        // The top is remembered as a 16-bit whole number; a value whole16 cannot give leaves the
        // remembered top as it was while the scene edge still moves.
        if (const auto whole = judging::whole16(image.top))
            host_.setImage5Top(*whole);
    }
}

bool DragJudge::image5MouseUp(int /*button*/, int /*shift*/)
{
    const StepLine line = judging::currentLine();
    const ActionCode code = line.code();
    if (!code.isImageDrag())
        return false;
    // A drag begun on an earlier step is not judged, but the picture it carried goes back to
    // this step's start rather than staying where the pointer left it.
    if (judging::pressWasOnAnotherStep(image5Press_)) {
        returnImage5(line, code);
        return false;
    }
    const SessionState& st = sessionState();
    SceneControl& image = host_.scene().Image5;
    // The target is held unscaled and scaled here by the session's factors; the remembered
    // position it is compared with is already in window twips.
    const double tx = host_.targetX() * st.scaleX;
    const double ty = host_.targetY() * st.scaleY;
    const double l = host_.image5Left();
    const double t = host_.image5Top();
    bool pass = false;
    // Each code names the side the remembered position must reach: left 2300 against a scaled
    // target of 2400 passes 8001 but not 8002, and 8006-8009 need both edges on their sides.
    switch (code.number()) {
    case 8001: pass = l <= tx; break;
    case 8002: pass = l >= tx; break;
    case 8003: pass = t <= ty; break;
    case 8004: pass = t >= ty; break;
    case 8006: pass = t >= ty && l <= tx; break;
    case 8007: pass = t >= ty && l >= tx; break;
    case 8008: pass = t <= ty && l <= tx; break;
    case 8009: pass = t <= ty && l >= tx; break;
    default: break;
    }
    if (pass) {
        // Snapped onto the target.
        if (movesTop(code))
            image.top = ty;
        if (movesLeft(code))
            image.left = tx;
        host_.doNext();
        return true;
    }
    returnImage5(line, code);
    return false;
}

void DragJudge::returnImage5(const StepLine& line, const ActionCode& code)
{
    // Back to the laid-out start, and the remembered position with it.
    const SessionState& st = sessionState();
    SceneControl& image = host_.scene().Image5;
    if (movesLeft(code)) {
        // Columns 151-155 of the step line give the unscaled start; when they give no whole number
        // the picture and the remembered position stay where they are.
        if (const WholeField start = line.whole(151, 155)) {
            image.left = *start * st.scaleX;
            if (const auto whole = judging::whole32(image.left))
                host_.setImage5Left(*whole);
        }
    }
    if (movesTop(code)) {
        if (const WholeField start = line.whole(156, 160)) {
            image.top = *start * st.scaleY;
            if (const auto whole = judging::whole16(image.top))
                host_.setImage5Top(*whole);
        }
    }
}
