// The question panel: its controls, its set-up when it is created, and its handling as a
// window (docking, minimising, dragging, focus hand-back, close guard). The question load,
// the commands, the picker and the timers are in FrmTmCommands.cpp.
#include "FrmTm.h"

#include "EditorLink.h"
#include "PanelClock.h"
#include "PanelGeometry.h"
#include "PanelHooks.h"
#include "PanelPicker.h"
#include "PanelText.h"
#include "UnfinishedListLabel.h"
#include "core/ErrorGuard.h"
#include "core/PictureLoader.h"
#include "core/SessionState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "core/WindowRules.h"
#include "core/WindowInstance.h"
#include "platform/InputGate.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {

QRect px(const QRectF& design)
{
    return twips::rect(design.left(), design.top(), design.width(), design.height());
}

void setPointSize(QWidget* w, double designPoints)
{
    QFont f = w->font();
    f.setPointSizeF(panel::fontPoints(designPoints));
    w->setFont(f);
}

const QColor kPanelBack(0xF0, 0xF0, 0xF0);
const QColor kTitleStrip(0x1F, 0x5F, 0xB0);

void fillBackground(QWidget* w, const QColor& colour)
{
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
}

} // namespace

// A tool window that takes no focus: a click on its buttons acts without taking the activation
// from the editor (the window system's and the toolkit's own activation on a press would repaint
// the editor's answer box as it loses the focus, and the editor then takes the activation back),
// and a dialog opened from it belongs to the editor, which stays the active window, and opens
// over the panel. Task-box selection, scrolling, the picker and the menus work without the focus.
FrmTm::FrmTm()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      TimeKS(this, 60000, false),
      TimerREDO(this, 100, false),
      TimStartYS(this, 100, false)
{
    setObjectName(QStringLiteral("FrmTm"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The editor is kept the active window, so the panel never is: its tool tips (the whole
    // list of unfinished questions) must show without it.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    TimeKS.setObjectName(QStringLiteral("TimeKS"));
    TimerREDO.setObjectName(QStringLiteral("TimerREDO"));
    TimStartYS.setObjectName(QStringLiteral("TimStartYS"));
    TimeKS.onTick = [this] { TimeKS_Timer(); };
    TimerREDO.onTick = [this] { TimerREDO_Timer(); };
    TimStartYS.onTick = [this] { TimStartYS_Timer(); };
    // No window takes input while the panel hands over to the player, from the answer peek's Yes
    // or the demonstration request until the player is up: a press on the panel's buttons (the
    // exam's, the input-method button) or on the editor, or a key, would open a window over the
    // player or act on the session it is about to take over. The one guard of the hand-over.
    connect(&TimStartYS, &FormTimer::enabledChanged, this,
            [this](bool on) { handOverGate_.reset(on ? new InputGate(nullptr) : nullptr); });
    createControls();
    setUp();
}

FrmTm::~FrmTm() = default;

void FrmTm::setFace(VemoButton* button, const QString& name)
{
    errors::guardedSilent([&] { button->setPicture(pictures::loadDataPicture(name)); });
}

FrmTm* FrmTm::get()
{
    if (WindowInstance<FrmTm>::isLoaded())
        return WindowInstance<FrmTm>::get();
    // The first question load creates the editor, whose own load docks the panel: it must
    // find this panel already registered as the instance.
    FrmTm* panel = WindowInstance<FrmTm>::get();
    panel->finishLoad();
    return panel;
}

bool FrmTm::isLoaded()
{
    return WindowInstance<FrmTm>::isLoaded();
}

FrmTm* FrmTm::openForSession()
{
    if (isLoaded()) {
        WindowInstance<FrmTm>::get()->closingForNewSession_ = true;
        WindowInstance<FrmTm>::unload();
    }
    FrmTm* panel = get();
    panel->TimerREDO.setEnabled(true);
    return panel;
}

bool FrmTm::unload()
{
    return WindowInstance<FrmTm>::unload();
}

void FrmTm::createControls()
{
    QFont base(QStringLiteral("宋体"));
    base.setPointSizeF(9);
    setFont(base);

    createTitleStrip();
    createWorkArea();
    createStatusRow();
    createPicker();
    createOverlays();

    // The title strip drags the panel; the editor comes to the front after the press.
    WindowDrag::attach(lblMove, this);
    lblMove->installEventFilter(this);
    RtbTM->installEventFilter(this);
    RtbTM->viewport()->installEventFilter(this);
}

void FrmTm::createTitleStrip()
{
    lblMove = new QLabel(this);
    lblMove->setObjectName(QStringLiteral("lblMove"));
    lblMove->setAttribute(Qt::WA_TranslucentBackground);

    ImgLogo1 = new QLabel(this);
    ImgLogo1->setObjectName(QStringLiteral("ImgLogo1"));
    ImgLogo1->setAttribute(Qt::WA_TransparentForMouseEvents);

    LblBiao = new QLabel(this);
    LblBiao->setObjectName(QStringLiteral("LblBiao"));
    LblBiao->setAttribute(Qt::WA_TransparentForMouseEvents);
    LblBiao->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    LblZXH = new VemoButton(this);
    LblZXH->setObjectName(QStringLiteral("LblZXH"));
    LblClose = new VemoButton(this);
    LblClose->setObjectName(QStringLiteral("LblClose"));
}

void FrmTm::createWorkArea()
{
    FrmZhuYa = new QFrame(this);
    FrmZhuYa->setObjectName(QStringLiteral("FrmZhuYa"));
    fillBackground(FrmZhuYa, kPanelBack);

    for (int i = 0; i < panel::CommandCount; ++i) {
        CmdGN[i] = new VemoButton(FrmZhuYa, i);
        CmdGN[i]->setObjectName(QStringLiteral("CmdGN_%1").arg(i));
        connect(CmdGN[i], &VemoButton::Click, this, [this](int index) { CmdGN_Click(index); });
    }

    RtbTM = new QPlainTextEdit(FrmZhuYa);
    RtbTM->setObjectName(QStringLiteral("RtbTM"));
    RtbTM->setReadOnly(true);
    // The box takes the focus when it is clicked, not whenever the panel becomes the active
    // window (a click on one of its buttons): the focus entering it lays its first line out
    // again and repaints it, inside the click, and the editor takes the focus back at once.
    RtbTM->setFocusPolicy(Qt::ClickFocus);
    RtbTM->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    RtbTM->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RtbTM->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    Image2 = new VemoButton(FrmZhuYa);
    Image2->setObjectName(QStringLiteral("Image2"));
    connect(Image2, &VemoButton::Click, this, [this] { Image2_Click(); });
}

void FrmTm::createStatusRow()
{
    LblTime = new QLabel(FrmZhuYa);
    LblTime->setObjectName(QStringLiteral("LblTime"));
    LblTime->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    PTime = new QFrame(FrmZhuYa);
    PTime->setObjectName(QStringLiteral("PTime"));
    PTime->setFrameShape(QFrame::Box);
    PTime->setLineWidth(1);
    fillBackground(PTime, Qt::white);
    LblTimeJD = new QLabel(PTime);
    LblTimeJD->setObjectName(QStringLiteral("LblTimeJD"));
    fillBackground(LblTimeJD, QColor(0x1F, 0x5F, 0xD0));

    LblName = new QLabel(FrmZhuYa);
    LblName->setObjectName(QStringLiteral("LblName"));
    LblName->setAlignment(Qt::AlignCenter);

    LblIME = new QLabel(QStringLiteral("EN"), FrmZhuYa);
    LblIME->setObjectName(QStringLiteral("LblIME"));
    LblIME->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LblIME->setStyleSheet(QStringLiteral("color: white; background: #1F5FB0; padding-left: 2px;"));
    LblIME->installEventFilter(this);

    CmdEn = new VemoButton(FrmZhuYa);
    CmdEn->setObjectName(QStringLiteral("CmdEn"));
    connect(CmdEn, &VemoButton::Click, this, [this] {
        if (panelHooks().imeSettingClicked)
            panelHooks().imeSettingClicked(*this);
    });

    PicUnit = new QFrame(FrmZhuYa);
    PicUnit->setObjectName(QStringLiteral("PicUnit"));
    fillBackground(PicUnit, kPanelBack);
    PicUnit->installEventFilter(this);
    LblUnit = new UnfinishedListLabel(QStringLiteral("未完成的题目:"), PicUnit);
    LblUnit->setObjectName(QStringLiteral("LblUnit"));
    LblUnit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LblUnit->setMouseTracking(true);
    LblUnit->installEventFilter(this);
}

void FrmTm::createPicker()
{
    FrmSelect = new QFrame(this);
    FrmSelect->setObjectName(QStringLiteral("FrmSelect"));
    fillBackground(FrmSelect, kPanelBack);
    for (int i = 1; i <= 40; ++i) {
        CmTNO[i] = new VemoButton(FrmSelect, i);
        CmTNO[i]->setObjectName(QStringLiteral("CmTNO_%1").arg(i));
        connect(CmTNO[i], &VemoButton::Click, this, [this](int index) { CmTNO_Click(index); });
    }
    CmdSelFH = new VemoButton(FrmSelect);
    CmdSelFH->setObjectName(QStringLiteral("CmdSelFH"));
    connect(CmdSelFH, &VemoButton::Click, this, [this] { FrmSelect->hide(); });
    CmdSelLast = new VemoButton(FrmSelect);
    CmdSelLast->setObjectName(QStringLiteral("CmdSelLast"));
    connect(CmdSelLast, &VemoButton::Click, this, [this] { CmdSelLast_Click(); });
    CmdSelNext = new VemoButton(FrmSelect);
    CmdSelNext->setObjectName(QStringLiteral("CmdSelNext"));
    connect(CmdSelNext, &VemoButton::Click, this, [this] { CmdSelNext_Click(); });
}

void FrmTm::createOverlays()
{
    FrmKSXX = new ::FrmKSXX(this);
    connect(FrmKSXX->CmdKSFH, &VemoButton::Click, this, [this] { FrmKSXX->hide(); });

    FrmZXH = new ::FrmZXH(this);
    connect(FrmZXH, &FrmZXH::restoreClicked, this, [this] { restore(); });
    connect(FrmZXH, &FrmZXH::stripPressed, this,
            [this] { QTimer::singleShot(0, this, [this] { bringEditorToFront(); }); });

    connect(LblZXH, &VemoButton::Click, this, [this] { minimise(); });
    // LblClose is a face only: it has no action.
}

void FrmTm::setUp()
{
    placeWindow();
    placeTitleStrip();
    placeControls();
    showClockAndCandidate();
    setUpPicker();

    SessionState& s = sessionState();
    if (!(s.questionStatus[0] & visited))
        s.questionStatus[0] = int16_t(s.questionStatus[0] + visited);

    if (panelHooks().fillImeMenu)
        errors::guardedSilent([&] { panelHooks().fillImeMenu(*this); });

    // The exam clock runs while an exam is open in this panel: from its creation (the end of
    // the log-on) until the hand-in, the time-out, a review's start or the answer peek. Outside
    // exams it would only stop itself at its first tick, so it is not started at all.
    TimeKS.setEnabled(isExam(s));
}

void FrmTm::placeWindow()
{
    SessionState& s = sessionState();
    errors::guardedSilent([&] { setWindowIcon(QIcon(pictures::loadDataPicture(QStringLiteral("l62011")))); });
    resize(twips::x(panel::design::PanelWidth), twips::y(panel::design::PanelHeight));
    errors::guardedSilent([&] { background_ = pictures::loadDataPicture(QStringLiteral("l01046")); });
    ImgLogo1->move(twips::x(panel::logoRect().left()), twips::y(panel::logoRect().top()));
    errors::guardedSilent([&] {
        ImgLogo1->setPixmap(pictures::loadDataPicture(QStringLiteral("l20067")));
        ImgLogo1->resize(ImgLogo1->pixmap().size());
    });
    demoTickCount = 0;
    s.savedStep.fill(1);
    windows::setTopmost(this);
    // It floats over the editor: the boxes opened from it belong to the editor.
    windowrules::markSideWindow(this);
    windows::moveIntoWorkArea(this, QPoint(twips::x(panel::design::ScreenCornerX) - width(),
                                           twips::y(panel::design::ScreenCornerY) - height()));
}

void FrmTm::placeTitleStrip()
{
    LblBiao->setGeometry(px(panel::titleRect()));
    setPointSize(LblBiao, 10);
    QFont bold = LblBiao->font();
    bold.setBold(true);
    LblBiao->setFont(bold);

    lblMove->setGeometry(0, 0, width(), twips::y(panel::design::TitleHeight));
    LblClose->setGeometry(px(panel::closeFaceRect()));
    setFace(LblClose, QStringLiteral("l20003"));
    LblZXH->setGeometry(px(panel::minimiseRect()));
    setFace(LblZXH, QStringLiteral("l20002"));
}

void FrmTm::placeControls()
{
    const SessionState& s = sessionState();
    FrmSelect->setGeometry(px(panel::overlayRect()));
    FrmKSXX->setGeometry(px(panel::overlayRect()));
    FrmZhuYa->setGeometry(px(panel::contentRect()));
    FrmZXH->move(0, 0);

    for (int i = 0; i < panel::CommandCount; ++i) {
        setFace(CmdGN[i], panel::faceName(panel::Command(i), sessionKind(s)));
        CmdGN[i]->setGeometry(px(panel::commandRect(i)));
    }

    FrmZXH->placeRestoreButton();

    RtbTM->setGeometry(px(panel::taskTextRect()));
    setPointSize(RtbTM, 11);

    Image2->setGeometry(px(panel::pictureButtonRect()));
    setPointSize(Image2, 9);
    Image2->setCaption(QStringLiteral("显示图片"));
    Image2->setForeColor(Qt::black);
    setFace(Image2, QStringLiteral("l01044"));

    for (QWidget* w : {static_cast<QWidget*>(LblUnit), static_cast<QWidget*>(LblTime),
                       static_cast<QWidget*>(LblIME), static_cast<QWidget*>(LblName)})
        setPointSize(w, 9);

    LblTime->setGeometry(px(panel::clockTextRect()));
    PTime->setGeometry(px(panel::clockBarFrameRect()));
    LblName->setGeometry(px(panel::candidateNameRect()));
    LblIME->setGeometry(px(panel::imeLabelRect()));
    PicUnit->setGeometry(px(panel::unfinishedBoxRect()));
    LblUnit->setGeometry(0, 0, PicUnit->width(), PicUnit->height());
    CmdEn->setGeometry(px(panel::imeSettingRect()));
    setFace(CmdEn, QStringLiteral("l01043"));
}

void FrmTm::showClockAndCandidate()
{
    SessionState& s = sessionState();
    FrmKSXX->layOut();
    FrmKSXX->fill(s);

    s.minutesLeft = panel::ExamMinutes;
    LblTime->setText(panel::clockCaption(s.minutesLeft));
    LblTimeJD->setGeometry(1, 1, panel::clockBarWidth(PTime->width(), s.minutesLeft), PTime->height() - 2);

    LblName->setText(s.candidateName);
}

void FrmTm::setUpPicker()
{
    const SessionState& s = sessionState();
    for (int i = 1; i <= 40; ++i) {
        CmTNO[i]->setCaption(QString::number(i));
        CmTNO[i]->setForeColor(Qt::black);
        CmTNO[i]->setGeometry(px(panel::pickerButtonRect(i)));
        setFace(CmTNO[i], QStringLiteral("l01030"));
    }

    const int count = qBound(0, int(s.questionCount), MaxQuestions);
    pickerPage = 0;
    const bool paging = count > panel::PickerButtons;
    CmdSelLast->setVisible(paging);
    CmdSelNext->setVisible(paging);
    for (int i = count + 1; i <= 40; ++i)
        CmTNO[i]->hide();
    pickerLastPage = panel::pickerLastPage(count);

    CmdSelFH->setGeometry(px(panel::pickerCloseRect()));
    setFace(CmdSelFH, QStringLiteral("l01045"));
    CmdSelLast->setGeometry(px(panel::pickerPreviousRect()));
    setFace(CmdSelLast, QStringLiteral("l01047"));
    FrmKSXX->CmdKSFH->setGeometry(px(panel::pickerCloseRect()));
    setFace(FrmKSXX->CmdKSFH, QStringLiteral("l01045"));
    CmdSelNext->setGeometry(px(panel::pickerNextRect()));
    setFace(CmdSelNext, QStringLiteral("l01048"));

    FrmSelect->hide();
    FrmKSXX->hide();
}

void FrmTm::finishLoad()
{
    // The first question load also shows the button set of the session.
    DqExam();
}

void FrmTm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kPanelBack);
    // The title strip of the design, under the background picture.
    p.fillRect(QRect(0, 0, width(), twips::y(panel::design::TitleHeight)), kTitleStrip);
    if (!background_.isNull())
        p.drawPixmap(0, 0, background_);
}

// ---- Window handling -------------------------------------------------------------------

void FrmTm::bringEditorToFront()
{
    if (EditorLink* editor = editorLink())
        editor->bringToFront();
}

void FrmTm::dock()
{
    EditorLink* editor = editorLink();
    if (!editor)
        return;
    windows::moveIntoWorkArea(this, panel::dockedRect(editor->frame(), size()).topLeft());
}

void FrmTm::minimise()
{
    resize(FrmZXH->size());
    if (EditorLink* editor = editorLink())
        windows::moveIntoWorkArea(this, panel::minimisedRect(editor->frame(), size()).topLeft());
    FrmZXH->show();
    FrmZXH->raise();
}

void FrmTm::restore()
{
    bringEditorToFront();
    resize(twips::x(panel::design::PanelWidth), twips::y(panel::design::PanelHeight));
    dock();
    FrmZXH->hide();
}

bool FrmTm::isMinimised() const
{
    return !FrmZXH->isHidden();
}

void FrmTm::closeEvent(QCloseEvent* event)
{
    // A close from the window manager is always refused, whatever the guard says: the panel's
    // own buttons leave the session, and a hidden panel would strand the editor.
    if (!event->spontaneous() && (closingForNewSession_ || sessionState().panelCloseAllowed)) {
        stopSessionTimers();
        event->accept();
        return;
    }
    // Refused: the panel stays loaded with all its state and its session goes on, timers
    // included. (The hand-in has stopped every timer of its paper before it unloads the panel.)
    event->ignore();
}

void FrmTm::keyReleaseEvent(QKeyEvent* event)
{
    QWidget::keyReleaseEvent(event);
    bringEditorToFront();
}

void FrmTm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Activated all the same by the window system (a taskbar or a window list that offers it),
    // the panel hands the activation to the editor, which comes forward with it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, [this] { bringEditorToFront(); });
}

bool FrmTm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == lblMove && type == QEvent::MouseButtonPress) {
        // The drag (a filter installed before this one) follows; the editor comes forward
        // after it, whatever the button.
        QTimer::singleShot(0, this, [this] { bringEditorToFront(); });
    } else if ((watched == RtbTM->viewport() && type == QEvent::MouseButtonRelease)
               || ((watched == RtbTM || watched == PicUnit) && type == QEvent::KeyRelease)) {
        bringEditorToFront();
    } else if (watched == LblUnit && (type == QEvent::MouseMove || type == QEvent::MouseButtonRelease)) {
        LblUnit->setToolTip(LblUnit->text());
    } else if (watched == LblIME && type == QEvent::MouseButtonRelease) {
        if (panelHooks().imeLabelClicked)
            panelHooks().imeLabelClicked(*this);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
