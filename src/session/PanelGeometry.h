#pragma once
// Where the question panel and its controls sit: the design rectangles of its controls (in
// design twips, converted to pixels with scaleX / scaleY by the window) and the docking of
// the panel on the editor window (in pixels).

#include <QRect>
#include <QRectF>
#include <QSize>

namespace panel {

namespace design {
constexpr double PanelWidth = 4980;
constexpr double PanelHeight = 3630;
constexpr double TitleHeight = 450;          // the drawn title strip (lblMove)
constexpr double OverlayHeight = 4035;       // FrmSelect and FrmKSXX
constexpr double ContentHeight = 3180;       // FrmZhuYa below the title strip
// The minimised bar FrmZXH is sized by its own picture, not by the scale.
constexpr int BarWidthPx = 54;
constexpr int BarHeightPx = 58;
// The screen point (design twips) on which the panel's bottom-right corner sits before the
// editor docks it.
constexpr double ScreenCornerX = 15360;
constexpr double ScreenCornerY = 9000;
} // namespace design

// CmdGN(i), i = 0..11, in the content area FrmZhuYa.
QRectF commandRect(int i);
// CmTNO(i), i = 1..40, in the picker frame: ten columns by four rows.
QRectF pickerButtonRect(int i);
// CmdSelFH (and CmdKSFH), CmdSelLast, CmdSelNext in their frames.
QRectF pickerCloseRect();
QRectF pickerPreviousRect();
QRectF pickerNextRect();

// Title strip, in the panel.
QRectF logoRect();           // ImgLogo1 (its place; the size is its picture's)
QRectF titleRect();          // LblBiao
QRectF minimiseRect();       // LblZXH
QRectF closeFaceRect();      // LblClose
QRectF contentRect();        // FrmZhuYa
QRectF overlayRect();        // FrmSelect, FrmKSXX

// In the content area.
QRectF taskTextRect();       // RtbTM
QRectF pictureButtonRect();  // Image2
QRectF clockTextRect();      // LblTime
QRectF clockBarFrameRect();  // PTime
QRectF candidateNameRect();  // LblName
QRectF imeLabelRect();       // LblIME
QRectF imeSettingRect();     // CmdEn
QRectF unfinishedBoxRect();  // PicUnit

// In the candidate frame: the photo, caption row k (0..5) and its value label.
QRectF photoRect();
QRectF candidateCaptionRect(int k);
QRectF candidateValueRect(int k);

// Restore button Command2 on the minimised bar (width and height in design twips; the left
// edge centres it on a bar of barWidthPx pixels: the caller converts the size first).
QRectF restoreButtonRect();

// The docked panel: its bottom-right corner on the editor window's, its size unchanged.
QRect dockedRect(const QRect& editorFrame, const QSize& panelSize);
// The minimised panel: the bar's size at the editor window's bottom-left corner.
QRect minimisedRect(const QRect& editorFrame, const QSize& barSize);

} // namespace panel

namespace panel {
// A design font size in points times scaleX (1 while no scale is set).
double fontPoints(double designPoints);
} // namespace panel
