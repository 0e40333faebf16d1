#pragma once
// The drawn menu bar: eleven transparent title labels LMenu(0..10), one every 780 design twips
// from the step's menu-bar origin, each with a highlight block LMBack behind it. Pointing at a
// title highlights it until the pointer reaches another title or the background is clicked;
// the title's drop-down opens below its highlight block. Which titles are shown and their
// captions belong to the step layout.

#include <QPointF>
#include <array>
#include <cstdint>

class MenuBar {
public:
    static constexpr int TitleCount = 11;
    static constexpr double TitleSpacing = 780;  // design twips
    static constexpr double BlockWidth = 780;
    static constexpr double BlockHeight = 255;
    static constexpr double BlockLead = 90;      // the block starts this far before its title
    // Height of a title label sized to its 9-point caption, until the window measures it.
    static constexpr double DefaultTitleHeight = 180;

    struct Title {
        double left = 0;
        double top = 0;
        bool highlighted = false; // drawn in the highlight-text colour, else button text
    };
    struct Block {
        double left = 0;
        double top = 0;
        double width = 0;
        double height = 0;
        bool visible = false;
    };

    // The height of the title labels in the editor's twips (the window measures its captions).
    void setTitleHeight(double twips) { titleHeight_ = twips; }
    double titleHeight() const { return titleHeight_; }

    // setMenuPos: lays the titles out from the origin (design twips) and hides every block.
    void setMenuPos(int32_t menuBarLeft, int32_t menuBarTop, double scaleX, double scaleY);

    // The pointer moves over title `index`: only that title is highlighted.
    void highlight(int index);
    // Form_Click: no title highlighted.
    void clearHighlight();
    // The step layout hides the blocks of every step (the titles' colours stay).
    void hideBlocks();

    // Where the drop-down of title `index` opens: the block's left and lower edge.
    QPointF dropPoint(int index) const;

    // Title and block `index` (0..10); another index gives an empty, hidden one.
    const Title& title(int index) const;
    const Block& block(int index) const;
    // The highlighted title, or -1.
    int highlighted() const;

private:
    std::array<Title, TitleCount> titles_{};
    std::array<Block, TitleCount> blocks_{};
    double titleHeight_ = DefaultTitleHeight;
};
