#pragma once
// The picture families of the bank: the simulated web-page editor's screens, its dialogs, the
// pages of its tabbed dialogs, the small pictures shown in layers, and the program's own art.

class PictureBook;

namespace screens {

// Geometry of the editor screen (pixels of the 800 x 600 window).
constexpr int MenuBarLeftPx = 10; // first menu title
constexpr int MenuBarTopPx = 29;
constexpr int MenuTitleStepPx = 52; // 780 design twips

void registerEditor(PictureBook& book);      // "ed"
void registerDialogs(PictureBook& book);     // "dlg.*", "msg"
void registerTabPages(PictureBook& book);    // "tabA" .. "tabI"
void registerLayerArt(PictureBook& book);    // small pictures: drop-down lists, layers, tips ...
void registerProgramArt(PictureBook& book);  // splash, icons, message box art, button strips

} // namespace screens
