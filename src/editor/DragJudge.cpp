#include "DragJudge.h"

#include "core/SessionState.h"

#include <cmath>

namespace {

bool isDrag(const QString& c3)
{
    return c3 == QLatin1String("004") || c3 == QLatin1String("005");
}

// Which edges of Image5 a code moves.
bool movesLeft(int32_t v)
{
    return v == 8001 || v == 8002 || (v >= 8006 && v <= 8009);
}

bool movesTop(int32_t v)
{
    return (v >= 8003 && v <= 8004) || (v >= 8006 && v <= 8009);
}

} // namespace

DragJudge::DragJudge(JudgeHost& host)
    : host_(host)
{
}

bool DragJudge::label4MouseDown(int button, int shift, double x, double y)
{
    label4Press_ = judging::StepStamp::now();
    const QString c3 = judging::codeText().left(3);
    const int s = judging::valueOf(11, 11);
    if (judging::columns(6, 7) != QLatin1String("EE") && button == 1 && !isDrag(c3)) {
        host_.doNext();
        return true;
    }
    if (c3 == QLatin1String("004") && shift == s) {
        shape6_.width = MarkerSize;
        shape6_.height = MarkerSize;
        shape6Visible_ = true;
        const TwipsRect l4 = host_.label4();
        dragStartX_ = judging::whole32(l4.left + x).value_or(dragStartX_);
        dragStartY_ = judging::whole32(l4.top + y).value_or(dragStartY_);
    }
    if (isDrag(c3) && shift == s)
        label4Dragging_ = true;
    return false;
}

void DragJudge::label4MouseMove(int /*buttons*/, int shift, double x, double y)
{
    const QString c3 = judging::codeText().left(3);
    const int s = judging::valueOf(11, 11);
    const TwipsRect l4 = host_.label4();
    if (c3 == QLatin1String("004") && shift == s) {
        if (!shape6Visible_)
            return;
        const double px = l4.left + x;
        const double py = l4.top + y;
        shape6_ = {double(dragStartX_), double(dragStartY_), std::abs(px - dragStartX_), std::abs(py - dragStartY_)};
    }
    if (isDrag(c3) && shift == s && label4Dragging_) {
        const bool stockOrFile = [] {
            const QString k = judging::columns(101, 101);
            return k == QLatin1String("S") || k == QLatin1String("M");
        }();
        label4Pointer_ = judging::pointerOf(stockOrFile ? judging::columns(101, 105) : judging::columns(96, 100), true);
    }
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
    const bool stale = label4Press_ && !(*label4Press_ == judging::StepStamp::now());
    label4Press_.reset();
    if (stale) {
        // The drag began on an earlier step: it ends without a judgement.
        endLabel4Drag();
        return false;
    }
    const QString c3 = judging::codeText().left(3);
    const int s = judging::valueOf(11, 11);
    const TwipsRect l4 = host_.label4();
    const double px = l4.left + x;
    const double py = l4.top + y;
    bool advanced = false;
    if (c3 == QLatin1String("004") && shift == s) {
        const bool wasVisible = shape6Visible_;
        shape6_.width = MarkerSize;
        shape6_.height = MarkerSize;
        if (wasVisible && host_.label1().contains(px, py)) {
            host_.doNext();
            advanced = true;
        }
        shape6Visible_ = false;
    }
    if (isDrag(c3) && shift == s) {
        label4Dragging_ = false;
        if (c3 == QLatin1String("005") && host_.label1().contains(px, py) && label4Pointer_.number != 0) {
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
    const int32_t v = judging::codeValue();
    double left = host_.image5LeftEdge();
    double top = host_.image5TopEdge();
    if (movesLeft(v)) {
        left = float(host_.image5Left() + x / 2);
        host_.moveImage5(left, top);
        if (const auto whole = judging::whole32(left))
            host_.setImage5Left(*whole);
    }
    if (movesTop(v)) {
        top = float(host_.image5Top() + y / 2);
        host_.moveImage5(left, top);
        if (const auto whole = judging::whole16(top))
            host_.setImage5Top(*whole);
    }
}

bool DragJudge::image5MouseUp(int /*button*/, int /*shift*/)
{
    const bool stale = image5Press_ && !(*image5Press_ == judging::StepStamp::now());
    image5Press_.reset();
    if (stale)
        return false;
    const int32_t v = judging::codeValue();
    if (!movesLeft(v) && !movesTop(v))
        return false;
    const SessionState& st = sessionState();
    const double tx = host_.targetX() * st.scaleX;
    const double ty = host_.targetY() * st.scaleY;
    const double l = host_.image5Left();
    const double t = host_.image5Top();
    bool pass = false;
    switch (v) {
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
        if (movesLeft(v))
            left = tx;
        if (movesTop(v))
            top = ty;
        host_.moveImage5(left, top);
        host_.doNext();
        return true;
    }
    // Back to the laid-out start, and the remembered position with it.
    if (movesLeft(v)) {
        left = judging::valueOf(151, 155) * st.scaleX;
        if (const auto whole = judging::whole32(left))
            host_.setImage5Left(*whole);
    }
    if (movesTop(v)) {
        top = judging::valueOf(156, 160) * st.scaleY;
        if (const auto whole = judging::whole16(top))
            host_.setImage5Top(*whole);
    }
    host_.moveImage5(left, top);
    return false;
}
