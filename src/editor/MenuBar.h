#pragma once
// The drawn menu bar: eleven transparent title labels LMenu(0..10), one every 780 design twips
// from the step's menu-bar origin, each with a highlight block LMBack behind it. Pointing at a
// title highlights it until the pointer reaches another title or the background is clicked;
// the title's drop-down opens below its highlight block. Which titles are shown and their
// captions belong to the step layout. The labels are those of the editor scene.

#include "EditorScene.h"

#include <QPointF>
#include <cstdint>

class MenuBar {
public:
    static constexpr int TitleCount = EditorScene::ArraySize;
    static constexpr double TitleSpacing = 780; // design twips
    static constexpr double BlockWidth = 780;
    static constexpr double BlockHeight = 255;
    static constexpr double BlockLead = 90;     // the block starts this far before its title
    // Height of a title label sized to its 9-point caption, until the window measures it.
    static constexpr double DefaultTitleHeight = 180;

    // The height of the title labels in the window's twips, as the window measures them.
    void setTitleHeight(double twips) { titleHeight_ = twips; }

    // setMenuPos: lays the titles out from the origin (design twips), in the button-text
    // colour, and hides every block.
    void setMenuPos(EditorScene& scene, int32_t menuBarLeft, int32_t menuBarTop, double scaleX, double scaleY) const;

    // The pointer moves over title `index`: only that title is highlighted.
    static void highlight(EditorScene& scene, int index);
    // Form_Click: no title highlighted.
    static void clearHighlight(EditorScene& scene);

    // Where the drop-down of title `index` opens: its block's left and lower edge.
    static QPointF dropPoint(const EditorScene& scene, int index);
    // The highlighted title, or -1.
    static int highlighted(const EditorScene& scene);

private:
    double titleHeight_ = DefaultTitleHeight;
};
