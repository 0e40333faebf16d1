#include "FrmCZTS.h"

#include "EditorLink.h"
#include "FrmTm.h"
#include "PanelHooks.h"
#include "core/ErrorGuard.h"
#include "core/LabelText.h"
#include "core/PictureLoader.h"
#include "core/SessionState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "core/WrappedLabel.h"
#include "platform/SystemBox.h"

#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>

namespace {

std::function<bool(const QString&, const QString&)>& askPeek()
{
    static std::function<bool(const QString&, const QString&)> ask;
    return ask;
}

QLabel* textLabel(QWidget* parent, const char* name, const QRect& r, const QColor& colour)
{
    auto* l = new WrappedLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(r);
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(12);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    return l;
}

} // namespace

void FrmCZTS::setAskPeek(std::function<bool(const QString&, const QString&)> ask)
{
    askPeek() = std::move(ask);
}

QString FrmCZTS::notice()
{
    return QStringLiteral("1.正式考试时不能看答案。\r\n\r\n"
                          "2.如果有不会做的题目，在结束考试后，可以点“本次错题复习”或者“本次考题复习”，"
                          "这时，所有试题都可以查看答案（手把手教和操作演示都可以）。\r\n\r\n"
                          "3.如果你实在等不及了，可以点“我想立即看答案”。");
}

QString FrmCZTS::peekPrompt()
{
    return QStringLiteral("立即看答案将不能测试您的实际水平，如果你坚持现在看答案，成绩将不记入本次练习记录！"
                          "\r\n您现在就要看答案吗？");
}

FrmCZTS::FrmCZTS(QWidget* parent) : QDialog(parent, systembox::fixedDialogFlags())
{
    const SessionState& s = sessionState();
    setObjectName(QStringLiteral("FrmCZTS"));
    setModal(true);
    setFixedSize(twips::x(4815), twips::y(5130));
    errors::guardedSilent([&] { setWindowIcon(QIcon(pictures::loadDataPicture(QStringLiteral("l62011")))); });
    setWindowTitle(applicationTitle(s));

    Label3 = textLabel(this, "Label3", twips::rect(240, 360, 1080, 240), QColor(0, 0, 255));
    Label3->setWordWrap(false);
    Label3->setText(QStringLiteral("请注意!!!"));
    Label3->adjustSize();
    Label2 = textLabel(this, "Label2", twips::rect(240, 840, 4380, 3540), QColor(255, 0, 0));
    Label2->setText(notice());
    Label2->installEventFilter(this);
    Label3->installEventFilter(this);

    Command1 = new VemoButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twips::rect(360, 4440, 1920, 450));
    Command2 = new VemoButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twips::rect(2520, 4440, 1920, 450));
    errors::guardedSilent([&] { Command1->setPicture(pictures::loadDataPicture(QStringLiteral("l01038"))); });
    errors::guardedSilent([&] { Command2->setPicture(pictures::loadDataPicture(QStringLiteral("l01039"))); });
    connect(Command1, &VemoButton::Click, this, [this] { reject(); });
    connect(Command2, &VemoButton::Click, this, [this] { Command2_Click(); });
    // A font that draws the notice in more lines than the design's makes the box taller and
    // its buttons lower, never covering the notice's last item.
    windows::growToShowText(Label2);
    windows::centreOnScreen(this);
}

void FrmCZTS::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // The etched frame: a grey outline with a white one a pixel right and down, 60 twips inside
    // the edges (of a box grown for its notice too).
    QPainter p(this);
    const QRect grey = rect().adjusted(twips::x(60), twips::y(60), -twips::x(60), -twips::y(60));
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(grey.adjusted(0, 0, -1, -1));
    p.setPen(Qt::white);
    p.drawRect(grey.translated(1, 1).adjusted(0, 0, -1, -1));
}

void FrmCZTS::mouseReleaseEvent(QMouseEvent* event)
{
    QDialog::mouseReleaseEvent(event);
    reject();
}

bool FrmCZTS::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == Label2 || watched == Label3) && event->type() == QEvent::MouseButtonRelease) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FrmCZTS::Command2_Click()
{
    const QString title = QStringLiteral("不建议您立即看答案");
    bool yes = false;
    if (askPeek()) {
        yes = askPeek()(title, peekPrompt());
    } else {
        QMessageBox box(QMessageBox::NoIcon, title, peekPrompt(), QMessageBox::Yes | QMessageBox::No, this);
        systembox::prepare(box);
        box.setDefaultButton(QMessageBox::Yes);
        question_ = &box;
        yes = box.exec() == QMessageBox::Yes;
    }
    // The warning closed while the question was open (the time ran out): the exam is over.
    if (!yes || !isVisible())
        return;
    if (FrmTm::isLoaded() && (FrmTm::get()->timeUp() || FrmTm::get()->handedIn()))
        return;

    SessionState& s = sessionState();
    // From here on the session is practice for every reader (sessionKind): no clock, no
    // hand-in, no score and no paper record, whatever timer or window comes later.
    turnExamIntoPractice(s);
    FrmTm* panel = FrmTm::get();
    panel->stopExamClock();
    panel->FrmKSXX->hide();
    panel->showMarkFaces();
    // The paper is practice from now on: its buttons are the practice set at once.
    panel->showButtonSet();
    s.panelCloseAllowed = false;
    s.examStartTime = QStringLiteral("-1");
    accept();
    if (EditorLink* editor = editorLink())
        editor->bringToFront();
    s.demoRunning = true;
    s.currentStep = 1;
    panel->TimStartYS.setEnabled(true);
}

namespace {

QPointer<FrmCZTS>& openOne()
{
    static QPointer<FrmCZTS> warning;
    return warning;
}

} // namespace

FrmCZTS* FrmCZTS::openWarning()
{
    return openOne();
}

void FrmCZTS::closeOpenWarning()
{
    FrmCZTS* warning = openOne();
    if (!warning)
        return;
    if (warning->question_)
        warning->question_->done(QMessageBox::No);
    warning->reject();
}

namespace answerpeek {

void showFrmCZTS()
{
    FrmCZTS warning;
    openOne() = &warning;
    warning.exec();
    openOne() = nullptr;
}

void installAnswerPeek()
{
    panelHooks().showAnswerPeek = showFrmCZTS;
    panelHooks().closeAnswerPeek = FrmCZTS::closeOpenWarning;
}

} // namespace answerpeek
