#pragma once
// The home page build's decisions, apart from its widgets: picture names of the faces, the
// fixed geometry of the command buttons, the two- or four-tile home screen, and the
// information line taken from the product information. All geometry is in design twips,
// relative to the button's container.

#include "core/SessionState.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <array>
#include <optional>

namespace homelayout {

// The window and its containers.
constexpr double WindowWidth = 12000;
constexpr double WindowHeight = 9000;
constexpr double TopBarHeight = 1650;
constexpr double PanelTop = 1650;
constexpr double PanelHeight = 6900;
constexpr double MoveLabelWidth = 10455;
constexpr double MoveLabelHeight = 675;

// The window caption.
QString windowCaption();

// "l200" followed by the number as two digits: the face of button i, or the highlighted
// face (number i + 50).
QString faceName(int number);
QString highlightedFaceName(int button);

// The pointer picture of every button.
QString pointerName();

// The unit panel's pictures: its left column, the unit grid and the marker of the third level.
QString unitLeftPicture();
QString unitGridPicture();
QString unitMarkerPicture();

// Fixed geometry of the buttons that the build places from its layout table (2, 3, 8, 11, 12,
// 15-19, 20-25); 13 and 14 copy 2 and 3. Empty for the other indexes.
std::optional<QRectF> fixedButtonRect(int index);

// The home screen's tiles 4-7 and link areas 17-21, chosen by productInfo entry 34.
struct HomeTiles {
    bool twoTiles = true;
    std::array<bool, 4> tileVisible{};       // tiles 4..7
    std::array<QRectF, 4> tileRect{};        // set for the visible tiles
    bool linkAreasVisible = true;
    std::array<QRectF, 5> linkAreaRect{};    // LblInfo 17..21, two-tile layout only
};
HomeTiles homeTiles(const QString& layoutEntry);

// The information line LblInfo 0-3 and the title.
struct InfoLine {
    std::array<QString, 4> caption;
    std::array<double, 4> left{};  // design twips
    QColor colour;
    static constexpr double Top = 8670;
    static constexpr double FontSize = 9;
};
// versionLineAsRead: line 1 of the bank version file before trimming (empty when missing).
InfoLine infoLine(const SessionState& s, const QString& versionLineAsRead);

// The left edges, in pixels, of the information line's fields of these widths: each at its
// design left, or further right where the field before it (in the order of the design lefts)
// would come nearer than gap, so that the fields keep their order and never overlap, whatever
// a font makes of their widths. A line that then runs past rightEdge moves left as far as it
// must, each field still gap from the next; one wider than the window begins at 0 and runs
// past the edge rather than overlapping.
std::array<int, 4> infoLefts(const std::array<int, 4>& designLefts, const std::array<int, 4>& widths, int gap,
                             int rightEdge);

// A colour number of the product information (red in the lowest byte) as a colour.
QColor colourOf(const QString& numberText);

// Title label of the top bar.
constexpr double CaptionLeft = 240;
constexpr double CaptionTop = 120;
constexpr double CaptionFontSize = 10;

// Container of each command button.
enum class Container {
    None,        // 9, 10, 26, 27: not on the page
    HomeScreen,  // the window's own surface
    TopBar,
    Units,
    Papers,
    Marked,
    Wrong,
    Help,
};
Container containerOf(int index);

} // namespace homelayout
