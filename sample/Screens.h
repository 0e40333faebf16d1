#pragma once
// The picture families of the bank: the simulated web-page editor's screens, its dialogs, the
// pages of its tabbed dialogs, the small pictures shown in layers, and the program's own art.

#include <QRect>

#include <algorithm>
#include <cmath>

class PictureBook;

namespace screens {

// Geometry of the editor screen (pixels of the 800 x 600 window).
constexpr int MenuBarLeftPx = 10; // first menu title
constexpr int MenuBarTopPx = 29;
constexpr int MenuTitleStepPx = 52; // 780 design twips
// The title bar and the menu bar end here: a hint above would hide the menu titles.
constexpr int MenuRowsBottomPx = 50;

// The question panel docks on the editor's bottom-right corner (332 x 242 pixels) and stays
// above it: a hot spot or text box mostly under it cannot be reached.
inline bool mostlyUnderPanel(const QRect& r)
{
    const QRect panel(800 - 332, 600 - 242, 332, 242);
    const QRect under = r.intersected(panel);
    return !r.isEmpty() && under.width() * under.height() * 2 > r.width() * r.height();
}

// The shortest distance in pixels between two rectangles (0 when they touch or overlap).
inline int gapBetween(const QRect& a, const QRect& b)
{
    const int dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const int dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return int(std::lround(std::hypot(dx, dy)));
}

void registerEditor(PictureBook& book);      // "ed"
void registerDialogs(PictureBook& book);     // "dlg.*", "msg"
void registerTabPages(PictureBook& book);    // "tabA" .. "tabI"
void registerLayerArt(PictureBook& book);    // small pictures: drop-down lists, layers, tips ...
void registerProgramArt(PictureBook& book);  // splash, icons, message box art, button strips

} // namespace screens
