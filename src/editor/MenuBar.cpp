/*
 * Lays out the eleven title labels and their highlight blocks from the menu-bar origin, and keeps
 * at most one title highlighted. highlight clears every title before marking one. dropPoint reads
 * block positions, so it depends on setMenuPos having run for the current layout.
 */
#include "MenuBar.h"

void MenuBar::setMenuPos(EditorScene& scene, int32_t menuBarLeft, int32_t menuBarTop, double scaleX,
                         double scaleY) const
{
    for (int i = 0; i < TitleCount; ++i) {
        SceneControl& t = scene.LMenu[std::size_t(i)];
        SceneControl& b = scene.LMBack[std::size_t(i)];
        // Positions are single precision, as the window's twips are.
        t.left = float((double(menuBarLeft) + TitleSpacing * i) * scaleX);
        t.top = float(double(menuBarTop) * scaleY);
        t.autoSize = true;
        // The title height is already in window twips, so it is not scaled; the block's centring
        // below uses it.
        t.height = titleHeight_;
        t.highlighted = false;
        b.height = float(BlockHeight * scaleY);
        b.width = float(BlockWidth * scaleX);
        // The block begins BlockLead design twips (scaled) to the left of its title.
        b.left = float(t.left - BlockLead * scaleX);
        // Centres the block vertically on the title: its top sits half the height difference above
        // or below the title's top.
        b.top = float(t.top + (t.height - b.height) / 2);
        b.visible = false;
    }
}

void MenuBar::highlight(EditorScene& scene, int index)
{
    clearHighlight(scene);
    // An out-of-range index still clears every highlight, leaving none shown.
    if (index < 0 || index >= TitleCount)
        return;
    scene.LMenu[std::size_t(index)].highlighted = true;
    scene.LMBack[std::size_t(index)].visible = true;
}

void MenuBar::clearHighlight(EditorScene& scene)
{
    for (int i = 0; i < TitleCount; ++i) {
        scene.LMenu[std::size_t(i)].highlighted = false;
        scene.LMBack[std::size_t(i)].visible = false;
    }
}

QPointF MenuBar::dropPoint(const EditorScene& scene, int index)
{
    if (index < 0 || index >= TitleCount)
        return {};
    const SceneControl& b = scene.LMBack[std::size_t(index)];
    return {b.left, b.top + b.height};
}

int MenuBar::highlighted(const EditorScene& scene)
{
    for (int i = 0; i < TitleCount; ++i)
        if (scene.LMenu[std::size_t(i)].highlighted)
            return i;
    return -1;
}
