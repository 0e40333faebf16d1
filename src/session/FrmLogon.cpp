#include "FrmLogon.h"

#include "PanelSessionStart.h"
#include "core/ErrorGuard.h"
#include "core/HomePageLink.h"
#include "core/LocalClock.h"
#include "core/PictureLoader.h"
#include "core/SessionState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "core/WindowInstance.h"
#include "platform/SystemBox.h"

#include <QDateTime>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStyle>

namespace logon {

QString defaultIdCardNumber()
{
    return QStringLiteral("110101199001011234");
}

QString seatNumberOf(const QString& typed)
{
    return (QStringLiteral("00") + typed.trimmed()).right(2);
}

QString idCardNumberOf(const QString& typed)
{
    // The typed characters right-aligned over the default: its leading digits fill the places
    // the entry leaves open.
    const QString entry = typed.trimmed().right(18);
    return defaultIdCardNumber().left(18 - int(entry.size())) + entry;
}

bool acceptsIdKey(QChar key, int currentLength)
{
    if (key >= QLatin1Char('0') && key <= QLatin1Char('9'))
        return true;
    if (key == QChar(8))
        return true;
    if (key == QLatin1Char('X') || key == QLatin1Char('x'))
        return currentLength >= 17;
    return false;
}

} // namespace logon

IdCardBox::IdCardBox(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(18);
    setAcceptDrops(false);
}

void IdCardBox::keyPressEvent(QKeyEvent* event)
{
    // Editing keys that type nothing (arrows, Home, End, Delete) keep working; a key that
    // types a character goes through the filter, so Ctrl+V, Ctrl+C and Ctrl+X do nothing.
    if (event->matches(QKeySequence::Paste))
        return;
    QChar key;
    if (event->key() == Qt::Key_Backspace)
        key = QChar(8);
    else if (!event->text().isEmpty())
        key = event->text().at(0);
    else if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return;
    else {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!logon::acceptsIdKey(key, int(text().size())))
        return;
    QLineEdit::keyPressEvent(event);
}

void IdCardBox::inputMethodEvent(QInputMethodEvent* event)
{
    // A commit passes the key filter one character at a time, as if typed; the composing text
    // is not shown, so nothing the filter refuses ever appears in the box.
    int length = int(text().size() - selectedText().size());
    QString accepted;
    for (const QChar c : event->commitString()) {
        if (length >= maxLength())
            break;
        if (c == QChar(8) || !logon::acceptsIdKey(c, length))
            continue;
        accepted += c;
        ++length;
    }
    QInputMethodEvent filtered;
    filtered.setCommitString(accepted);
    QLineEdit::inputMethodEvent(&filtered);
}

void IdCardBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button would paste the selection.
    if (event->button() == Qt::MiddleButton)
        return;
    QLineEdit::mouseReleaseEvent(event);
}

namespace {

std::function<bool(const QString&, const QString&)>& askQuit()
{
    static std::function<bool(const QString&, const QString&)> ask;
    return ask;
}

std::function<void()>& startExam()
{
    static std::function<void()> start;
    return start;
}

bool& closingAllowed()
{
    static bool allowed = false;
    return allowed;
}

QLabel* label(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    return l;
}

QFont boldSongti12()
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(12);
    f.setBold(true);
    return f;
}

} // namespace

void FrmLogon::setAskQuit(std::function<bool(const QString&, const QString&)> ask)
{
    askQuit() = std::move(ask);
}

void FrmLogon::setStartExam(std::function<void()> start)
{
    startExam() = std::move(start);
}

FrmLogon::FrmLogon() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), Timer1(this, 100, true), Timer2(this, 100, false)
{
    SessionState& s = sessionState();
    setObjectName(QStringLiteral("FrmLogon"));
    // No title bar shows it, but the task bar does: the program's title.
    setWindowTitle(applicationTitle(s));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x40, 0x80, 0x80));
    setPalette(pal);

    errors::guardedSilent([&] { setWindowIcon(QIcon(pictures::loadDataPicture(QStringLiteral("l62011")))); });

    Picture1 = label(this, "Picture1");
    Picture2 = label(this, "Picture2");
    for (QLabel* p : {Picture1, Picture2}) {
        p->resize(twips::x(12000), twips::y(9000));
        p->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    const QFont font = boldSongti12();

    TxtZwh = new QLineEdit(Picture1);
    TxtZwh->setObjectName(QStringLiteral("TxtZwh"));
    TxtZwh->setMaxLength(3);
    TxtZwh->setGeometry(twips::rect(5070, 4440, 3255, 360));
    TxtZwh->setFont(font);
    TxtZwh->setText(QStringLiteral("18"));
    TxtSFZ = new IdCardBox(Picture1);
    TxtSFZ->setObjectName(QStringLiteral("TxtSFZ"));
    TxtSFZ->setGeometry(twips::rect(5070, 4905, 3255, 360));
    TxtSFZ->setFont(font);
    TxtSFZ->setText(logon::defaultIdCardNumber());
    // Eighteen of the widest characters the box takes show whole: a font wider than the
    // design's widens the box to the right rather than scrolling its first digits away.
    int widest = 0;
    for (QChar c : QStringLiteral("0123456789X"))
        widest = std::max(widest, TxtSFZ->fontMetrics().horizontalAdvance(c));
    const int frame = TxtSFZ->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, TxtSFZ);
    TxtSFZ->resize(std::max(TxtSFZ->width(), 18 * widest + 2 * frame + 6), TxtSFZ->height());

    CmdLog = label(Picture1, "CmdLog");
    CmdLog->setGeometry(twips::rect(4275, 5640, 1335, 495));
    CmdExit = label(Picture1, "CmdExit");
    CmdExit->setGeometry(twips::rect(6660, 5640, 1335, 495));
    for (QLabel* area : {CmdLog, CmdExit}) {
        area->setAttribute(Qt::WA_TranslucentBackground);
        area->setCursor(Qt::PointingHandCursor);
        area->installEventFilter(this);
    }

    struct Place {
        QLabel** label;
        const char* name;
        int left, top, width;
    };
    const Place places[] = {
        {&LblName, "LblName", 4080, 2610, 765}, {&LblZwh, "LblZwh", 4080, 2940, 270},
        {&LblCC, "LblCC", 4080, 3300, 270},     {&LblKm, "LblKm", 2505, 4215, 945},
        {&LblSfz, "LblSfz", 2505, 4590, 2160},  {&LblDah, "LblDah", 2505, 4950, 810},
        {&LblDate, "LblDate", 2505, 5250, 1350},
    };
    for (const Place& p : places) {
        QLabel* l = label(Picture2, p.name);
        l->move(twips::x(p.left), twips::y(p.top));
        l->resize(twips::x(p.width), twips::y(240));
        l->setFont(font);
        *p.label = l;
    }

    P2 = label(Picture2, "P2");
    P2->setGeometry(twips::rect(1110, 7980, 10335, 180));
    P2->setAutoFillBackground(true);
    P2->setPalette(pal);
    LJD = label(P2, "LJD");
    LJD->setGeometry(twips::rect(0, 0, 255, 375));
    LJD->setAutoFillBackground(true);
    QPalette blue = LJD->palette();
    blue.setColor(QPalette::Window, QColor(0x00, 0x00, 0xFF));
    LJD->setPalette(blue);

    errors::guardedSilent([&] { Picture1->setPixmap(pictures::loadDataPicture(QStringLiteral("9l0056"))); });
    errors::guardedSilent([&] { Picture2->setPixmap(pictures::loadDataPicture(QStringLiteral("9l0057"))); });
    // The working-file paths of the session, as the launcher set them.
    buildSessionPaths(s);

    Picture1->hide();
    Picture2->hide();
    Timer1.onTick = [this] { Timer1_Timer(); };
    Timer2.onTick = [this] { Timer2_Timer(); };
}

FrmLogon* FrmLogon::showLogon()
{
    FrmLogon* w = WindowInstance<FrmLogon>::get();
    windows::showFillingTheScreen(w);
    windows::bringToFront(w);
    return w;
}

bool FrmLogon::isLoaded()
{
    return WindowInstance<FrmLogon>::isLoaded();
}

void FrmLogon::unload()
{
    closingAllowed() = true;
    WindowInstance<FrmLogon>::unload();
    closingAllowed() = false;
}

void FrmLogon::closeEvent(QCloseEvent* event)
{
    // No title bar: the screen ends by the exam's start or by its quit area only.
    if (!closingAllowed())
        event->ignore();
}

void FrmLogon::Timer1_Timer()
{
    // Both panels in the middle of the maximised window, as the score report's.
    windows::centreInParent(Picture1);
    windows::centreInParent(Picture2);
    Picture1->show();
    Picture2->hide();
    Timer1.setEnabled(false);
}

void FrmLogon::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Maximising arrives after the one-shot placing on some desktops: centre again.
    if (!Timer1.isEnabled()) {
        windows::centreInParent(Picture1);
        windows::centreInParent(Picture2);
    }
}

bool FrmLogon::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == CmdLog) {
            CmdLog_Click();
            return true;
        }
        if (watched == CmdExit) {
            CmdExit_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmLogon::CmdLog_Click()
{
    SessionState& s = sessionState();
    s.panelCloseAllowed = false;
    s.seatNumber = logon::seatNumberOf(TxtZwh->text());
    s.examSitting = QStringLiteral("18");
    s.idCardNumber = logon::idCardNumberOf(TxtSFZ->text());
    s.archiveNumber = QStringLiteral("888888");
    LblName->setText(s.candidateName);
    LblZwh->setText(s.seatNumber);
    LblCC->setText(s.examSitting);
    LblKm->setText(s.moduleName);
    LblSfz->setText(s.idCardNumber);
    LblDah->setText(s.archiveNumber);
    LblDate->setText(localNow().date().toString(QStringLiteral("yyyy年MM月dd日")));
    // A value wider or taller in this font than its label's design size shows whole, on the
    // label's line: the label grows to the right, and up and down alike, so that the text's line
    // stays centred where the design centres it, level with its caption on the picture.
    for (QLabel* l : {LblName, LblZwh, LblCC, LblKm, LblSfz, LblDah, LblDate}) {
        const double lineCentre = l->y() + l->height() / 2.0;
        const QSize size = l->size().expandedTo(l->sizeHint());
        l->setGeometry(l->x(), qRound(lineCentre - size.height() / 2.0), size.width(), size.height());
    }
    Picture1->hide();
    Picture2->show();
    Timer2.setEnabled(true);
}

void FrmLogon::Timer2_Timer()
{
    LJD->resize(LJD->width() + twips::x(1500), LJD->height());
    if (LJD->width() <= P2->width())
        return;
    Timer2.setEnabled(false);
    unload();
    SessionState& s = sessionState();
    s.examStartTime = localNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    s.currentQuestion = 1;
    if (startExam())
        startExam()();
    else
        showPanelAndEditorForSession();
}

void FrmLogon::CmdExit_Click()
{
    const SessionState& s = sessionState();
    const QString title = s.productInfo[0] + QStringLiteral("Dorvan");
    const QString prompt = QStringLiteral("确实要退出考试系统吗？");
    bool yes = false;
    if (askQuit()) {
        yes = askQuit()(title, prompt);
    } else {
        QMessageBox box(QMessageBox::Question, title, prompt, QMessageBox::Yes | QMessageBox::No, this);
        systembox::prepare(box);
        box.setDefaultButton(QMessageBox::No);
        yes = box.exec() == QMessageBox::Yes;
    }
    if (!yes)
        return;
    unload();
    if (HomePageLink* home = homePageLink())
        home->show();
}
