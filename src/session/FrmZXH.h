#pragma once
// The question panel's minimise bar: a small picture box at the panel's top-left corner,
// hidden while the panel is docked. Minimised, the panel takes the bar's size and the bar
// covers it. Its top strip (Label2) and its body drag the panel; its middle (Command2)
// restores it and shows a border while the pointer is over it.

#include <QFrame>
#include <QLabel>
#include <QPixmap>

class FrmZXH : public QFrame {
    Q_OBJECT
public:
    explicit FrmZXH(QWidget* panel);

    QLabel* Label2 = nullptr;    // drag strip across the top
    QLabel* Command2 = nullptr;  // restore button over the middle

    // Places Command2: its design size times the scale, centred across the bar, 270 design
    // twips from the top.
    void placeRestoreButton();
    bool restoreBorderShown() const;

    // The bar's picture, part of the panel's design (54 x 58 pixels).
    static QPixmap designPicture();

signals:
    void restoreClicked();
    // A press on the top strip (after its drag); the panel hands the focus back to the editor.
    void stripPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setRestoreBorder(bool on);
    QPixmap picture_;
};
