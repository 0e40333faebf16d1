#pragma once
// vemoButton: the push button of every panel and dialog, drawn from one picture. The picture is
// a strip of four frames of equal width side by side: normal, hover, pressed, disabled. An
// optional caption is drawn centred over the frame on whole multiples of 15 twips, one pixel
// right and down while pressed. While the pointer is over the button or a mouse button is held,
// a 100 ms poll asks which widget is under the pointer and returns the face to normal once it
// is elsewhere. Every release of a mouse button that was pressed on the button raises Click,
// wherever the pointer is by then, after the face has returned to rest.
//
// Place, size and visibility are the widget's own (setGeometry, move, resize, setVisible);
// Enabled is QWidget::setEnabled: a disabled button shows its disabled frame and receives no
// pointer input. Font is the widget's font (inherited from the container unless set).

#include "FormTimer.h"

#include <QColor>
#include <QCursor>
#include <QPixmap>
#include <QWidget>
#include <optional>

class VemoButton : public QWidget {
    Q_OBJECT
public:
    enum Frame { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

    // index: the button's index in its control array (-1 for a button on its own).
    explicit VemoButton(QWidget* parent = nullptr, int index = -1);

    int index() const { return index_; }

    // Caption colour (default: the system's button text colour).
    QColor foreColor() const { return foreColor_; }
    void setForeColor(const QColor& colour);

    // Setting the caption places it centred at once.
    QString caption() const { return caption_; }
    void setCaption(const QString& text);

    // Font attributes of the caption; they do not move it (it keeps its place until it is next
    // placed: a move onto the resting button, a press, a release, the poll, a resize, a caption).
    void setFontBold(bool on);
    // Throws RunError 380 (invalid property value) for a size that is not positive.
    void setFontSize(double points);

    // The button's pointer: a classic pointer number (0 default, 1-15 stock, 99 the MouseIcon).
    // setMousePointer throws RunError 380 for a number outside those.
    int mousePointer() const { return mousePointer_; }
    void setMousePointer(int number);
    const std::optional<QCursor>& mouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const std::optional<QCursor>& pointer);

    // The strip of four frames. Setting it keeps the frame shown.
    const QPixmap& picture() const { return picture_; }
    void setPicture(const QPixmap& strip);

    // The frame shown and where the caption is drawn (pixels, relative to the button).
    Frame frame() const { return frame_; }
    QRect captionRect() const;
    // Whether the hover poll is running.
    bool isPolling() const { return poll_.isEnabled(); }
    // The hover poll's interval.
    static constexpr int PollMs = 100;

    // Left of a centred caption in twips: (N((W - w) / 2) \ 15) x 15, N rounding halves to the
    // even whole number, \ dividing toward zero. The same rule gives the top from the heights.
    static int centredOffsetTwips(int buttonTwips, int captionTwips);

signals:
    // Raised on every release of a mouse button pressed on the button; carries index().
    void Click(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showFrame(Frame frame);
    void placeCaption(bool pressed);
    QSize captionSize() const;
    void pollTick();

    int index_ = -1;
    QColor foreColor_;
    QString caption_;
    QPixmap picture_;
    int mousePointer_ = 0;
    std::optional<QCursor> mouseIcon_;
    Frame frame_ = Normal;
    QPoint captionPos_;
    FormTimer poll_;
};
