#pragma once
// FrmPicture: the pop-up that shows a question's picture. A frameless red window kept above all
// others, not in the task bar, sized to the picture with a red margin of 60 design twips on
// every side, centred on the screen, dragged by a left press on the margin or the picture.
// It is hidden and shown again rather than unloaded. A modal window of the program that opens
// while the picture is shown would lie under it, blocked by nothing the user can see and
// unreachable: the pop-up makes way and hides itself.
//
// What the question panel does with it (one program-wide instance, WindowInstance<FrmPicture>):
//   load a picture:  setPicture(pictures::loadDataPicture(id))   (creates it, hidden)
//   show:            show(); Timer1->setEnabled(true);            (lays out 100 ms later)
//   hide:            setVisible(false);

#include "FormTimer.h"

#include <QPixmap>
#include <QWidget>

class QLabel;

class FrmPicture : public QWidget {
    Q_OBJECT
public:
    explicit FrmPicture(QWidget* parent = nullptr);

    // Image1's picture; the image takes the picture's size.
    void setPicture(const QPixmap& picture);

    QLabel* Image1 = nullptr;
    // The one-shot layout timer (100 ms, enabled when the window is created).
    FormTimer* Timer1 = nullptr;

signals:
    // The pop-up hid itself: the window manager closed it, or a modal window of the program
    // opened. The panel's show/hide button then offers to show it again.
    void hiddenByItself();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Timer1_Timer();
};
