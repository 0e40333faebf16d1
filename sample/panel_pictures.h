#pragma once
// The question panel's pictures (registered and drawn at once): its background with the title strip, the faces of its
// command buttons, picker buttons and small buttons.

class PictureBook;

namespace screens {
void registerPanelArt(PictureBook& book);
} // namespace screens
