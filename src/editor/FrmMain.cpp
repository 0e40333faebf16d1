#include "FrmMain.h"

#include "platform/WindowMove.h"

#include "BoxStyle.h"

#include "CachedTextLabel.h"
#include "FontMap.h"
#include "KeyNumbers.h"
#include "PanelLink.h"
#include "SceneView.h"
#include "core/ErrorGuard.h"
#include "core/PictureLoader.h"
#include "core/Pointers.h"
#include "core/SessionState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "core/WindowInstance.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <utility>

namespace {

// Design geometry (twips).
constexpr double kDesignWidth = 12000;
constexpr double kDesignHeight = 9000;
constexpr int kTallScreenPx = 650;

std::function<QRect()>& screenProbe()
{
    static std::function<QRect()> probe;
    return probe;
}

PanelLink*& currentPanel()
{
    static PanelLink* panel = nullptr;
    return panel;
}

// The button number and shift state of a mouse event (1 left, 2 right, 4 middle; 1 Shift,
// 2 Ctrl, 4 Alt).
int buttonOf(const QMouseEvent* e)
{
    return keys::buttonNumberOf(e->button());
}

int buttonsOf(const QMouseEvent* e)
{
    return keys::buttonsHeldOf(e->buttons());
}

int shiftOf(const QMouseEvent* e)
{
    return keys::shiftStateOf(e->modifiers());
}

double xOf(const QMouseEvent* e)
{
    return sceneview::twipsX(e->position().x());
}

double yOf(const QMouseEvent* e)
{
    return sceneview::twipsY(e->position().y());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Program-wide instance and the desktop

FrmMain* FrmMain::get()
{
    return WindowInstance<FrmMain>::get();
}

bool FrmMain::isLoaded()
{
    return WindowInstance<FrmMain>::isLoaded();
}

bool FrmMain::unload()
{
    return WindowInstance<FrmMain>::unload();
}

void FrmMain::setScreenProbe(std::function<QRect()> probe)
{
    screenProbe() = std::move(probe);
}

QRect FrmMain::screenRect()
{
    if (screenProbe())
        return screenProbe()();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->geometry();
    return QRect(0, 0, 1024, 768);
}

void FrmMain::setPanelLink(PanelLink* panel)
{
    currentPanel() = panel;
    if (isLoaded())
        get()->engine_->setPanel(panel);
}

PanelLink* FrmMain::panelLink()
{
    return currentPanel();
}

// ---------------------------------------------------------------------------------------------
// Placement and docking

FrmMain::Placement FrmMain::placementFor(const QRect& screen)
{
    Placement p;
    // The screen's height in twips over 15 against 650 x scaleY: in pixels, taller than 650.
    if (screen.height() > kTallScreenPx) {
        const int w = twips::x(kDesignWidth);
        const int h = twips::y(kDesignHeight);
        p.maximised = false;
        p.geometry = QRect(screen.x() + (screen.width() - w) / 2, screen.y() + (screen.height() - h) / 2, w, h);
    } else {
        p.maximised = true;
        p.geometry = screen;
    }
    return p;
}

bool FrmMain::titleDragAllowed(const QRect& screen)
{
    return screen.height() >= kTallScreenPx;
}

void FrmMain::dockPanel()
{
    PanelLink* panel = panelLink();
    if (!panel)
        return;
    errors::guardedSilent([&] { panel->moveTo(Left() + Width() - panel->Width(), Top() + Height() - panel->Height()); });
}

void FrmMain::raiseEditor()
{
    if (isVisible())
        windows::keepInFront(this);
}

// ---------------------------------------------------------------------------------------------
// The load

FrmMain::FrmMain() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // White where the step's picture does not cover (see paintEvent).
    windows::useBackdrop(this);
    // The window takes the keys when no answer box has them (a step's keys, the box's focus
    // handed over when it goes), but never by a click: a click on the drawn title or on the
    // step's picture, which cannot take the focus themselves, leaves an answer box its focus
    // and the text it has selected, so that what is typed next reaches it.
    setFocusPolicy(Qt::TabFocus);
    setWindowTitle(sessionState().programTitle);

    engine_ = std::make_unique<EditorEngine>(pictureStore_, panelLink(),
                                             std::make_unique<FormEditorTimer>(100, QStringLiteral("Timer2")),
                                             std::make_unique<FormEditorTimer>(1000, QStringLiteral("Timer3")));
    judges_ = std::make_unique<EditorJudges>(*engine_);
    engine_->hooks.raiseEditor = [this] {
        // Every layout orders the windows while it runs (at its start and at its end): the
        // focus and selection a layout gives the answer box are applied once per layout.
        if (engine_->isLayingOut())
            ++layoutCount_;
        raiseEditor();
    };
    engine_->hooks.sceneChanged = [this] {
        if (!forwarding_)
            drawScene();
    };
    judges_->setMenuPresenter(this);

    createControls();
    wireEvents();
    Form_Load();
    drawScene();
}

FrmMain::~FrmMain()
{
    // The boxes go before their style, a member let go of before the window's children.
    delete std::exchange(Text1, nullptr);
    delete std::exchange(Text2, nullptr);
    engine_->editorHidden();
    judges_->setMenuPresenter(nullptr);
    engine_->hooks.raiseEditor = nullptr;
    engine_->hooks.sceneChanged = nullptr;
    judges_.reset();
    if (pointerOverride_)
        QGuiApplication::restoreOverrideCursor();
}

void FrmMain::createControls()
{
    // Created bottom to top: the picture layers, the menu bar, the hint, the hot spots, the
    // frames, the text boxes, the success message, the logo and the title label.
    for (int k = 1; k <= 5; ++k)
        Image[size_t(k)] = new SceneWidget(SceneWidget::Kind::Picture, this);
    for (int i = 0; i < EditorScene::ArraySize; ++i)
        LMBack[size_t(i)] = new SceneWidget(SceneWidget::Kind::Block, this);
    for (int i = 0; i < EditorScene::ArraySize; ++i) {
        LMenu[size_t(i)] = new SceneWidget(SceneWidget::Kind::MenuTitle, this);
        LMenu[size_t(i)]->setMouseTracking(true);
    }

    LHelp = new QLabel(this);
    LHelp->setAutoFillBackground(true);
    QPalette hint = LHelp->palette();
    hint.setColor(QPalette::Window, QColor(255, 255, 0));
    hint.setColor(QPalette::WindowText, QColor(255, 0, 0));
    LHelp->setPalette(hint);
    QFont hintFont = fontmap::font(QStringLiteral("宋体"), 10.5);
    hintFont.setBold(true);
    LHelp->setFont(hintFont);
    LHelp->setTextFormat(Qt::PlainText);
    windows::putAway(LHelp);

    // The title strip and the success message lie above the pictures but below the hot spots,
    // frames and text boxes: the two text boxes lie above everything.
    // Its 72-point type is drawn once, not again on every paint of the window.
    LblSuccess = new CachedTextLabel(this);
    LblSuccess->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette success = LblSuccess->palette();
    success.setColor(QPalette::WindowText, QColor(255, 0, 0));
    LblSuccess->setPalette(success);
    windows::putAway(LblSuccess);

    ImgLogo = new QLabel(this);
    ImgLogo->setScaledContents(true);

    lblMove = new QLabel(this);
    lblMove->setAttribute(Qt::WA_TranslucentBackground);
    lblMove->installEventFilter(this);

    Label4 = new SceneWidget(SceneWidget::Kind::HotSpot, this);
    Label4->setMouseTracking(true);
    Label1 = new SceneWidget(SceneWidget::Kind::HotSpot, this);
    Label1->setMouseTracking(true);
    for (int i = 0; i < EditorScene::ArraySize; ++i)
        LblXXK[size_t(i)] = new SceneWidget(SceneWidget::Kind::HotSpot, this);
    Image[5]->setMouseTracking(true);

    Shape1 = new SceneWidget(SceneWidget::Kind::Frame, this);
    Shape1->setFramePen(Qt::red, 2);
    Shape4 = new SceneWidget(SceneWidget::Kind::Frame, this);
    Shape4->setFramePen(Qt::red, 2);
    Shape6 = new SceneWidget(SceneWidget::Kind::Frame, this);
    Shape6->setFramePen(Qt::black, 1, Qt::DotLine);

    foresee_ = new QTimer(this);
    foresee_->setSingleShot(true);
    connect(foresee_, &QTimer::timeout, this, [this] { foreseeNextChange(); });

    Text1 = new QLineEdit(this);
    Text2 = new QLineEdit(this);
    boxStyle_ = std::make_unique<BoxStyle>();
    for (QLineEdit* box : {Text1, Text2}) {
        box->setStyle(boxStyle_.get());
        box->installEventFilter(this);
        windows::putAway(box);
    }

}

void FrmMain::Form_Load()
{
    SessionState& s = sessionState();
    // The icon (a picture that does not load leaves the designed one).
    errors::guardedSilent([&] { setWindowIcon(QIcon(pictures::loadPicture(s.dataPath + QStringLiteral("l62011.rar")))); });
    // Maximised, or design size centred on a screen taller than 650 pixels.
    const Placement place = placementFor(screenRect());
    setGeometry(place.geometry);
    if (place.maximised)
        setWindowState(Qt::WindowMaximized);
    // The question panel at the bottom-right corner.
    dockPanel();
    // The logo.
    ImgLogo->setGeometry(twips::rect(10200, 8235, 1740, 345));
    errors::guardedSilent([&] { ImgLogo->setPixmap(pictures::loadPicture(s.dataPath + QStringLiteral("l62009.rar"))); });
    // The menu-bar titles' type; the judges lay the titles out with their height.
    const QFont titleFont = fontmap::font(QStringLiteral("宋体"), fontmap::scaledPoints(9));
    for (SceneWidget* title : LMenu)
        title->setFont(titleFont);
    judges_->menuBar().setTitleHeight(sceneview::twipsY(LMenu[0]->titleSize(QStringLiteral("文件(&F)")).height()));
    // The titles' background blocks take their designed width; a step's menu bar sets its own.
    for (SceneControl& block : engine_->scene.LMBack)
        block.width = 870 * s.scaleX;
    // Every question of the session starts again at its first step.
    for (int q = 0; q < 40; ++q)
        s.savedStep[size_t(q)] = 1;
    // The title label over the simulated title bar.
    lblMove->setGeometry(twips::rect(1440, 0, 9495, 375));
    // The success message: its type and place; put away until a step shows it.
    LblSuccess->setFont(fontmap::font(QStringLiteral("宋体"), fontmap::scaledPoints(72)));
    successAt_ = QPoint(twips::x(2640), twips::y(3840));
    windows::putAway(LblSuccess);
}

// ---------------------------------------------------------------------------------------------
// Events forwarded to the judges

template <class F>
void FrmMain::forward(F&& f)
{
    ++forwarding_;
    errors::guardedSilent(std::forward<F>(f));
    --forwarding_;
    if (forwarding_ == 0)
        drawScene();
}

void FrmMain::wireEvents()
{
    EditorJudges& j = *judges_;

    Label1->onPress = [this, &j](QMouseEvent* e) { forward([&] { j.label1MouseDown(buttonOf(e), shiftOf(e)); }); };
    Label1->onDoubleClick = [this, &j](QMouseEvent* e) { forward([&] { j.label1DoubleClick(buttonOf(e), shiftOf(e)); }); };
    Label1->onMove = [this, &j](QMouseEvent* e) { forward([&] { j.label1MouseMove(buttonsOf(e), shiftOf(e)); }); };
    Label1->onRelease = [this, &j](QMouseEvent* e) { forward([&] { j.label1MouseUp(buttonOf(e), shiftOf(e)); }); };

    Label4->onPress = [this, &j](QMouseEvent* e) {
        forward([&] { j.label4MouseDown(buttonOf(e), shiftOf(e), xOf(e), yOf(e)); });
    };
    Label4->onMove = [this, &j](QMouseEvent* e) {
        forward([&] { j.label4MouseMove(buttonsOf(e), shiftOf(e), xOf(e), yOf(e)); });
    };
    Label4->onRelease = [this, &j](QMouseEvent* e) {
        forward([&] { j.label4MouseUp(buttonOf(e), shiftOf(e), xOf(e), yOf(e)); });
    };

    SceneWidget* image5 = Image[5];
    image5->onPress = [this, &j](QMouseEvent* e) { forward([&] { j.image5MouseDown(buttonOf(e), shiftOf(e)); }); };
    image5->onMove = [this, &j](QMouseEvent* e) {
        forward([&] { j.image5MouseMove(buttonsOf(e), shiftOf(e), xOf(e), yOf(e)); });
    };
    image5->onRelease = [this, &j](QMouseEvent* e) { forward([&] { j.image5MouseUp(buttonOf(e), shiftOf(e)); }); };
    for (int k = 1; k <= 4; ++k)
        Image[size_t(k)]->onClick = [this, &j] { forward([&] { j.formClick(); }); };

    for (int i = 0; i < EditorScene::ArraySize; ++i) {
        LMenu[size_t(i)]->onMove = [this, &j, i](QMouseEvent*) { forward([&] { j.menuTitleMouseMove(i); }); };
        LMenu[size_t(i)]->onClick = [this, &j, i] { forward([&] { j.menuTitleClick(i); }); };
        LMBack[size_t(i)]->onClick = [this, &j, i] { forward([&] { j.menuBlockClick(i); }); };
        LblXXK[size_t(i)]->onClick = [this, i] { forward([&] { engine_->LblXXK_Click(i); }); };
    }

    connect(Text1, &QLineEdit::textEdited, this, [this, &j](const QString& text) { forward([&] { j.text1Changed(text); }); });
    connect(Text2, &QLineEdit::textEdited, this, [this, &j](const QString& text) { forward([&] { j.text2Changed(text); }); });
}

void FrmMain::mouseReleaseEvent(QMouseEvent* event)
{
    // A click on the window's background (Form_Click).
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        forward([&] { judges_->formClick(); });
    QWidget::mouseReleaseEvent(event);
}

void FrmMain::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return;
    const int code = keys::keyEventCode(event->key(), event->modifiers());
    const int shift = keys::shiftStateOf(event->modifiers());
    forward([&] { judges_->formKeyUp(code, shift); });
}

bool FrmMain::focusNextPrevChild(bool)
{
    // Tab is a key of the simulated editor, not a move between the window's controls.
    return false;
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblMove)
        return titleStripEvent(event);
    if (watched == Text1 || watched == Text2)
        return answerBoxEvent(static_cast<QLineEdit*>(watched), event);

    // The popup's entries answer the left button only.
    if (qobject_cast<QMenu*>(watched) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return true;

    return QWidget::eventFilter(watched, event);
}

// The drawn title strip: a press begins a drag of the window, which follows the pointer while
// the left button is held; the panel docks again at its end.
bool FrmMain::titleStripEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        lblMove_MouseDown(e->button(), e->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint global = e->globalPosition().toPoint();
        if (!(e->buttons() & Qt::LeftButton))
            titlePressed_ = false;
        else if (manualDrag_)
            move(dragWindowStart_ + (global - dragPressGlobal_));
        else if (titlePressed_ && WindowDrag::farEnough(dragPressGlobal_, global))
            beginTitleDrag(global);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton)
            titlePressed_ = false;
        if (e->button() == Qt::LeftButton && manualDrag_) {
            manualDrag_ = false;
            titleDragging_ = false;
            dockPanel();
        }
        return true;
    }
    default:
        return false;
    }
}

// An answer box's keys, presses and focus, handed to the judges; the box still gets all but
// its key releases.
bool FrmMain::answerBoxEvent(QLineEdit* box, QEvent* event)
{
    EditorJudges& j = *judges_;
    switch (event->type()) {
    case QEvent::KeyRelease: {
        auto* e = static_cast<QKeyEvent*>(event);
        if (e->isAutoRepeat())
            return true;
        const int code = keys::keyEventCode(e->key(), e->modifiers());
        const int shift = keys::shiftStateOf(e->modifiers());
        // The window sees every key first; one release completes at most one step.
        forward([&] {
            if (!j.formKeyUp(code, shift) && box == Text1)
                j.text1KeyUp(code);
        });
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (box == Text1)
            forward([&] { j.text1MouseDown(); });
        return false;
    case QEvent::MouseButtonRelease:
        if (box == Text1) {
            const QString selected = Text1->selectedText();
            forward([&] { j.text1MouseUp(selected); });
        }
        return false;
    case QEvent::FocusIn:
        if (box == Text1)
            errors::guardedSilent([&] { j.text1GotFocus(); });
        return false;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Members used by the panel and the player

void FrmMain::Show()
{
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    windows::bringToFront(this);
}

double FrmMain::Left() const
{
    return twips::fromPxX(frameGeometry().x());
}

double FrmMain::Top() const
{
    return twips::fromPxY(frameGeometry().y());
}

double FrmMain::Width() const
{
    return twips::fromPxX(frameGeometry().width());
}

double FrmMain::Height() const
{
    return twips::fromPxY(frameGeometry().height());
}

int FrmMain::WindowState() const
{
    const Qt::WindowStates st = windowState();
    if (st & Qt::WindowMinimized)
        return 1;
    if (st & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return 2;
    return 0;
}

void FrmMain::showRememberedPictures()
{
    engine_->showRememberedPictures();
    drawScene();
}

void FrmMain::showGuides()
{
    engine_->showGuide();
    drawScene();
}

void FrmMain::focusAnswerBox()
{
    if (boxShown(Text1))
        Text1->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// Window events

void FrmMain::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Hidden by the program (the demonstration, the end of a session): the timed step stops.
    if (!event->spontaneous())
        engine_->editorHidden();
}

void FrmMain::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous())
        event->ignore();
    else
        QWidget::closeEvent(event);
}

void FrmMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A window manager gives the maximised editor its work area once it is shown (the
    // screen less its taskbar): the panel docks again on the corner it then has.
    if (event->spontaneous() && windowmove::managerRuns())
        dockPanel();
}

void FrmMain::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (!titleDragging_)
        return;
    dockPanel();
    // The drag ends with the left button's release (the window system may keep the release).
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton) && !manualDrag_)
        titleDragging_ = false;
}

void FrmMain::lblMove_MouseDown(Qt::MouseButton button, const QPoint& globalPos)
{
    if (!titleDragAllowed(screenRect()))
        return;
    if (button == Qt::LeftButton) {
        // The move begins once the pointer has moved with the button held (beginTitleDrag): a
        // move handed to the window system after a click's release would leave the window
        // following the pointer.
        titlePressed_ = true;
        manualDrag_ = false;
        dragPressGlobal_ = globalPos;
        dragWindowStart_ = pos();
    }
    dockPanel();
}

void FrmMain::beginTitleDrag(const QPoint& globalPos)
{
    titlePressed_ = false;
    titleDragging_ = true;
    manualDrag_ = !WindowDrag::beginMove(this, dragWindowStart_, dragPressGlobal_, globalPos);
}
