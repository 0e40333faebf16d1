#pragma once
// The question panel as the editor sees it (PanelLink), for the editor's tests: it keeps the
// captions the editor writes and counts what the editor asks of it.

#include "editor/PanelLink.h"

#include <QString>

class FakePanel : public PanelLink {
public:
    QString unit;
    QString biao;
    int topmostCalls = 0;
    double left = -1;
    double top = -1;
    int moves = 0;

    QString LblUnitCaption() const override { return unit; }
    void setLblUnitCaption(const QString& c) override { unit = c; }
    QString LblBiaoCaption() const override { return biao; }
    void setLblBiaoCaption(const QString& c) override { biao = c; }
    void keepTopmost() override { ++topmostCalls; }
    double Width() const override { return 4980; }
    double Height() const override { return 3630; }
    void moveTo(double l, double t) override
    {
        left = l;
        top = t;
        ++moves;
    }
};
