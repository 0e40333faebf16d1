#include "FrmEnd1.h"

#include "EditorLink.h"
#include "FrmChengji.h"
#include "FrmEnd2.h"
#include "FrmTm.h"
#include "PanelClock.h"
#include "PanelHooks.h"
#include "PanelText.h"
#include "ScoreReport.h"
#include "core/ErrorGuard.h"
#include "core/LabelText.h"
#include "core/PictureLoader.h"
#include "core/PressGuard.h"
#include "core/SessionState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "core/WrappedLabel.h"
#include "editor/FrmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

HandInDialog::HandInDialog(const QString& objectName, const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(objectName);
    setModal(true);
    setWindowTitle(QStringLiteral("重要提示"));
    errors::guardedSilent([&] { setWindowIcon(QIcon(pictures::loadDataPicture(QStringLiteral("l62011")))); });
    setFixedSize(twips::x(4410), twips::y(2670));
    setStyleSheet(QStringLiteral("QDialog { background: #EBE9D8; }"));

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFrameShadow(QFrame::Sunken);
    Frame1->setGeometry(twips::rect(90, 60, 4215, 1935));

    Label1 = new WrappedLabel(Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setGeometry(twips::rect(150, 240, 3855, 1575));
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(15);
    f.setBold(true);
    Label1->setFont(f);
    Label1->setStyleSheet(QStringLiteral("color: #FF0000; background: transparent;"));
    Label1->setText(text);

    Command1 = new VemoButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new VemoButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    // 1320 x 420 screen twips at the screen's scale.
    const double w = 1320;
    const double h = 420;
    Command1->setGeometry(twips::rect(600, 2160, w, h));
    Command2->setGeometry(twips::rect(2400, 2160, w, h));
    errors::guardedSilent([&] { Command1->setPicture(pictures::loadDataPicture(QStringLiteral("l01041"))); });
    errors::guardedSilent([&] { Command2->setPicture(pictures::loadDataPicture(QStringLiteral("l01042"))); });
    connect(Command1, &VemoButton::Click, this, [this] {
        closingByButton_ = true;
        accept();
    });
    connect(Command2, &VemoButton::Click, this, [this] {
        closingByButton_ = true;
        reject();
    });
    // A font that draws the text in more lines than the design's makes the frame and the box
    // taller, the buttons lower: the question stays whole over its answers.
    windows::growToShowText(Label1);
    windows::centreOnScreen(this);
    pressguard::keepReadingTime(this, ReadingMs);
    withdrawBackWhenTimeIsUp();
}

void HandInDialog::withdrawBackWhenTimeIsUp()
{
    if (FrmTm::isLoaded() && FrmTm::get()->timeUp()) {
        Command2->hide();
        Command2->setEnabled(false);
    }
}

void HandInDialog::closeEvent(QCloseEvent* event)
{
    // No close box: the dialog ends only through its two buttons.
    if (!closingByButton_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void HandInDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape does not leave the dialog either.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

FrmEnd1::FrmEnd1(QWidget* parent) : HandInDialog(QStringLiteral("FrmEnd1"), scoring::handInPrompt(sessionState()), parent) {}

namespace handin {

namespace {

// The confirmation open now (FrmEnd1 or FrmEnd2), if any.
QPointer<HandInDialog>& openDialog()
{
    static QPointer<HandInDialog> dialog;
    return dialog;
}

// Runs a confirmation modally as the open one; true when its hand-in button was pressed.
bool confirm(HandInDialog& dialog)
{
    openDialog() = &dialog;
    const bool accepted = dialog.exec() == QDialog::Accepted;
    openDialog() = nullptr;
    return accepted;
}

bool timeIsUp()
{
    return FrmTm::isLoaded() && FrmTm::get()->timeUp();
}

bool paperHandedIn()
{
    return FrmTm::isLoaded() && FrmTm::get()->handedIn();
}

} // namespace

void backToExam()
{
    if (timeIsUp() || paperHandedIn())
        return;
    FrmTm* panel = FrmTm::get();
    panel->dock();
    panel->show();
}

void handIn()
{
    SessionState& s = sessionState();
    // Whatever gets here (a confirmation answered late, a time-out), only an exam is handed in.
    if (paperHandedIn() || !isExam(s))
        return;
    s.minutesLeft = panel::ExamMinutes;
    if (FrmTm::isLoaded()) {
        FrmTm* panel = FrmTm::get();
        panel->LblTime->setText(panel::clockCaption(s.minutesLeft));
        panel->LblTimeJD->resize(panel::clockBarWidth(panel->PTime->width(), s.minutesLeft), panel->LblTimeJD->height());
        panel->paperHandedIn();
        // During an exam the panel declines; it stays loaded for the reviews, hidden and with
        // its clock stopped, whichever way the hand-in began.
        if (!FrmTm::unload())
            panel->hide();
    }
    FrmMain::unload();
    FrmChengji::showReport();
}

void showFrmEnd1()
{
    if (HandInDialog* open = openDialog()) {
        open->withdrawBackWhenTimeIsUp();
        return;
    }
    if (paperHandedIn() || !isExam(sessionState()))
        return;
    bool confirmed = false;
    {
        FrmEnd1 first;
        confirmed = confirm(first);
    }
    if (confirmed) {
        FrmEnd2 final;
        confirmed = confirm(final);
    }
    if (confirmed || timeIsUp())
        handIn();
    else
        backToExam();
}

void installHandIn()
{
    panelHooks().showHandIn = showFrmEnd1;
}

} // namespace handin
