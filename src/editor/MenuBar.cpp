#include "MenuBar.h"

void MenuBar::setMenuPos(int32_t menuBarLeft, int32_t menuBarTop, double scaleX, double scaleY)
{
    for (int i = 0; i < TitleCount; ++i) {
        Title& t = titles_[std::size_t(i)];
        Block& b = blocks_[std::size_t(i)];
        // Positions are single precision, as the window's twips are.
        t.left = float((double(menuBarLeft) + TitleSpacing * i) * scaleX);
        t.top = float(double(menuBarTop) * scaleY);
        t.highlighted = false;
        b.height = float(BlockHeight * scaleY);
        b.width = float(BlockWidth * scaleX);
        b.left = float(t.left - BlockLead * scaleX);
        b.top = float(t.top + (titleHeight_ - b.height) / 2);
        b.visible = false;
    }
}

void MenuBar::highlight(int index)
{
    clearHighlight();
    if (index < 0 || index >= TitleCount)
        return;
    titles_[std::size_t(index)].highlighted = true;
    blocks_[std::size_t(index)].visible = true;
}

void MenuBar::clearHighlight()
{
    for (int i = 0; i < TitleCount; ++i) {
        titles_[std::size_t(i)].highlighted = false;
        blocks_[std::size_t(i)].visible = false;
    }
}

void MenuBar::hideBlocks()
{
    for (Block& b : blocks_)
        b.visible = false;
}

QPointF MenuBar::dropPoint(int index) const
{
    const Block& b = block(index);
    return {b.left, b.top + b.height};
}

int MenuBar::highlighted() const
{
    for (int i = 0; i < TitleCount; ++i)
        if (titles_[std::size_t(i)].highlighted)
            return i;
    return -1;
}

const MenuBar::Title& MenuBar::title(int index) const
{
    static const Title none;
    return index >= 0 && index < TitleCount ? titles_[std::size_t(index)] : none;
}

const MenuBar::Block& MenuBar::block(int index) const
{
    static const Block none;
    return index >= 0 && index < TitleCount ? blocks_[std::size_t(index)] : none;
}
