#pragma once
// The desktop's own message boxes (QMessageBox) as the program shows them. Their standard
// buttons take their texts from the toolkit's translation, so the program loads Qt's own
// Chinese translation at start: they read 是, 否 and 确定 whatever the desktop's language.
// A box has a fixed size, so the window manager is asked for a title bar with a close button
// only (a close answers the box as its escape button: No, or OK where it is the only button):
// no minimise and no maximise button.

#include <QMessageBox>

namespace systembox {

// Loads Qt's Chinese translation (qtbase_zh_CN, from Qt's translations folder) into the
// application, once; later calls do nothing. Returns whether it is loaded (false when the
// translation is not installed: the buttons then keep the toolkit's English texts).
bool installChineseTranslation();

// Asks the window manager for a title bar and a close button only; other flags the box
// already has (kept above other windows) stay. The box's plain text is given its line breaks
// by the program's wrapping rule (formats/TextLines.h), narrow enough that the box breaks no
// line again; the caller sets the text before and leaves it after.
void prepare(QMessageBox& box);

// The width in pixels of the lines that prepare gives a box's text.
int textWidth(const QMessageBox& box);

// The flags of a fixed-size dialog with a title bar: its close button, no minimise or
// maximise button.
Qt::WindowFlags fixedDialogFlags();

} // namespace systembox
