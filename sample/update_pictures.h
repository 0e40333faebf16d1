#pragma once
// The About box's background, drawn for this project: 420 x 280 pixels with a blue title strip
// (the box's drag strip and title), written into the data folder as l20070.mxy. Needs a
// QGuiApplication. Throws RunError when the file cannot be written.

#include <QString>

void writeUpdatePictures(const QString& dataFolder);
