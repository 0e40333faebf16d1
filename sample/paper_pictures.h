#pragma once
// The paper panel's pictures: the card behind each paper (l20065) and the picture of the
// generator category (l20066), written into the data folder with the ".mxy" extension. Needs a
// QGuiApplication (text is drawn). Throws RunError when a file cannot be written.

#include <QString>

void writePaperPictures(const QString& dataFolder);
