/*
 * Computes where the question panel's controls sit, in design twips, from fixed positions and
 * small index formulas. It also computes where the panel docks on the editor window, in pixels,
 * and scales design font sizes by the session's horizontal scale. The picker's close and paging
 * rectangles are derived from button 35, so they move with any change to the picker grid.
 */
#include "PanelGeometry.h"

namespace panel {

QRectF commandRect(int i)
{
    // Top row: previous, next, redo, mark / unmark (same place), picker.
    // Bottom row: two sets in the same three places (leave / hand in, hint / candidate
    // information, demonstration / view answer).
    static const double lefts[12] = {90, 1020, 1950, 3030, 4110, 90, 2010, 3930, 90, 2010, 3930, 3030};
    // An index outside 0..11 gets an empty QRectF, not a clamped one.
    if (i < 0 || i > 11)
        return {};
    // Only indices 5..10 sit on the bottom row. Index 11 is on the top row and shares left 3030
    // with index 3, so the two overlap.
    const double top = (i >= 5 && i <= 10) ? 2355 : 15;
    // Indices 0, 1 and 4 are narrower: for example, i = 1 gives {1020, 15, 720, 330} and i = 6
    // gives {2010, 2355, 870, 330}.
    const double width = (i == 0 || i == 1 || i == 4) ? 720 : 870;
    return {lefts[i], top, width, 330};
}

QRectF pickerButtonRect(int i)
{
    if (i < 1 || i > 40)
        return {};
    // Ten columns of 480 and rows of 480: i = 35 gives column 4 and row 3, which is {1980, 1590,
    // 450, 450}.
    return {60.0 + ((i - 1) % 10) * 480.0, 150.0 + ((i - 1) / 10) * 480.0, 450, 450};
}

QRectF pickerCloseRect()
{
    const double width = 825;
    // Button 35 is in the last row, so its bottom (1590 + 450 = 2040) plus 540 puts the close
    // button's top at 2580, centred at left (4980 - 825) / 2 = 2077.5.
    const QRectF last = pickerButtonRect(35);
    return {(design::PanelWidth - width) / 2, last.top() + last.height() + 540, width, 330};
}

QRectF pickerPreviousRect()
{
    const QRectF c = pickerCloseRect();
    // Shifting by 1.5 widths leaves half a width between the buttons: left 2077.5 - 1237.5 = 840.
    return c.translated(-1.5 * c.width(), 0);
}

QRectF pickerNextRect()
{
    const QRectF c = pickerCloseRect();
    return c.translated(1.5 * c.width(), 0);
}

QRectF logoRect() { return {60, 30, 390, 390}; }
QRectF titleRect() { return {510, 90, 3600, 285}; }
QRectF minimiseRect() { return {design::PanelWidth - 795, 30, 330, 330}; }
QRectF closeFaceRect() { return {design::PanelWidth - 390, 30, 330, 330}; }
QRectF contentRect() { return {0, design::TitleHeight, design::PanelWidth, design::ContentHeight}; }
QRectF overlayRect() { return {0, design::TitleHeight, design::PanelWidth, design::OverlayHeight}; }

QRectF taskTextRect() { return {90, 450, 4770, 1815}; }
QRectF pictureButtonRect() { return {3720, 1800, 870, 330}; }
QRectF clockTextRect() { return {90, 2760, 1215, 285}; }
QRectF clockBarFrameRect() { return {1365, 2760, 2055, 285}; }
QRectF candidateNameRect() { return {3450, 2760, 735, 285}; }
QRectF imeLabelRect() { return {4230, 2760, 615, 285}; }

QRectF imeSettingRect()
{
    const QRectF ime = imeLabelRect();
    const double width = 240;
    // Right-aligned inside the IME label: left 4230 + 615 - 240 = 4605.
    return {ime.left() + ime.width() - width, ime.top(), width, 270};
}

QRectF unfinishedBoxRect() { return {90, 2760, 4080, 285}; }

QRectF photoRect() { return {120, 120, 1455, 1740}; }

QRectF candidateCaptionRect(int k)
{
    // Rows step by 315, so k = 5 gives top 1695. k is not range-checked here.
    return {1680, 120.0 + 315.0 * k, 945, 285};
}

QRectF candidateValueRect(int k)
{
    return {2640, 120.0 + 315.0 * k, 2280, 285};
}

QRectF restoreButtonRect() { return {0, 270, 645, 540}; }

QRect dockedRect(const QRect& editorFrame, const QSize& panelSize)
{
    // The bottom-right corners coincide: an editor at (100, 50) sized 1000x700 with a 300x200
    // panel gives (800, 550, 300, 200).
    return {editorFrame.x() + editorFrame.width() - panelSize.width(),
            editorFrame.y() + editorFrame.height() - panelSize.height(), panelSize.width(), panelSize.height()};
}

QRect minimisedRect(const QRect& editorFrame, const QSize& barSize)
{
    // The left edge is aligned with the editor's and the bottom edges coincide: the same editor
    // with a 54x58 bar gives (100, 692, 54, 58).
    return {editorFrame.x(), editorFrame.y() + editorFrame.height() - barSize.height(), barSize.width(),
            barSize.height()};
}

} // namespace panel

#include "core/SessionState.h"

namespace panel {

double fontPoints(double designPoints)
{
    // A scale that is not positive (none set yet) counts as 1, so fonts keep their design size.
    const double scale = sessionState().scaleX;
    return designPoints * (scale > 0 ? scale : 1.0);
}

} // namespace panel
