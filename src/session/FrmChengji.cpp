/*
 * Builds the score report window and does the end-of-exam work in its constructor: it unloads the
 * editor, scores the paper, writes the records and lays out the result grid. The report is one
 * program-wide instance, reached through showReport, isLoaded and unload. unload sets unloading_
 * before closing, so closeEvent lets that close through, while any other close runs the return
 * button. Timer1's tick centres Picture1 once and switches the timer off, and resizeEvent keeps it
 * centred after that. InitShiTi builds the wrong-question review and unloads the report only when
 * there is something to review.
 */
#include "FrmChengji.h"

#include "ReviewLaunch.h"
#include "SaveFailure.h"
#include "ExitLianXi.h"
#include "core/ErrorGuard.h"
#include "core/FrmVQMSGBOX.h"
#include "core/HomePageLink.h"
#include "core/LocalClock.h"
#include "core/PictureLoader.h"
#include "core/SessionState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "core/WindowInstance.h"
#include "core/WrappedLabel.h"
#include "editor/FrmMain.h"
#include "formats/RunError.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QTimer>

namespace {

// The time of the report as the history records it.
QString now()
{
    // The pattern pads with zeros and uses the 24-hour clock, so five past nine in the morning
    // reads 09:05:00.
    return localNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Loading runs guarded, so a face picture that fails to load leaves the button bare and the report
// still loads.
void setFace(VemoButton* button, const char* name)
{
    errors::guardedSilent([&] { button->setPicture(pictures::loadDataPicture(QString::fromLatin1(name))); });
}

} // namespace

FrmChengji::FrmChengji() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), Timer1(this, 100, true)
{
    SessionState& s = sessionState();
    setObjectName(QStringLiteral("FrmChengji"));
    // Closing does not delete the report; its lifetime is left to WindowInstance's unload.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setStyleSheet(QStringLiteral("FrmChengji { background: #F6F9FE; }"));
    setAutoFillBackground(true);
    // The palette gets the same colour as the style sheet, so the auto-filled background matches
    // it.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF6, 0xF9, 0xFE));
    setPalette(pal);

    // The exam is over: the editor goes, the panel declines during an exam.
    FrmMain::unload();

    errors::guardedSilent([&] { setWindowIcon(QIcon(pictures::loadDataPicture(QStringLiteral("l62011")))); });
    setWindowTitle(applicationTitle(s));

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Picture1 is the 12000 x 9000 twips canvas that holds every other control; Timer1_Timer and
    // resizeEvent centre it in the maximised window.
    Picture1->resize(twips::x(12000), twips::y(9000));
    errors::guardedSilent([&] { Picture1->setPixmap(pictures::loadDataPicture(QStringLiteral("9l0058"))); });

    createCommandButtons();

    Label1 = new QLabel(Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    QFont bold12(QStringLiteral("宋体"));
    bold12.setPointSizeF(12);
    bold12.setBold(true);
    Label1->setFont(bold12);
    Label1->move(twips::x(5010), twips::y(5040));

    // Score and records.
    result = scoring::scoreExam(s, scoring::paperListOf(s));
    // recordExam returns the records it could not save, so an empty list means every record was
    // written.
    const QStringList unsaved = scoring::recordExam(s, result, now());
    // Named once the report is up, so the message stands over it.
    if (!unsaved.isEmpty())
        QTimer::singleShot(0, this, [unsaved] { savefailure::tell(unsaved); });

    // The grid reads result.completed to choose each button's face, so it must come after
    // scoreExam.
    createQuestionGrid();

    Label1->setText(result.scoreCaption);
    // Only the label's position is set, so adjustSize gives it the size of the caption.
    Label1->adjustSize();

    // Read once here; CmTNO_Click looks up a question's text by its index.
    requirementTexts = scoring::requirementTexts(s.questionFilePath);

    Timer1.onTick = [this] { Timer1_Timer(); };
}

// The three buttons under the score: 本次错题复习, 本次考题复习 and the way back.
void FrmChengji::createCommandButtons()
{
    Command3 = new VemoButton(Picture1);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setGeometry(twips::rect(3480, 4080, 1920, 450));
    setFace(Command3, "l01036");
    Command1 = new VemoButton(Picture1);
    Command1->setObjectName(QStringLiteral("Command1"));
    // The buttons sit in a row 120 twips apart: Command3 at x 3480, Command1 at 3480 + 1920 + 120
    // = 5520, and Command2, narrower at 870, at 7560.
    Command1->setGeometry(twips::rect((3480 + 1920 + 120), 4080, 1920, 450));
    setFace(Command1, "l01035");
    Command2 = new VemoButton(Picture1);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twips::rect((3480 + 1920 + 120 + 1920 + 120), 4080, 870, 450));
    setFace(Command2, "l01037");
    Command3->setVisible(true);
    connect(Command1, &VemoButton::Click, this, [this] { Command1_Click(); });
    connect(Command2, &VemoButton::Click, this, [this] { Command2_Click(); });
    connect(Command3, &VemoButton::Click, this, [this] { Command3_Click(); });
}

// The paper's questions, one button each, faced by whether it was completed; under them the
// label of a question's requirement.
void FrmChengji::createQuestionGrid()
{
    Frame1 = new QFrame(Picture1);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setEnabled(false);
    // Ten to a row at a pitch of 480 twips with 450-twip buttons, which leaves 30-twip gaps;
    // question 23 lands in column (22 % 10) = 2 and row (22 / 10) = 2, at 960, 960.
    for (int i = 1; i <= scoring::PaperQuestions; ++i) {
        // The index given here is the one the Click signal carries back, which the lambda passes
        // on to CmTNO_Click.
        auto* b = new VemoButton(Frame1, i);
        b->setObjectName(QStringLiteral("CmTNO_%1").arg(i));
        b->setCaption(QString::number(i));
        b->setGeometry(twips::rect(((i - 1) % 10) * 480, ((i - 1) / 10) * 480, 450, 450));
        setFace(b, result.completed[i] ? "l01033" : "l01034");
        b->setFontBold(true);
        b->setForeColor(Qt::black);
        connect(b, &VemoButton::Click, this, [this](int index) { CmTNO_Click(index); });
        CmTNO[i] = b;
    }
    // Button 40 ends the grid's last row. QRect's right() and bottom() are inclusive, so adding 1
    // gives the frame the grid's full width and height.
    const QRect last = CmTNO[40]->geometry();
    Frame1->resize(last.right() + 1, last.bottom() + 1);
    Frame1->move((Picture1->width() - Frame1->width()) / 2, twips::y(5520));

    LblTiMuYQ = new WrappedLabel(Picture1);
    LblTiMuYQ->setObjectName(QStringLiteral("LblTiMuYQ"));
    LblTiMuYQ->setTextFormat(Qt::PlainText);
    LblTiMuYQ->setWordWrap(true);
    LblTiMuYQ->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblTiMuYQ->resize(twips::x(9855), twips::y(855));
    // Centred across Picture1, 360 twips below the grid, whatever height the grid came out at.
    LblTiMuYQ->move((Picture1->width() - LblTiMuYQ->width()) / 2,
                    Frame1->y() + Frame1->height() + twips::y(360));
    Frame1->setEnabled(true);
}

FrmChengji* FrmChengji::showReport()
{
    // The first get creates the report, which runs the constructor's scoring and recording; later
    // calls return the same window.
    FrmChengji* report = WindowInstance<FrmChengji>::get();
    windows::showFillingTheScreen(report);
    return report;
}

bool FrmChengji::isLoaded()
{
    return WindowInstance<FrmChengji>::isLoaded();
}

bool FrmChengji::unload()
{
    // The flag is set before WindowInstance's unload closes the window. Without it, closeEvent
    // would treat that close as one from outside and run Command2_Click again.
    if (isLoaded())
        WindowInstance<FrmChengji>::get()->unloading_ = true;
    return WindowInstance<FrmChengji>::unload();
}

void FrmChengji::closeEvent(QCloseEvent* event)
{
    if (unloading_) {
        QWidget::closeEvent(event);
        return;
    }
    // Only hidden, the report would leave a running program without a window: the close is
    // the return button, whose unload (inside this close) lets the report go.
    event->accept();
    // Command2_Click calls unload, which sets unloading_, so the nested close passes straight
    // through closeEvent.
    Command2_Click();
}

void FrmChengji::Timer1_Timer()
{
    windows::centreInParent(Picture1);
    Timer1.setEnabled(false);
}

void FrmChengji::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Maximising arrives after the one-shot centring on some desktops: centre again.
    if (!Timer1.isEnabled())
        windows::centreInParent(Picture1);
}

void FrmChengji::CmTNO_Click(int index)
{
    // Keeps the index in 1..PaperQuestions, so requirementTexts, with 41 entries, is never read
    // out of range.
    if (index < 1 || index > scoring::PaperQuestions)
        return;
    LblTiMuYQ->setText(scoring::requirementCaption(index, requirementTexts[size_t(index)]));
}

void FrmChengji::Command2_Click()
{
    SessionState& s = sessionState();
    FrmMain::unload();
    unload();
    s.returnButton = 17;
    if (leaveHooks().armHomeReturn)
        errors::guardedSilent([] { leaveHooks().armHomeReturn(); });
    // The installed hook comes first, and homePageLink is the fallback; with neither, no window is
    // shown.
    if (leaveHooks().showHomePage)
        leaveHooks().showHomePage();
    else if (HomePageLink* home = homePageLink())
        home->show();
}

void FrmChengji::Command1_Click()
{
    review::preparePaperReview(sessionState());
    unload();
    review::showReviewWindows();
}

void FrmChengji::Command3_Click()
{
    // The review of the paper's wrong questions starts here, as practice.
    beginSession(sessionState(), sessionState().sessionMode, practice);
    InitShiTi();
}

void InitShiTi()
{
    SessionState& s = sessionState();
    bool hasWrong = false;
    // guarded returns false when the build throws. The message is shown and the report stays
    // loaded.
    if (!errors::guarded(QStringLiteral("initshiti"), [&] { hasWrong = review::prepareWrongReview(s); })) {
        showMsgBox(applicationTitle(s), MsgBoxIcon::Notice,
                   QStringLiteral("\r\n\r\n\r\n错题复习无法开始：错题文件或题库文件无法读取，请检查题库。"));
        return;
    }
    if (!hasWrong) {
        // As the home page says for a paper without wrong questions.
        showMsgBox(QStringLiteral("没有生成错题"), MsgBoxIcon::Notice,
                   QStringLiteral("\r\n\r\n\r\n本次考试没有错题，不需要错题复习。"));
        return;
    }
    // The report is unloaded only after a list with wrong questions is ready, so on both early
    // returns the candidate stays on the report.
    FrmChengji::unload();
    review::showReviewWindows();
}
