#pragma once
// Small helpers shared by the player engine's source files: the digits of an action code and
// the loading of the replica's pictures.

#include "editor/EditorScene.h"
#include "formats/PictureId.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

namespace demo::detail {

// Where the end of a demonstration parks the click marker and the pointer: out of sight.
constexpr int kHidden = -500;

// The digit at position i of a code, -1 when there is none.
inline int digitAt(const QString& code, int i) { return i < code.size() ? code.at(i).digitValue() : -1; }

// A picture file of the data folder, only when it exists: a missing picture keeps the one shown.
bool setPicture(QString& slot, const PictureId& id);

// A picture layer takes its picture and sizes itself to it (15 twips a pixel, times the scale).
void setLayerPicture(SceneControl& img, const PictureId& id, double sx, double sy);

// The type of the replica's menu-bar titles, menu rows and submenu entries.
QFont menuFont();

// The type of the hint line LHelp.
QFont hintFont();

// The type of the caption box at the horizontal scale sx: 180 twips.
QFont captionFont(double sx);

// The lines of the caption box c, by the program's wrapping rule on the box's width.
QStringList captionLines(const SceneControl& c, double sx);

// How far a drawn label's text stands in from its left and right edges (pixels).
constexpr int kLabelInset = 2;

// The lines of a drawn label's caption (the hint), by the program's wrapping rule on the
// label's width within its insets.
QStringList labelLines(const SceneControl& c, const QFont& f);

// Where the player draws a label (pixels): its own rectangle, or, where it sizes itself to its
// caption, the caption's size with a small margin.
QRect drawnLabelRect(const SceneControl& c, const QFont& f);

// Width in twips of a title or row label sized to its caption: the "&" is not shown, the
// letter after it is underlined.
double captionWidth(const QString& caption, double sx);

} // namespace demo::detail
