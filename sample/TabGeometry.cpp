/*
 * Reads a key's layout text through TabLayout and turns it into a Layout, integer-dividing each
 * design value by 15; text that is missing or too short throws.
 */
#include "TabGeometry.h"

#include "formats/TabLayout.h"

#include <stdexcept>

namespace tabgeometry {

QString layoutText(QChar key)
{
    const auto text = TabLayout::textOf(key);
    if (!text || text->size() < 125)
        throw std::runtime_error("no tab layout for this key");
    return *text;
}

Layout layout(QChar key)
{
    const TabLayout t(layoutText(key));
    Layout l;
    l.key = key;
    l.stripTop = t.stripTop() / 15;
    l.tabHeight = t.tabHeight() / 15;
    // One extra pass adds the closing tab edge, with no page id.
    for (int i = 1; i <= t.tabCount() + 1; ++i) {
        if (i <= t.tabCount())
            l.pageIds << t.pageId(i).value_or(QString());
        l.tabLefts << t.leftEdge(i) / 15;
    }
    l.back = QRect(t.backLeft() / 15, t.backTop() / 15, t.backWidth() / 15, t.backHeight() / 15);
    return l;
}

} // namespace tabgeometry
