#pragma once
// Geometry of the editor's built-in tabbed-dialog layouts "A" to "I" in pixels (design twips
// / 15), relative to the dialog picture: where the tab strip, each tab and the step-back spot
// lie, and the picture names of the pages. The generator draws the pages to match.

#include <QChar>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

namespace tabgeometry {

struct Layout {
    QChar key;
    int stripTop = 0;      // pixels
    int tabHeight = 0;     // pixels
    QList<int> tabLefts;   // N + 1 edges, pixels
    QStringList pageIds;   // N picture names
    QRect back;            // step-back spot, pixels
};

// The layout text of a key "A".."I" (the editor's own table).
QString layoutText(QChar key);
Layout layout(QChar key);

} // namespace tabgeometry
