#pragma once
// Which widget lies under the mouse pointer (the pointer's screen position, then the window at
// that point). The image button's hover test asks it; tests replace it with their own probe.

#include <functional>

class QWidget;

namespace pointerprobe {

// The deepest widget under the pointer, or null when the pointer is over no widget of ours.
QWidget* widgetAtPointer();

// Replaces the probe (tests). An empty function restores the platform's own.
void setProbe(std::function<QWidget*()> probe);

} // namespace pointerprobe
