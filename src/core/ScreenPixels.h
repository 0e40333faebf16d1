#pragma once
// One pixel of a window is one pixel of the screen: Qt's own high-DPI scaling kept off.

namespace windows {

// Called before the application object exists: one pixel of a window is one pixel of the
// screen at any display density. Qt's own high-DPI scaling (from the desktop's scale or from
// the scale variables of the environment) is turned off, so that windows keep their design
// size in screen pixels and pictures are never stretched; the windows apply the layout scale
// (the screen's twips per pixel over 15) to positions and font sizes instead.
void keepScreenPixels();
// Called once the application object exists: puts the scaling variables of the environment
// back as they were, so that programs started from here (the browser) scale as the desktop says.
void restoreScalingEnvironment();

} // namespace windows
