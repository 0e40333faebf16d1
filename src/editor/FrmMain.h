#pragma once
// FrmMain: the simulated web-page editor window, 800 x 600 pixels without frame or title bar,
// in which every step of an operating task is drawn and judged. The window holds its
// controls, converts each mouse and key event into the editor's twips relative to the
// control, hands it to the judges, and draws the screen that the step layout describes.
// One program-wide instance (FrmMain::get()), created on first use.

#include <QPixmap>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>

class QLabel;

class FrmMain : public QWidget {
    Q_OBJECT
public:
    // The window's load: icon, place on the screen, docking of the question panel, logo,
    // menu-bar labels, remembered steps back to 1, title label, success label.
    FrmMain();
    ~FrmMain() override;

    // The program-wide window, created (loaded, not shown) when it is not loaded.
    static FrmMain* get();
    static bool isLoaded();
    static bool unload();

    // --- What the desktop gives the window (tests replace it before creating the window) ---
    // The screen's rectangle in pixels; empty: the primary screen.
    static void setScreenProbe(std::function<QRect()> probe);
    static QRect screenRect();
    // The question panel's window, which is docked at the editor's bottom-right corner and
    // kept above it. Asking for it creates the panel when it is not loaded. Empty or null:
    // no panel to dock or order.
    static void setPanelWindow(std::function<QWidget*()> provider);

    // --- Placement (pixels; the design size is 12000 x 9000 twips) ---
    struct Placement {
        bool maximised = false;
        QRect geometry; // the normal window's rectangle, or the screen when maximised
    };
    // Maximised on a screen at most 650 pixels tall, otherwise design size centred.
    static Placement placementFor(const QRect& screen);
    // The title label drags the window on a screen at least 650 pixels tall.
    static bool titleDragAllowed(const QRect& screen);
    // The panel's outer bottom-right corner on the editor's, the panel's size unchanged.
    static QRect dockedPanelRect(const QRect& editorFrame, const QSize& panelSize);

    // --- Members the question panel and the demonstration player use ---
    // Shows the window without waiting and makes it the active window.
    void Show();
    bool Visible() const { return isVisible(); }
    void setVisibleState(bool visible) { setVisible(visible); }
    // Outer edges in screen twips (15 per pixel at scale 1).
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    // 0 normal, 1 minimised, 2 maximised.
    int WindowState() const;
    void setWindowStateValue(int state);

    // The docking rule: the panel's bottom-right corner on the window's, now.
    void dockPanel();
    // Window order: the panel above every window, the editor in front of the others.
    void keepOrder();

    // --- Controls, named as in the window's design ---
    QLabel* lblMove = nullptr;  // over the simulated title bar; a press drags the window
    QLabel* ImgLogo = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void lblMove_MouseDown(Qt::MouseButton button, const QPoint& globalPos);

    QPixmap picture_;           // the window's own picture (the step's background)
    bool titleDragging_ = false; // the panel follows the moves of a title drag
    bool manualDrag_ = false;    // the window follows the pointer by hand
    QPoint dragPressGlobal_;
    QPoint dragWindowStart_;
};
