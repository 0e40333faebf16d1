#include "FrmFengmian.h"

#include "DamagedRecords.h"

#include "CommandTable.h"
#include "HomeLayout.h"
#include "PaperPanel.h"
#include "SessionLaunchWindows.h"
#include "core/ErrorGuard.h"
#include "core/FreedMemory.h"
#include "core/FrmVQMSGBOX.h"
#include "core/PictureCache.h"
#include "core/PictureLoader.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "core/WindowInstance.h"
#include "platform/LinkOpener.h"
#include "update/FrmAbout.h"
#include "update/FrmUpdata.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {

const QString kLoadKey = QStringLiteral("fmload");
const QString kCommandKey = QStringLiteral("clickbotn");

SessionLaunchWindows*& sessionWindowsRef()
{
    static SessionLaunchWindows* w = nullptr;
    return w;
}

// The home page's side of a session start: it unloads itself (deleted after the click that
// started the session has returned), tells the user why a start is refused or what it leaves
// out, and passes the hand-over on to the session windows once the click has returned.
class HomeLaunch final : public SessionLaunchWindows {
public:
    HomeLaunch(FrmFengmian* page, SessionLaunchWindows* next) : page_(page), next_(next) {}

    void unloadHomePage() override
    {
        if (WindowInstance<FrmFengmian>::isLoaded() && WindowInstance<FrmFengmian>::get() == page_) {
            WindowInstance<FrmFengmian>::unload();
        } else if (page_) {
            page_->close();
            page_->deleteLater();
        }
    }
    void showLogon() override
    {
        SessionLaunchWindows* next = next_;
        QTimer::singleShot(0, QCoreApplication::instance(), [next] { next->showLogon(); });
    }
    void showPanelAndEditor() override
    {
        SessionLaunchWindows* next = next_;
        QTimer::singleShot(0, QCoreApplication::instance(), [next] { next->showPanelAndEditor(); });
    }
    void tell(const QString& title, const QString& prompt) override
    {
        showMsgBox(title, MsgBoxIcon::Notice, prompt, kCommandKey);
    }

private:
    QPointer<FrmFengmian> page_;
    SessionLaunchWindows* next_;
};

// Whether a picture label's picture covers the label whole, without transparency.
bool pictureCovers(const QLabel* label)
{
    const QPixmap p = label->pixmap();
    if (p.isNull() || p.hasAlphaChannel())
        return false;
    return label->hasScaledContents() || (p.width() >= label->width() && p.height() >= label->height());
}

// A picture label whose picture covers it whole hides what lies under it: marked opaque, the
// page's backdrop and the pictures below are not painted there (the page's large pictures
// lie over one another). Checked again when the label is resized.
class CoverWatch final : public QObject {
public:
    explicit CoverWatch(QLabel* label) : QObject(label) { label->installEventFilter(this); }

    static void update(QLabel* label)
    {
        static const char* const watched = "coverWatched";
        if (!label->property(watched).toBool()) {
            label->setProperty(watched, true);
            new CoverWatch(label);
        }
        const bool covers = pictureCovers(label);
        if (label->testAttribute(Qt::WA_OpaquePaintEvent) != covers)
            label->setAttribute(Qt::WA_OpaquePaintEvent, covers);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            update(static_cast<QLabel*>(watched));
        return false;
    }
};

} // namespace

void FrmFengmian::setSessionWindows(SessionLaunchWindows* windows)
{
    sessionWindowsRef() = windows;
}

SessionLaunchWindows* FrmFengmian::sessionWindows()
{
    return sessionWindowsRef();
}

void FrmFengmian::launch(const std::function<void(SessionLaunchWindows&)>& start)
{
    SessionLaunchWindows* next = sessionWindows();
    if (!next)
        return;
    HomeLaunch windows(this, next);
    start(windows);
}

void FrmFengmianLink::armReturn()
{
    WindowInstance<FrmFengmian>::get()->TimFH->setEnabled(true);
}

void FrmFengmianLink::show()
{
    FrmFengmian* page = WindowInstance<FrmFengmian>::get();
    if (programEnding())
        return;
    page->show();
    // The end of a session armed the return to its tab (TimFH): it runs as the page appears,
    // so that the page is never shown, nor pressed, on its home screen before it turns to that
    // tab.
    if (page->TimFH->isEnabled())
        page->TimFH->onTick();
}

FrmFengmian::FrmFengmian()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    windows::useBackdrop(this);
    TimFH = new FormTimer(this, 100, false);
    TimFH->onTick = [this] {
        ClickBotn_Click(sessionState().returnButton);
        TimFH->setEnabled(false);
    };
    // The page is built again after every session: its pictures are kept compressed while a
    // session shows its own, so the next build unpacks them instead of decoding every file.
    const pictures::PictureCache::KeepScope keep;
    prepareBuildPictures();
    createControls();
    Form_Load();
}

FrmFengmian::~FrmFengmian()
{
    memory::handBackFreedSoon();
}

VemoButton* FrmFengmian::button(int index) const
{
    return index >= 0 && index < int(ClickBotn.size()) ? ClickBotn[size_t(index)] : nullptr;
}

void FrmFengmian::setPicture(QLabel* label, const QString& name, bool takeSize)
{
    const QPixmap p = pictures::loadDataPicture(name);
    label->setPixmap(p);
    if (takeSize)
        label->resize(p.size());
    CoverWatch::update(label);
}

void FrmFengmian::setFace(VemoButton* b, const QString& name)
{
    if (!b)
        throw RunError(340, QStringLiteral("Control array element does not exist"));
    b->setPicture(pictures::loadDataPicture(name));
}

namespace {

// A panel's picture, hidden until its page shows.
QLabel* hiddenPictureBox(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->hide();
    return l;
}

// A bar of the unit chart: a picture of the window's own design.
QPixmap chartBar(const QColor& light, const QColor& dark)
{
    QPixmap p(60, 240);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    QLinearGradient g(0, 0, 60, 0);
    g.setColorAt(0, light);
    g.setColorAt(0.45, dark.lighter(115));
    g.setColorAt(1, dark);
    painter.fillRect(p.rect(), g);
    painter.setPen(dark.darker(130));
    painter.drawRect(p.rect().adjusted(0, 0, -1, -1));
    return p;
}

} // namespace

// The controls of the window's design, created bottom layer first so that each later one
// covers the earlier ones: the background picture, the information labels, the home-screen
// buttons, then the unit panel, the top bar, the other panels and the notice banner.
void FrmFengmian::createControls()
{
    using homelayout::Container;
    // The page's font is "宋体" at 9 points. Where it is not installed, a CJK font whose Latin
    // letters are half as wide as a Chinese character takes its place, so captions padded with
    // blanks to a column count (the unit buttons) line up as they do in "宋体".
    QFont pageFont;
    pageFont.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Sans Mono CJK SC")});
    pageFont.setPointSizeF(9);
    setFont(pageFont);

    picShouYe = new QLabel(this);
    picShouYe->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    WindowDrag::attach(picShouYe, this);

    for (int i : {0, 1, 2, 3, 17, 18, 19, 20, 21}) {
        LblInfo[size_t(i)] = new QLabel(this);
        if (i != 2)
            LblInfo[size_t(i)]->setCursor(Qt::PointingHandCursor);
    }
    // The version line and the last link area open the About box.
    for (int i : {0, 21})
        openAboutOnClick(LblInfo[size_t(i)], [this] { return LblInfo[0]->text(); });

    createButtons(Container::HomeScreen, this);
    createUnitControls(pageFont);

    PicTOP = hiddenPictureBox(this);
    lblMove = new QLabel(PicTOP);
    WindowDrag::attach(lblMove, this);
    LblCaption = new QLabel(PicTOP);
    createButtons(Container::TopBar, PicTOP);

    PicKaCH = hiddenPictureBox(this);
    createButtons(Container::Papers, PicKaCH);
    createPaperControls();
    PicBiaoZhi = hiddenPictureBox(this);
    createButtons(Container::Marked, PicBiaoZhi);
    PicCuoTi = hiddenPictureBox(this);
    createButtons(Container::Wrong, PicCuoTi);
    PicHelp = hiddenPictureBox(this);
    createButtons(Container::Help, PicHelp);

    PicAd = hiddenPictureBox(this);
    LblAD = new QLabel(PicAd);
    createListControls();
}

void FrmFengmian::createButtons(homelayout::Container where, QWidget* parent)
{
    for (int i = 0; i < 100; ++i) {
        if (homelayout::containerOf(i) != where)
            continue;
        auto* b = new VemoButton(parent, i);
        b->setForeColor(QColor(255, 255, 255));
        b->setFontSize(9);
        connect(b, &VemoButton::Click, this, [this](int index) { ClickBotn_Click(index); });
        ClickBotn[size_t(i)] = b;
    }
}

// The unit panel: the chart's grid, its two bars and its captions, and the unit buttons.
void FrmFengmian::createUnitControls(const QFont& pageFont)
{
    PicTiKu = hiddenPictureBox(this);
    PicUnitLeft = new QLabel(PicTiKu);
    ImgUnitGezi = new QLabel(PicTiKu);
    ImgUnitD = new QLabel(PicTiKu);
    ImgUnitC = new QLabel(PicTiKu);
    for (QLabel* bar : {ImgUnitD, ImgUnitC}) {
        bar->setScaledContents(true);
        bar->resize(0, 0);
    }
    doneBar_ = chartBar(QColor(142, 222, 120), QColor(52, 160, 64));
    notDoneBar_ = chartBar(QColor(255, 196, 120), QColor(232, 112, 28));
    ImgUnitD->setPixmap(doneBar_);
    ImgUnitC->setPixmap(notDoneBar_);
    imgPicIII = new QLabel(PicTiKu);
    for (size_t i = 0; i < LblUnitDQCAP.size(); ++i) {
        LblUnitDQCAP[i] = new QLabel(PicTiKu);
        QFont f = pageFont;
        f.setPointSizeF(i == 0 ? 10 : 9.75);
        f.setBold(i == 0);
        LblUnitDQCAP[i]->setFont(f);
        windows::setTextColour(LblUnitDQCAP[i], QColor(0x33, 0x33, 0x33));
    }
    LblUnitDQCAP[0]->setText(QStringLiteral("学习进度信息"));
    windows::setTextColour(LblUnitDQCAP[1], QColor(0x1f, 0x4e, 0x8c));
    createButtons(homelayout::Container::Units, PicTiKu);
}

void FrmFengmian::Form_Load()
{
    SessionState& s = sessionState();
    auto step = [](auto&& f) { errors::guarded(kLoadKey, f); };

    // Layout scale: screen twips per pixel / 15.
    step([&] {
        const QPointF t = twips::screenTwipsPerPixel();
        s.scaleX = t.x() / 15.0;
        s.scaleY = t.y() / 15.0;
    });
    step([&] { setFixedSize(twips::x(homelayout::WindowWidth), twips::y(homelayout::WindowHeight)); });
    step([&] { setWindowIcon(QIcon(pictures::loadDataPicture(QStringLiteral("l62011")))); });
    step([&] {
        picture_ = pictures::loadDataPicture(QStringLiteral("l20060"));
        update();
    });
    step([&] {
        picShouYe->move(0, 0);
        setPicture(picShouYe, QStringLiteral("l20051"));
    });
    step([&] {
        PicTOP->move(0, 0);
        PicTOP->resize(twips::toPx(homelayout::WindowWidth, 1.0), twips::toPx(homelayout::TopBarHeight, 1.0));
        PicTOP->hide();
        setPicture(PicTOP, QStringLiteral("l20052"), false);
    });
    step([&] { lblMove->setGeometry(twips::rect(0, 0, homelayout::MoveLabelWidth, homelayout::MoveLabelHeight)); });
    step([&] {
        PicTiKu->setGeometry(twips::rect(0, homelayout::PanelTop, homelayout::WindowWidth, homelayout::PanelHeight));
        PicTiKu->hide();
        setPicture(PicTiKu, QStringLiteral("l20053"), false);
    });
    for (QLabel* panel : {PicKaCH, PicBiaoZhi, PicCuoTi, PicHelp}) {
        step([&] {
            panel->setGeometry(PicTiKu->geometry());
            panel->setPixmap(PicTiKu->pixmap());
            CoverWatch::update(panel);
            panel->hide();
        });
    }
    // The notice banner: read from the notice record; hidden on the home screen.
    loadNotice();
    FengMainCsh();
    if (programEnding())
        return;
    windows::centreOnScreen(this);
    // Records found damaged while the page read them are told once the page is up.
    damagedrecords::tellLater();
}

void FrmFengmian::paintEvent(QPaintEvent* event)
{
    windows::paintBackdrop(this, event->region(), picture_);
}

// ---------------------------------------------------------------------------------------------
// Dispatch

void FrmFengmian::ClickBotn_Click(int index)
{
    using commandtable::Command;
    const commandtable::Row row = commandtable::commandOf(index);
    auto step = [](auto&& f) { errors::guarded(kCommandKey, f); };
    switch (row.command) {
    case Command::None:
        return;
    case Command::Minimise:
        minimise();
        return;
    case Command::Exit:
        exitProgram();
        return;
    case Command::OpenUnitPanel:
        openUnitPanel();
        return;
    case Command::OpenPaperPanel:
        openPaperPanel();
        return;
    case Command::OpenMarkedPanel:
        showListPanel(PicBiaoZhi, commandtable::MarkedTab, {});
        return;
    case Command::OpenWrongPanel:
        showListPanel(PicCuoTi, commandtable::WrongTab, {});
        return;
    case Command::OpenHelpPanel:
        showHelpPanel();
        return;
    case Command::OpenWebLink:
        // The product information's web link; like every link of the page it opens only as an
        // http or https address (the entry can come from a bank update).
        step([&] { links::open(sessionState().productInfo[2]); });
        return;
    case Command::ShowHomeScreen:
        showHomeScreen();
        return;
    case Command::StartUnitPractice:
        startUnitPractice();
        return;
    case Command::SetUnitFilter:
        setUnitFilter(row.argument);
        return;
    case Command::ShowUnitPage:
        showUnitPage(row.argument);
        return;
    case Command::ShowUnitSummary:
        showUnitSummary();
        return;
    case Command::SelectUnit:
        selectUnit(row.argument);
        return;
    case Command::StartMarked:
        startReviewPractice(BookKind::Marked);
        return;
    case Command::ClearMarked:
        clearReviewList(BookKind::Marked);
        return;
    case Command::StartWrong:
        startReviewPractice(BookKind::Wrong);
        return;
    case Command::ClearWrong:
        clearReviewList(BookKind::Wrong);
        return;
    case Command::ShowHelpTopic:
        showHelpTopic(row.argument);
        return;
    case Command::ToggleMarkedFilter:
        toggleReviewFilter(BookKind::Marked, row.argument);
        return;
    case Command::ToggleWrongFilter:
        toggleReviewFilter(BookKind::Wrong, row.argument);
        return;
    case Command::OpenUpdateWindow:
        openUpdateWindow();
        return;
    case Command::DrawRandomPaper:
        drawRandomPaper();
        return;
    case Command::SelectPaperCategory:
        makePaperCards();
        selectPaperCategory(paperpanel::SprintButton + row.argument); // the first category button
        return;
    case Command::StartPaper:
        startPaper(paperpanel::FirstStartButton + row.argument);
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// Views

void FrmFengmian::setTabs(int openTab)
{
    const std::array<bool, 5> on = commandtable::tabsEnabled(openTab);
    // Enabled in ascending order, then the open tab disabled.
    using commandtable::HomeTab, commandtable::WrongTab;
    for (int t = HomeTab; t <= WrongTab; ++t)
        errors::guarded(kCommandKey, [&] { button(t)->setEnabled(true); });
    for (int t = HomeTab; t <= WrongTab; ++t) {
        if (!on[size_t(t - HomeTab)])
            errors::guarded(kCommandKey, [&] { button(t)->setEnabled(false); });
    }
}

void FrmFengmian::showListPanel(QLabel* panel, int tab, const std::function<void()>& opening)
{
    PicTOP->show();
    panel->show();
    for (QLabel* p : {PicTiKu, PicKaCH, PicBiaoZhi, PicCuoTi, PicHelp}) {
        if (p != panel)
            p->hide();
    }
    setTabs(tab);
    if (opening)
        opening();
    showNotice();
}

void FrmFengmian::showHelpPanel()
{
    PicTOP->show();
    for (QLabel* p : {PicTiKu, PicKaCH, PicBiaoZhi, PicCuoTi})
        p->hide();
    PicHelp->show();
    showNotice();
}

void FrmFengmian::showHomeScreen()
{
    PicTOP->hide();
    for (QLabel* p : {PicTiKu, PicKaCH, PicBiaoZhi, PicCuoTi, PicHelp})
        p->hide();
    setTabs(commandtable::HomeTab);
    PicAd->hide();
}

void FrmFengmian::minimise()
{
    showMinimized();
}

void FrmFengmian::closeEvent(QCloseEvent* event)
{
    if (!event->spontaneous()) {
        QWidget::closeEvent(event);
        return;
    }
    // Hidden, the page would leave the program running with no window and its single-copy
    // lock held: the page stays, and the leave command decides.
    event->ignore();
    exitProgram();
}

void FrmFengmian::exitProgram()
{
    const bool confirmed = showMsgBox(QStringLiteral("退出系统"), MsgBoxIcon::Question,
                                      QStringLiteral("\r\n\r\n\r\n您确实要退出学习软件吗？"), kCommandKey);
    if (confirmed)
        endProgram(); // at once: nothing is unloaded or saved
}
