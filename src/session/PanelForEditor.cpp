/*
 * Adapts FrmTm to PanelLink for the editor, fetching the panel afresh on every call; sizes go out
 * in twips, positions come in as twips and are rounded to the nearest pixel.
 */
#include "PanelForEditor.h"

#include "FrmTm.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"

#include <cmath>

namespace {

class PanelForEditor final : public PanelLink {
public:
    QString LblUnitCaption() const override { return FrmTm::get()->LblUnit->text(); }
    void setLblUnitCaption(const QString& caption) override { FrmTm::get()->LblUnit->setText(caption); }
    QString LblBiaoCaption() const override { return FrmTm::get()->LblBiao->text(); }
    void setLblBiaoCaption(const QString& caption) override { FrmTm::get()->LblBiao->setText(caption); }
    void keepTopmost() override { windows::setTopmost(FrmTm::get()); }
    double Width() const override { return twips::fromPxX(FrmTm::get()->width()); }
    double Height() const override { return twips::fromPxY(FrmTm::get()->height()); }
    void moveTo(double left, double top) override
    {
        // Docked inside the work area: a window manager's taskbar would cover the panel's
        // bottom row where the editor reaches under it.
        windows::moveIntoWorkArea(FrmTm::get(),
                                  QPoint(int(std::lround(left / twips::PerPixel)), int(std::lround(top / twips::PerPixel))));
    }
};

} // namespace

PanelLink& panelForEditor()
{
    // A function-local static: one adapter, built on the first call and shared by every caller.
    static PanelForEditor link;
    return link;
}
