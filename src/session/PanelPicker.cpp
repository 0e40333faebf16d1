/*
 * Turns the session's question count and statuses into one picker page of up to 40 buttons. The
 * page is clamped to the last page, and buttons past the count stay hidden.
 */
#include "PanelPicker.h"

#include <algorithm>

namespace panel {

int pickerLastPage(int count)
{
    // Count 40 gives 0, count 41 gives 1, and count 0 gives -1, which max lifts to 0.
    const int last = count / PickerButtons - (count % PickerButtons == 0 ? 1 : 0);
    return std::max(0, last);
}

int clampPickerPage(int page, int count)
{
    return std::clamp(page, 0, pickerLastPage(count));
}

QString pickerFace(int16_t status)
{
    if (isMarked(status))
        return QStringLiteral("l01032");
    return (status & visited) ? QStringLiteral("l01031") : QStringLiteral("l01030");
}

PickerPage pickerPage(const SessionState& s, int page)
{
    // Clamping the count to MaxQuestions bounds every questionStatus index below.
    const int count = std::clamp(int(s.questionCount), 0, MaxQuestions);
    PickerPage p;
    p.lastPage = pickerLastPage(count);
    p.page = clampPickerPage(page, count);
    p.pagingVisible = count > PickerButtons;
    const int first = p.page * PickerButtons;
    // Count 45 on page 1: first is 40 and 5 buttons show. A page past the count clamps first.
    p.shownCount = std::clamp(count - first, 0, PickerButtons);
    for (int i = 1; i <= p.shownCount; ++i) {
        const int n = first + i;
        PickerButton& b = p.buttons[i - 1];
        b.visible = true;
        b.caption = QString::number(n);
        b.face = pickerFace(s.questionStatus[n - 1]);
    }
    return p;
}

} // namespace panel
