#pragma once
// The pictures of the home page's marked-question and wrong-answer panels (their backgrounds
// l20057 and l20058), written into the data folder with the ".mxy" extension. Needs a
// QGuiApplication (text is drawn). Throws RunError when a file cannot be written.

#include <QString>

void writeListPictures(const QString& dataFolder);
