#pragma once
// Helpers that every window shares, each concern in a header of its own: keeping a window above
// the others and bringing it to the front (WindowStacking.h), centring a window or its content
// (WindowPlacement.h), a label's size and colour (LabelText.h), a picture backdrop (Backdrop.h),
// children put out of sight instead of hidden (PutAway.h), screen pixels kept unscaled
// (ScreenPixels.h), and dragging a window that has no title bar (WindowDrag.h).

#include "Backdrop.h"
#include "LabelText.h"
#include "PutAway.h"
#include "ScreenPixels.h"
#include "WindowDrag.h"
#include "WindowPlacement.h"
#include "WindowStacking.h"
