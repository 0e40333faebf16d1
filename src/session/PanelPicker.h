#pragma once
// The question picker's pages: 40 question buttons a page, their captions and faces, the
// paging buttons and the page limits. No widgets here.

#include "core/SessionState.h"

#include <QString>
#include <array>

namespace panel {

constexpr int PickerButtons = 40;

// The last page index: count \ 40, less 1 when count is a multiple of 40; never below 0.
int pickerLastPage(int count);

// A page held within 0..pickerLastPage(count).
int clampPickerPage(int page, int count);

// The question that button i (1..40) of a page stands for.
inline int pickedQuestion(int page, int button) { return page * PickerButtons + button; }

// Face of a question's button by its status: "l01030" not visited, "l01031" visited,
// "l01032" marked (visited or not). The completed flag does not show.
QString pickerFace(int16_t status);

struct PickerButton {
    bool visible = false;
    QString caption;   // the question number
    QString face;
};

struct PickerPage {
    int page = 0;                 // the page shown (already clamped)
    int lastPage = 0;
    bool pagingVisible = false;   // CmdSelLast and CmdSelNext
    int shownCount = 0;           // buttons 1..shownCount carry questions
    std::array<PickerButton, PickerButtons> buttons{};
};

// The page `page` of the session's questions (the page is clamped to the last page first).
// With no question the page shows no button.
PickerPage pickerPage(const SessionState& s, int page);

} // namespace panel
