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
    label4Press_ = judging::StepStamp::now();
    const StepLine line = judging::currentLine();
    const ActionCode code = line.code();
    const bool dragShift = shift == code.dragShift();
    if (line.secondSpotPressCounts() && button == 1) {
        host_.doNext();
        return true;
    }
    if (code.isMarkerDrag() && dragShift) {
        shape6_.width = MarkerSize;
        shape6_.height = MarkerSize;
        shape6Visible_ = true;
        const TwipsRect l4 = host_.label4();
        dragStartX_ = judging::whole32(l4.left + x).value_or(dragStartX_);
        dragStartY_ = judging::whole32(l4.top + y).value_or(dragStartY_);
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
    const TwipsRect l4 = host_.label4();
    if (code.isMarkerDrag() && dragShift) {
        if (!shape6Visible_)
            return;
        const double px = l4.left + x;
        const double py = l4.top + y;
        shape6_ = {double(dragStartX_), double(dragStartY_), std::abs(px - dragStartX_), std::abs(py - dragStartY_)};
    }
    if (isLabel4Drag(code) && dragShift && label4Dragging_)
        label4Pointer_ = judging::pointerOf(line.dragCursorSpec(), true);
}

void DragJudge::endLabel4Drag()
{
    shape6_.width = MarkerSize;
    shape6_.height = MarkerSize;
    shape6Visible_ = false;
    label4Dragging_ = false;
    label4Pointer_ = {};
}

bool DragJudge::label4MouseUp(int /*button*/, int shift, double x, double y)
{
    if (judging::pressWasOnAnotherStep(label4Press_)) {
        // The drag began on an earlier step: it ends without a judgement.
        endLabel4Drag();
        return false;
    }
    const ActionCode code = judging::currentLine().code();
    const bool dragShift = shift == code.dragShift();
    const TwipsRect l4 = host_.label4();
    const double px = l4.left + x;
    const double py = l4.top + y;
    bool advanced = false;
    if (code.isMarkerDrag() && dragShift) {
        const bool wasVisible = shape6Visible_;
        shape6_.width = MarkerSize;
        shape6_.height = MarkerSize;
        if (wasVisible && host_.label1().contains(px, py)) {
            host_.doNext();
            advanced = true;
        }
        shape6Visible_ = false;
    }
    if (isLabel4Drag(code) && dragShift) {
        label4Dragging_ = false;
        if (code.isPointerDrag() && host_.label1().contains(px, py) && label4Pointer_.number != 0) {
            host_.doNext();
            advanced = true;
        }
        label4Pointer_ = {};
    }
    return advanced;
}

void DragJudge::image5MouseDown(int /*button*/, int /*shift*/)
{
    image5Press_ = judging::StepStamp::now();
}

void DragJudge::image5MouseMove(int buttons, int /*shift*/, double x, double y)
{
    if (buttons != 1)
        return;
    const ActionCode code = judging::currentLine().code();
    double left = host_.image5LeftEdge();
    double top = host_.image5TopEdge();
    if (movesLeft(code)) {
        left = float(host_.image5Left() + x / 2);
        host_.moveImage5(left, top);
        if (const auto whole = judging::whole32(left))
            host_.setImage5Left(*whole);
    }
    if (movesTop(code)) {
        top = float(host_.image5Top() + y / 2);
        host_.moveImage5(left, top);
        if (const auto whole = judging::whole16(top))
            host_.setImage5Top(*whole);
    }
}

bool DragJudge::image5MouseUp(int /*button*/, int /*shift*/)
{
    if (judging::pressWasOnAnotherStep(image5Press_))
        return false;
    const StepLine line = judging::currentLine();
    const ActionCode code = line.code();
    if (!code.isImageDrag())
        return false;
    const SessionState& st = sessionState();
    const double tx = host_.targetX() * st.scaleX;
    const double ty = host_.targetY() * st.scaleY;
    const double l = host_.image5Left();
    const double t = host_.image5Top();
    bool pass = false;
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
    double left = host_.image5LeftEdge();
    double top = host_.image5TopEdge();
    if (pass) {
        if (movesLeft(code))
            left = tx;
        if (movesTop(code))
            top = ty;
        host_.moveImage5(left, top);
        host_.doNext();
        return true;
    }
    // Back to the laid-out start, and the remembered position with it.
    if (movesLeft(code)) {
        if (const WholeField start = line.whole(151, 155)) {
            left = *start * st.scaleX;
            if (const auto whole = judging::whole32(left))
                host_.setImage5Left(*whole);
        }
    }
    if (movesTop(code)) {
        if (const WholeField start = line.whole(156, 160)) {
            top = *start * st.scaleY;
            if (const auto whole = judging::whole16(top))
                host_.setImage5Top(*whole);
        }
    }
    host_.moveImage5(left, top);
    return false;
}
