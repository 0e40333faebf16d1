#pragma once
// The pointer's shape over a widget put away while the pointer rested on it.
//
// Until the pointer next moves, the toolkit still holds such a widget to be the one under the
// pointer, and every pointer change in its window (any widget's setCursor or unsetCursor)
// shows that widget's pointer: a text box put away under the pointer would keep showing its
// I-beam, whatever the step does next. So the widget wears the pointer of what now lies where
// it lay and follows it, until the pointer leaves it or it is placed again; its own pointer is
// kept and given back then (one it is given meanwhile is kept as its own).
// The pointer's place is not asked of the window system (the round trip that putting away
// avoids): the middle of the widget's old place stands for it. What lies there is looked at
// again whenever a pointer in the window changes, and once after the work that put the widget
// away is done (the controls of a step placed after it).

class QRect;
class QObject;
class QWidget;

namespace windows::pointer {

// Called when widget, which lay at `was` in its parent, has just been put away.
// Does nothing unless the pointer rested on it.
void standIn(QWidget* widget, const QRect& was);

// Called when widget is placed again: it wears its own pointer again.
void endStandIn(QWidget* widget);

// The stand-ins' application event filter, made once, when first asked for; it is installed
// with the program's other application filters, in their order (core/EventFilters).
QObject* filter();

} // namespace windows::pointer
