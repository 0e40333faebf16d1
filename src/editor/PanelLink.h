#pragma once
// What the editor uses of the question panel FrmTm. The panel implements it; the editor window
// is given one at start. Every member may load the panel when it is not loaded (without
// showing it), as reading or setting any of the panel's members does.

#include <QString>

class PanelLink {
public:
    virtual ~PanelLink() = default;

    // LblUnit: the list of unfinished questions.
    virtual QString LblUnitCaption() const = 0;
    virtual void setLblUnitCaption(const QString& caption) = 0;

    // LblBiao: the panel's title.
    virtual QString LblBiaoCaption() const = 0;
    virtual void setLblBiaoCaption(const QString& caption) = 0;

    // Keeps the panel above every window (SetWindowPos with HWND_TOPMOST on its handle,
    // position and size unchanged).
    virtual void keepTopmost() = 0;

    // Outer size and position in screen twips, for docking the panel at the editor's
    // bottom-right corner: callers read Width and Height and set Left and Top.
    virtual double Width() const = 0;
    virtual double Height() const = 0;
    virtual void moveTo(double left, double top) = 0;
};
