#pragma once
// One pixel of a window is one pixel of the screen: Qt's own high-DPI scaling kept off.

namespace windows {

// Called before the application object exists: one pixel of a window is one pixel of the
// screen at any display density. Qt's own high-DPI scaling (from the desktop's scale or from
// the scale variables of the environment) is turned off, so that windows keep their design
// size in screen pixels and pictures are never stretched. Every screen reports 96 dots per
// inch, the density the windows were drawn for, whatever the desktop's text setting (Xft.dpi,
// QT_FONT_DPI): a font of any size, set anywhere, takes the pixels it takes in the design, so
// a text that fits its window at 96 dots per inch fits it on every desktop. The layout scale
// (the screen's twips per pixel over 15) is therefore 1 in the program.
void keepScreenPixels();
// Called once the application object exists: puts the scaling variables of the environment
// back as they were, so that programs started from here (the browser) scale as the desktop says.
void restoreScalingEnvironment();

} // namespace windows
