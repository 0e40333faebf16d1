#include "FrmStart.h"

#include "ErrReport.h"
#include "ErrorGuard.h"
#include "HomePageLink.h"
#include "LocalClock.h"
#include "PictureLoader.h"
#include "ProductInfo.h"
#include "ProgramEnd.h"
#include "SessionState.h"
#include "StartCheck.h"
#include "Twips.h"
#include "WindowHelpers.h"
#include "WindowInstance.h"
#include "WindowRules.h"
#include "platform/OsVersion.h"
#include "platform/Registry.h"
#include "platform/SingleInstance.h"
#include "platform/SystemBox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>

#include <utility>

namespace {

const QString kRoutine = QStringLiteral("startload");
const QString kPrevTitle = QStringLiteral("系统提示");
const QString kPrevText =
    QStringLiteral("考试练习系统已在运行。如果你没有找到，请关闭其它窗口和程序，或者注销或重启。");

FrmStart::Platform& pendingPlatform()
{
    static FrmStart::Platform p;
    return p;
}

} // namespace

void FrmStart::setPlatform(Platform p)
{
    pendingPlatform() = std::move(p);
}

FrmStart::Platform& FrmStart::platform()
{
    return pendingPlatform();
}

FrmStart::FrmStart() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), p_(pendingPlatform())
{
    if (!p_.anotherCopyRunning)
        p_.anotherCopyRunning = [] { return ::anotherCopyRunning(); };
    if (!p_.showInfo)
        p_.showInfo = [](const QString& title, const QString& text) {
            QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok);
            systembox::prepare(box);
            box.exec();
        };
    if (!p_.osVersion)
        p_.osVersion = [] { return osversion::current(); };
    if (p_.programFolder.isEmpty())
        p_.programFolder = QCoreApplication::applicationDirPath();
    if (p_.exeName.isEmpty())
        p_.exeName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (p_.twipsPerPixelX <= 0 || p_.twipsPerPixelY <= 0) {
        const QPointF screen = twips::screenTwipsPerPixel();
        p_.twipsPerPixelX = screen.x();
        p_.twipsPerPixelY = screen.y();
    }

    Label1 = new QLabel(this);
    Label1->setAutoFillBackground(false);
    QPalette pal = Label1->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(pal);

    Timer1 = new FormTimer(this, 100, false);
    Timer1->onTick = [this] { Timer1_Timer(); };
}

FrmStart::~FrmStart() = default;

void FrmStart::start()
{
    if (!load())
        return;
    windows::centreOnScreen(this);
    show();
}

bool FrmStart::load()
{
    SessionState& s = sessionState();

    // One copy only; the second one reads and writes nothing.
    if (p_.anotherCopyRunning()) {
        p_.showInfo(kPrevTitle, kPrevText);
        endProgram();
        return false;
    }

    // Product settings and the data folder. Without its product file, data folder or bank
    // index the program cannot run: the user is told which file is missing or damaged, and
    // the program ends before anything is read from them or written.
    s.programFolder = p_.programFolder;
    s.exeName = p_.exeName;
    if (const QString problem = startcheck::problem(s); !problem.isEmpty()) {
        errors::report(kRoutine, RunError(RunError::FileNotFound, problem));
        p_.showInfo(startcheck::title(), problem);
        endProgram();
        return false;
    }

    readInfo();
    // The title of every window shown without one of its own.
    windowrules::setProgramTitle(s.programTitle);

    // What a kill during a save or an update left behind, in the program's folders and beside
    // the settings file.
    settled_ = startcheck::settleInterruptedWrites(s.programFolder, s.dataPath);
    errors::guardedSilent([&] {
        if (p_.registry) {
            p_.registry->removeStaleTemporaries();
        } else {
            IniRegistry registry;
            registry.removeStaleTemporaries();
        }
    });

    // Layout scale.
    s.scaleX = p_.twipsPerPixelX / 15;
    s.scaleY = p_.twipsPerPixelY / 15;

    // Size and background picture.
    resize(twips::x(6000), twips::y(3000));
    errors::guarded(kRoutine, [&] { picture_ = pictures::loadDataPicture(QStringLiteral("l20059")); });

    // The splash text, centred once its text and size are set.
    Label1->setText(QStringLiteral("正在启动") + s.productTitle + QStringLiteral("，请稍候..."));
    QFont f = font();
    f.setPointSizeF(11 * s.scaleX);
    Label1->setFont(f);
    Label1->adjustSize();
    Label1->move((width() - Label1->width()) / 2, twips::y(2160));

    // Session defaults.
    s.fileOffset = 0;
    s.demoRunning = false;
    s.candidateName = s.productInfo[8];

    // Icon and caption.
    errors::guarded(kRoutine, [&] {
        setWindowIcon(QIcon(pictures::loadDataPicture(QStringLiteral("l62011"))));
    });
    setWindowTitle(QStringLiteral("Dorvan练习系统"));

    // The OS version sent with error reports.
    s.osVersion = GetOSVersionOF();

    // Hand over on the timer's first tick.
    oneShot_ = true;
    Timer1->setEnabled(true);
    return true;
}

void FrmStart::readInfo()
{
    if (p_.registry) {
        ::readInfo(*p_.registry);
    } else {
        IniRegistry registry;
        ::readInfo(registry);
    }
}

QString FrmStart::GetOSVersionOF()
{
    const QString v = p_.osVersion();
    return v.isEmpty() ? QStringLiteral("Unknown") : v;
}

void FrmStart::Timer1_Timer()
{
    if (!oneShot_)
        return;
    oneShot_ = false;
    Timer1->setEnabled(false);
    UpdataExe();
}

void FrmStart::UpdataExe()
{
    SessionState& s = sessionState();

    // The home page: its load may end the program (a bank of another module).
    errors::guardedSilent([&] {
        if (HomePageLink* home = homePageLink())
            home->show();
    });
    if (programEnding())
        return;

    // The session log of this run (created by its first entry).
    errors::guardedSilent([&] {
        s.logFilePath = s.programFolder + QStringLiteral("/ksdata/")
            + localNow().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".txt");
        // What the start settled, now that the log has its name.
        for (const QString& done : std::exchange(settled_, {}))
            WriteLog(s.logFilePath, QStringLiteral("启动时") + done);
    });

    // The start window is not needed any more.
    if (WindowInstance<FrmStart>::isLoaded() && WindowInstance<FrmStart>::get() == this)
        WindowInstance<FrmStart>::unload();
}

void FrmStart::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}
