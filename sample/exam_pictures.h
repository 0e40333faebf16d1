#pragma once
// The exam dialogs' pictures: the log-on and confirmation screens, the score report's
// background, its result faces and the button faces of the hand-in confirmations, the
// score report and the answer-peek warning (strips of four frames), written into the data
// folder with the ".mxy" extension. Needs a QGuiApplication (text is drawn). Throws RunError
// when a file cannot be written.

#include <QString>

void writeExamPictures(const QString& dataFolder);
