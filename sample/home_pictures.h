#pragma once
// The home page's pictures: backgrounds, the top bar, the panels, the button faces (strips of
// four frames: normal, hover, pressed, disabled), the highlighted faces and the unit panel's
// pictures, written into the data folder with the ".mxy" extension. Needs a QGuiApplication
// (text is drawn). Throws RunError when a file cannot be written.

#include <QString>

void writeHomePictures(const QString& dataFolder);
