#include "FrmUpdata.h"

#include "BankUpdate.h"
#include "UpdateManifest.h"

#include "core/ErrorGuard.h"
#include "core/PictureLoader.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "core/WindowInstance.h"
#include "core/WindowRules.h"
#include "formats/DataPaths.h"
#include "formats/UserRecords.h"


#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace {

const QString kLoadKey = QStringLiteral("upload");

QLabel* plainLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

QFont sized(QFont f, double points)
{
    if (points > 0)
        f.setPointSizeF(points);
    return f;
}

QFont songti(double points)
{
    QFont f(QStringLiteral("宋体"));
    return sized(f, points);
}

} // namespace

// Not modal, so that the home page takes clicks beside it; of the dialog type, so that it belongs
// to the home page (WindowRules): while it downloads it blocks the home page, and the two are
// minimised and restored together.
FrmUpdata::FrmUpdata(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint), Timer1(this, 100, false)
{
    setObjectName(QStringLiteral("FrmUpdata"));
    const SessionState& s = sessionState();
    auto step = [](auto&& f) { errors::guarded(kLoadKey, f); };

    lblMove = plainLabel(this, "lblMove");
    ImgLogo1 = plainLabel(this, "ImgLogo1");
    Label4 = plainLabel(this, "Label4");
    Label3 = plainLabel(this, "Label3");
    LblVer = plainLabel(this, "LblVer");
    Label1 = plainLabel(this, "Label1");
    Label2 = plainLabel(this, "Label2");
    LblProgress = plainLabel(this, "LblProgress");
    Command1 = new VemoButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    connect(Command1, &VemoButton::Click, this, [this](int) { Command1_Click(); });
    WindowDrag::attach(lblMove, this);
    Timer1.onTick = [this] { Timer1_Timer(); };

    // Topmost, size, icon, caption, background.
    windows::setTopmost(this);
    setFixedSize(twips::x(5550), twips::y(3750));
    step([&] { setWindowIcon(QIcon(pictures::loadDataPicture(QStringLiteral("l62011")))); });
    setWindowTitle(QStringLiteral("Dorvan练习系统"));
    step([&] { background_ = pictures::loadDataPicture(QStringLiteral("l20069")); });

    // Logo and drag band.
    ImgLogo1->move(twips::x(120), twips::y(90));
    step([&] {
        const QPixmap logo = pictures::loadDataPicture(QStringLiteral("l20067"));
        ImgLogo1->setPixmap(logo);
        ImgLogo1->resize(logo.size());
    });
    lblMove->setGeometry(0, 0, twips::x(5580), twips::y(540));

    // Places and fonts.
    const QFont windowFont = font();
    Label3->move(twips::x(360), twips::y(960));
    Label3->setFont(sized(windowFont, 9 * s.scaleX));
    Label1->move(Label3->x(), twips::y(1440));
    Label1->setFont(sized(windowFont, 9 * s.scaleX));
    LblVer->move(twips::x(1800), Label3->y());
    LblVer->setFont(sized(windowFont, 9 * s.scaleX));
    Label2->move(Label3->x(), twips::y(1920));
    LblProgress->move(Label2->pos());
    LblProgress->setFont(sized(windowFont, 9 * s.scaleX));
    Label2->setFont(songti(14 * s.scaleX));
    Label2->setStyleSheet(QStringLiteral("color: #FF0000; background: transparent;"));
    Label4->move(twips::x(600), twips::y(150));
    Label4->setFont(songti(10 * s.scaleX));
    Label4->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
    Label4->setText(QStringLiteral("新版本检测——") + s.productTitle);
    Label4->adjustSize();

    // The button.
    Command1->setGeometry(twips::x(3480), twips::y(2880), twips::x(1350), twips::y(450));
    step([&] { Command1->setPicture(pictures::loadDataPicture(QStringLiteral("l20001"))); });

    // Captions. The latest version and "up to date" are only known once the check has
    // answered (see TKUP).
    Label3->setText(QStringLiteral("当前题库版本是："));
    LblVer->setText(s.bankVersion);
    Label1->setText(QStringLiteral("最新题库版本是："));
    Label2->clear();
    for (QLabel* l : {Label3, LblVer, Label1, Label2})
        l->adjustSize();
    // The load waits for the notice banner below, the home page blocked meanwhile: the line says so.
    showLine(bankupdate::waitingText(bankupdate::Waiting::Notice));
    lblMove->raise(); // the band lies over the title and the logo

    // Hidden, unless the home page opens it: then it shows at once, so that a slow banner
    // download is seen, can be cancelled with the button, and does not hold the home page
    // frozen behind nothing.
    hide();
    windows::centreOnScreen(this);
    if (s.updateWindowVisible != 0)
        show();

    // The notice banner, replaced whole when what arrived is a notice and the one in place is
    // not damaged (records::mayReplaceWith); its result is not looked at.
    loading_ = true;
    step([&] {
        const QString notice = datapaths::userFilePath(s.programFolder, UserFile::NoticeRecord);
        DownloadWatch watch;
        watch.answering = this;
        watch.cancelled = [this] { return closeRequested_; };
        watch.accept = [&](const QString& stored) {
            return records::mayReplaceWith(notice, records::RecordKind::Notice, stored);
        };
        bankupdate::downloadFromServer(bankupdate::noticePath(s.productInfo[12]), notice,
                                       bankupdate::services().smallFile, watch);
    });
    loading_ = false;
    // Timer1 is armed once the download is over: its tick must not run the check from inside
    // the load while a slow banner download lets timers run.
    Timer1.setEnabled(true);
}

void FrmUpdata::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!background_.isNull())
        p.drawPixmap(0, 0, background_);
}

void FrmUpdata::Timer1_Timer()
{
    setVisible(sessionState().updateWindowVisible != 0);
    Timer1.setEnabled(false);
    TKUP();
}

void FrmUpdata::TKUP()
{
    QPointer<FrmUpdata> self(this);
    checkRunning_ = true;
    bankupdate::WindowHooks hooks;
    hooks.hideWindow = [self] {
        if (self)
            self->hide();
    };
    hooks.abandoned = [self] { return !self || self->closeRequested_; };
    hooks.cancelled = hooks.abandoned;
    hooks.waiting = [self](const QString& line) {
        if (self)
            self->showLine(line);
    };
    hooks.newerFound = [self](const QString& version) {
        if (self)
            self->setLatest(version);
    };
    hooks.progress = [self](const bankupdate::Progress& p) {
        if (self)
            self->showProgress(p);
    };
    hooks.window = this;
    const bankupdate::Outcome outcome = bankupdate::TKUP(hooks);
    if (!self || programEnding())
        return;
    checkRunning_ = false;
    // The button was pressed during the check: the window unloads now that the check is over.
    // After an update that replaced nothing it unloads too, so that the next opening checks
    // again, as its message promised.
    if (closeRequested_ || outcome == bankupdate::Outcome::Unchanged) {
        WindowInstance<FrmUpdata>::unload();
        return;
    }
    showOutcome(outcome);
}

void FrmUpdata::setLatest(const QString& version)
{
    Label1->setText(QStringLiteral("最新题库版本是：") + version);
    Label1->adjustSize();
}

void FrmUpdata::showOutcome(bankupdate::Outcome outcome)
{
    // Only a check that answered may say the bank is current; a failed one says so instead. A
    // declined update keeps the newer version it found, for when the window is shown again.
    // The waiting line is over (it stands in Label2's place).
    showLine(QString());
    switch (outcome) {
    case bankupdate::Outcome::UpToDate:
        setLatest(sessionState().bankVersion);
        Label2->setText(QStringLiteral("已是最新版本，无需升级。"));
        break;
    case bankupdate::Outcome::CheckFailed:
        setLatest(QString());
        Label2->setText(QStringLiteral("无法连接升级服务器，请稍后再试。"));
        break;
    case bankupdate::Outcome::NotStored:
        Label2->setText(QStringLiteral("升级文件无法保存。"));
        break;
    default:
        break;
    }
    Label2->adjustSize();
}

void FrmUpdata::showProgress(const bankupdate::Progress& progress)
{
    // The window comes back from behind the question for the downloads; its button now
    // cancels them.
    if (!downloading_) {
        downloading_ = true;
        Label2->clear();
        errors::guardedSilent([&] { Command1->setPicture(pictures::loadDataPicture(QStringLiteral("l20000"))); });
        if (!closeRequested_)
            show();
    }
    showLine(bankupdate::progressText(progress.file, progress.files, progress.received, progress.total));
}

void FrmUpdata::showLine(const QString& line)
{
    LblProgress->setText(line);
    LblProgress->adjustSize();
}

void FrmUpdata::reopen()
{
    // Opened again while a closed check is still waiting: the check is no longer abandoned
    // and the window stays. A window the user minimised comes back, raised and active.
    closeRequested_ = false;
    windowrules::bringBack(this);
}

void FrmUpdata::closeEvent(QCloseEvent* event)
{
    if (!event->spontaneous()) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    Command1_Click();
}

void FrmUpdata::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Command1_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FrmUpdata::Command1_Click()
{
    // While the banner downloads or the check runs, that routine is still on the stack: the
    // window only hides and is unloaded when it returns. The banner download and the check's
    // downloads end at once; the check ends before its question, or gives up the files not
    // yet in place.
    if (loading_ || checkRunning_) {
        closeRequested_ = true;
        hide();
        return;
    }
    WindowInstance<FrmUpdata>::unload();
}

void openUpdateWindow()
{
    sessionState().updateWindowVisible = 1;
    if (WindowInstance<FrmUpdata>::isLoaded()) {
        WindowInstance<FrmUpdata>::get()->reopen();
        return;
    }
    // The load; closed during its banner download, the window unloads as soon as it is over.
    FrmUpdata* w = WindowInstance<FrmUpdata>::get();
    if (w->closeRequested())
        WindowInstance<FrmUpdata>::unload();
    else
        w->show();
}
