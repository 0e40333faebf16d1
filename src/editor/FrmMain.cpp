#include "FrmMain.h"

#include "FontMap.h"
#include "core/ErrorGuard.h"
#include "core/PictureLoader.h"
#include "core/SessionState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "core/WindowInstance.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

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

std::function<QWidget*()>& panelProvider()
{
    static std::function<QWidget*()> provider;
    return provider;
}

QWidget* panelWindow()
{
    QWidget* panel = nullptr;
    if (panelProvider())
        errors::guardedSilent([&] { panel = panelProvider()(); });
    return panel ? panel->window() : nullptr;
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

void FrmMain::setPanelWindow(std::function<QWidget*()> provider)
{
    panelProvider() = std::move(provider);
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

QRect FrmMain::dockedPanelRect(const QRect& editorFrame, const QSize& panelSize)
{
    return QRect(editorFrame.x() + editorFrame.width() - panelSize.width(),
                 editorFrame.y() + editorFrame.height() - panelSize.height(), panelSize.width(),
                 panelSize.height());
}

void FrmMain::dockPanel()
{
    QWidget* panel = panelWindow();
    if (!panel || panel == this)
        return;
    const QRect r = dockedPanelRect(frameGeometry(), panel->frameGeometry().size());
    panel->move(r.topLeft());
}

void FrmMain::keepOrder()
{
    if (QWidget* panel = panelWindow(); panel && panel != this)
        windows::setTopmost(panel);
    if (isVisible())
        windows::bringToFront(this);
}

// ---------------------------------------------------------------------------------------------
// The load

FrmMain::FrmMain() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    setWindowTitle(sessionState().programTitle);

    ImgLogo = new QLabel(this);
    ImgLogo->setScaledContents(true);

    lblMove = new QLabel(this);
    lblMove->setAttribute(Qt::WA_TranslucentBackground);
    lblMove->installEventFilter(this);

    Form_Load();
}

FrmMain::~FrmMain() = default;

void FrmMain::Form_Load()
{
    SessionState& s = sessionState();
    // 1. The icon.
    errors::guardedSilent([&] { setWindowIcon(QIcon(pictures::loadPicture(s.dataPath + QStringLiteral("l62011.rar")))); });
    // 2-3. Maximised, or design size centred on a screen taller than 650 pixels.
    const Placement place = placementFor(screenRect());
    setGeometry(place.geometry);
    if (place.maximised)
        setWindowState(Qt::WindowMaximized);
    // 4. The question panel at the bottom-right corner.
    dockPanel();
    // 6. The logo.
    ImgLogo->setGeometry(twips::rect(10200, 8235, 1740, 345));
    errors::guardedSilent([&] { ImgLogo->setPixmap(pictures::loadPicture(s.dataPath + QStringLiteral("l62009.rar"))); });
    // 8. Every question of the session starts again at its first step.
    for (int q = 0; q < 40; ++q)
        s.savedStep[q] = 1;
    // 10. The title label over the simulated title bar.
    lblMove->setGeometry(twips::rect(1440, 0, 9495, 375));
    lblMove->raise();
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

void FrmMain::setWindowStateValue(int state)
{
    switch (state) {
    case 1: setWindowState(Qt::WindowMinimized); break;
    case 2: setWindowState(Qt::WindowMaximized); break;
    default: setWindowState(Qt::WindowNoState); break;
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing and events

void FrmMain::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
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
        titleDragging_ = true;
        manualDrag_ = false;
        QWindow* native = windowHandle();
        if (!(native && native->startSystemMove())) {
            manualDrag_ = true;
            dragPressGlobal_ = globalPos;
            dragWindowStart_ = pos();
        }
    }
    dockPanel();
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblMove) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* e = static_cast<QMouseEvent*>(event);
            lblMove_MouseDown(e->button(), e->globalPosition().toPoint());
            return true;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (manualDrag_ && (e->buttons() & Qt::LeftButton))
                move(dragWindowStart_ + (e->globalPosition().toPoint() - dragPressGlobal_));
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton && manualDrag_) {
                manualDrag_ = false;
                titleDragging_ = false;
                dockPanel();
            }
            return true;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
