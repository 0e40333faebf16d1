#pragma once
// The drawn pointer's movement rules, free of any window: the aiming rule that turns a target
// into a per-tick vector, the arrival test, the centre of a control, the click marker's colour
// by action code and the text the pointer types. Positions are the player window's twips.

#include "editor/EditorScene.h"
#include "formats/StepLine.h"

#include <QPoint>
#include <QString>
#include <cstdint>

namespace demo {

// Nearest whole number, a half to the even neighbour.
int32_t roundEven(double v);

struct StepVector {
    double stepLength = 100;
    int16_t stepX = 0;
    int16_t stepY = 0;
};

// The vector that carries the pointer from (px, py) to (tx, ty) in about fifteen ticks: the
// longer axis (y on a tie) moves stepLength per tick, the other in proportion; (0, 0) when
// the pointer already stands on the target.
StepVector aim(int32_t px, int32_t py, int32_t tx, int32_t ty);

// Arrived: within 1.2 x stepLength on both axes, or less than 120 twips away in a line.
bool arrived(int32_t px, int32_t py, int32_t tx, int32_t ty, double stepLength);

// (left + width / 2, top + height / 2), rounded to whole twips.
QPoint centre(const SceneControl& c);

// Border colour of the click marker for an action code, as 0xRRGGBB: green for a double
// click, yellow for a right click or a context menu, red for everything else.
uint32_t markerColour(const ActionCode& code);

// The text a typing step types: the first accepted alternative of its expected text (columns
// 109-111 of the step text file), empty for "000" or an unreadable file.
QString typedTextOf(const StepLine& line, const QString& stepTextFilePath);

// Design offsets (twips) of the arrow's outline and fill lines, from and to.
struct ArrowLine {
    int x1, y1, x2, y2;
};
extern const ArrowLine kArrowOutline[8];
extern const ArrowLine kArrowFill[6];

} // namespace demo
