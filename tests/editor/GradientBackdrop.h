#pragma once
// A background in which every pixel differs from its neighbours, so that any difference in how
// something drawn over it is blended at its edges shows: for tests that compare a copied
// drawing with Qt's own.
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

inline void paintGradient(QPainter& p, const QRect& r)
{
    QLinearGradient g(0, 0, r.width(), r.height());
    g.setColorAt(0, QColor(20, 200, 90));
    g.setColorAt(0.5, QColor(250, 250, 250));
    g.setColorAt(1, QColor(40, 30, 220));
    p.fillRect(r, g);
}

class GradientBackdrop : public QWidget {
public:
    explicit GradientBackdrop(const QSize& size)
    {
        resize(size);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintGradient(p, rect());
    }
};
