#pragma once
// FrmMain: the simulated web-page editor window, 800 x 600 pixels without frame or title bar,
// in which every step of an operating task is drawn and judged. The window holds its
// controls, converts each mouse and key event into the editor's twips relative to the
// control, hands it to the judges, and draws the screen that the step layout describes
// (EditorEngine with its EditorJudges). One program-wide instance (FrmMain::get()), created
// on first use.

#include "EditorEngine.h"
#include "EditorJudges.h"
#include "MenuJudge.h"
#include "PictureStore.h"

#include <QPixmap>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class BoxStyle;
class PanelLink;
class QLabel;
class QLineEdit;
class QTimer;
class SceneWidget;

class FrmMain : public QWidget, private MenuPresenter {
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

    // --- What the desktop gives the window (set before the window is created) ---
    // The screen's rectangle in pixels; empty: the primary screen.
    static void setScreenProbe(std::function<QRect()> probe);
    static QRect screenRect();
    // The question panel: docked at the editor's bottom-right corner, kept above it, and
    // told of completed questions. Null: no panel.
    static void setPanelLink(PanelLink* panel);
    static PanelLink* panelLink();

    // --- Placement (pixels; the design size is 12000 x 9000 twips) ---
    struct Placement {
        bool maximised = false;
        QRect geometry; // the normal window's rectangle, or the screen when maximised
    };
    // Maximised on a screen at most 650 pixels tall, otherwise design size centred.
    static Placement placementFor(const QRect& screen);
    // The title label drags the window on a screen at least 650 pixels tall.
    static bool titleDragAllowed(const QRect& screen);

    // --- The editor ---
    EditorEngine& engine() { return *engine_; }
    EditorJudges& judges() { return *judges_; }
    // Draws the scene as the engine and the judges left it.
    void drawScene();

    // --- Members the question panel and the demonstration player use ---
    // Shows the window (restored when minimised) without waiting and makes it active.
    void Show();
    // Outer edges in screen twips (15 per pixel at scale 1).
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    // 0 normal, 1 minimised, 2 maximised.
    int WindowState() const;
    // Timer2: its next tick lays out step currentStep of question currentQuestion.
    EditorTimer& Timer2() { return engine_->Timer2(); }
    void armLayout() { engine_->armLayoutTimer(); }
    // The question's remembered pictures (questionPictures of currentQuestion).
    void showRememberedPictures();
    // The hint button: LHelp, Shape1 and Shape4 shown at once.
    void showGuides();
    // Text1.SetFocus: nothing happens while the box is put away.
    void focusAnswerBox();
    // The docking rule: the panel's bottom-right corner on the window's, now.
    void dockPanel();

    // --- Controls, named as in the window's design ---
    QLabel* lblMove = nullptr;                // over the simulated title bar: drags the window
    QLabel* ImgLogo = nullptr;
    std::array<SceneWidget*, 6> Image{};      // Image[1]..Image[5]; Image[0] is unused
    SceneWidget* Label1 = nullptr;            // the step's hot spot
    SceneWidget* Shape1 = nullptr;            // its red frame
    SceneWidget* Label4 = nullptr;            // the second hot spot
    SceneWidget* Shape4 = nullptr;            // its frame
    SceneWidget* Shape6 = nullptr;            // the marker frame of drags from Label4
    std::array<SceneWidget*, 11> LblXXK{};    // tab spots of a dialog; 0 the step-back spot
    std::array<SceneWidget*, 11> LMenu{};     // menu-bar titles
    std::array<SceneWidget*, 11> LMBack{};    // their highlight blocks
    QLineEdit* Text1 = nullptr;               // the answer box
    QLineEdit* Text2 = nullptr;               // the rename box
    QLabel* LHelp = nullptr;                  // the hint
    QLabel* LblSuccess = nullptr;             // "操作成功！"

    // Whether the step shows the answer or rename box. A box the step does not show is put
    // away out of sight (windows::putAway) and takes no focus.
    static bool boxShown(const QLineEdit* box);

    // The popup menu wm100 while it is open (tests choose its entries); null otherwise.
    class QMenu* openMenu() const { return openMenu_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The window draws no mark of its own focus: the focus going to or from an answer box, or
    // the window being activated, paints nothing again (a widget that takes the focus would
    // repaint whole).
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // A close from the window manager is refused: hidden, the editor would leave the question
    // panel alone with the exam clock running. The panel's own buttons leave the session.
    void closeEvent(QCloseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void createControls();
    void wireEvents();
    void lblMove_MouseDown(Qt::MouseButton button, const QPoint& globalPos);
    void beginTitleDrag(const QPoint& globalPos);
    // The parts of eventFilter: the title strip's and an answer box's events.
    bool titleStripEvent(QEvent* event);
    bool answerBoxEvent(QLineEdit* box, QEvent* event);
    void raiseEditor();
    void applyTextBox(QLineEdit* box, const SceneTextBox& c);
    void applyHint();
    void applyPointers();
    void applyFocus();
    // Runs a forwarded event and draws what it changed.
    template <class F>
    void forward(F&& f);

    // MenuPresenter: wm100 as a QMenu, shown modally at `at` (window twips) or the pointer.
    std::optional<MenuChoice> popup(const MenuModel& menu, const std::optional<QPointF>& at) override;

    FilePictureStore pictureStore_;
    // The style of the two boxes: they draw with it, so the destructor deletes them before it.
    std::unique_ptr<BoxStyle> boxStyle_;
    std::unique_ptr<EditorEngine> engine_;
    std::unique_ptr<EditorJudges> judges_;
    quint64 layoutCount_ = 0;        // grows with every step layout
    QPixmap picture_;                // the window's own picture (the step's background)
    QString picturePath_;
    // While the candidate reads a step, the glyphs of the texts the next step writes are
    // loaded, and where its picture differs from this one is worked out once the helper
    // threads decoded it, so that the click finds both known.
    void foreseeNextChange();
    QTimer* foresee_ = nullptr;
    quint64 foreseenLayout_ = 0;
    int foreseeTries_ = 0;
    quint64 appliedLayout_ = 0;      // the layout whose focus and selection were applied
    QPoint successAt_;               // where the success message shows
    int forwarding_ = 0;             // events being forwarded (draw once at their end)
    bool pointerOverride_ = false;   // a drag pointer overrides the pointer everywhere
    class QMenu* openMenu_ = nullptr;
    bool titlePressed_ = false;      // the title is pressed, the pointer has not moved yet
    bool titleDragging_ = false;     // the panel follows the moves of a title drag
    bool manualDrag_ = false;        // the window follows the pointer by hand
    QPoint dragPressGlobal_;
    QPoint dragWindowStart_;
};
