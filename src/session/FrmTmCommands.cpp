// The question panel's work: loading a question, the command buttons, the question picker,
// the picture button and the panel's timers (exam clock, demonstration hand-over, question
// load).
#include "FrmTm.h"

#include "EditorLink.h"
#include "FrmChengji.h"
#include "FrmEnd1.h"
#include "PanelClock.h"
#include "PanelCommands.h"
#include "PanelHooks.h"
#include "PanelPicker.h"
#include "PanelText.h"
#include "TaskBox.h"
#include "core/ErrorGuard.h"
#include "core/FrmPicture.h"
#include "core/PictureLoader.h"
#include "core/SessionState.h"
#include "core/WindowHelpers.h"
#include "core/WindowInstance.h"
#include "core/WindowRules.h"
#include "formats/PictureId.h"
#include "formats/TextFile.h"
#include "platform/SystemBox.h"

#include <QMessageBox>
#include <QPlainTextEdit>

namespace {

const QString kShowPicture = QStringLiteral("显示图片");
const QString kHidePicture = QStringLiteral("隐藏图片");

void hidePicturePopup()
{
    if (WindowInstance<FrmPicture>::isLoaded())
        WindowInstance<FrmPicture>::get()->setVisible(false);
}

// Loads the data folder's picture into the pop-up, which stays hidden; a picture that does
// not load leaves the pop-up's previous picture.
void loadPopupPicture(const QString& path)
{
    errors::guardedSilent([&] {
        const QPixmap picture = pictures::loadPicture(path);
        WindowInstance<FrmPicture>::get()->setPicture(picture);
    });
}

// The current question held within the session (and the arrays): the index base of every
// per-question entry the commands touch.
int currentQuestionInRange()
{
    SessionState& s = sessionState();
    const int count = qBound(0, int(s.questionCount), MaxQuestions);
    const int q = panel::clampQuestion(s.currentQuestion, count);
    s.currentQuestion = int16_t(q);
    return q;
}

// Line q of the question file, or the file's last line when it is shorter; nothing when the
// file cannot be read or holds no line.
std::optional<QString> questionLine(const QString& path, int q, RunError* failure)
{
    const TextFile file = textfile::read(path);
    if (!file.ok() || file.count() == 0) {
        if (failure) {
            *failure = file.status == ReadStatus::Ok ? RunError(RunError::InputPastEnd)
                       : file.status == ReadStatus::Missing ? RunError(RunError::FileNotFound)
                                                            : RunError(RunError::PathFileAccess);
        }
        return std::nullopt;
    }
    return file.line(qMin(q, file.count()));
}

} // namespace

void FrmTm::setTaskText(const QString& text)
{
    taskText_ = text;
    // The box's own wrapping at the widget's width is left on, and breaks none of its lines.
    taskbox::setText(RtbTM, text);
}

void FrmTm::showTaskText(const QString& line, bool demoForm)
{
    const panel::TaskText t = demoForm ? panel::demoTaskText(line) : panel::loadedTaskText(line);
    setTaskText(t.text);
    if (!demoForm)
        hidePicturePopup();
    Image2->setCaption(kShowPicture);
    if (t.hasPicture) {
        // An empty or unusable name loads nothing: the pop-up keeps its picture.
        if (const auto file = PictureId(t.pictureId).fileIn(sessionState().dataPath))
            loadPopupPicture(*file);
    }
    // Shown or hidden once: hiding and showing again would repaint the panel behind it.
    Image2->setVisible(t.hasPicture);
}

void FrmTm::DqExam()
{
    SessionState& s = sessionState();
    const int q = currentQuestionInRange();

    const panel::NavigationButtons nav = panel::navigationButtons(q, s.questionCount);
    button(panel::Command::Previous)->setEnabled(nav.previousEnabled);
    button(panel::Command::Next)->setEnabled(nav.nextEnabled);

    RunError failure;
    if (const auto line = questionLine(s.questionFilePath, q, &failure)) {
        s.currentQuestionLine = *line;
        showTaskText(s.currentQuestionLine, false);
    } else {
        // Never leave the previous question's task under the new number.
        s.currentQuestionLine.clear();
        setTaskText(panel::unreadableQuestionText(q));
        hidePicturePopup();
        Image2->hide();
        errors::report(QStringLiteral("dqexam"),
                       RunError(failure.number, failure.description + QStringLiteral(": ") + s.questionFilePath));
    }

    EditorLink* editor = editorLink();
    if (editor) {
        errors::guardedSilent([&] { editor->showRememberedPictures(); });
        editor->armLayout();
    }

    if (const auto title = panel::panelTitle(s, q))
        LblBiao->setText(*title);
    LblUnit->setText(unfinishedList(s));
    if (!(s.questionStatus[q - 1] & visited))
        s.questionStatus[q - 1] = int16_t(s.questionStatus[q - 1] + visited);
    s.currentStep = s.savedStep[q - 1];
    // A question starts without the guides that the hint showed on the one before.
    s.guidesShown = false;

    const bool markVisible = panel::markButtonVisible(s.questionStatus[q - 1]);
    button(panel::Command::Mark)->setVisible(markVisible);
    button(panel::Command::Unmark)->setVisible(!markVisible);

    showButtonSet();

    if (editor)
        editor->bringToFront();
}

void FrmTm::showButtonSet()
{
    const panel::ButtonSet set = panel::buttonSet(sessionKind(sessionState()));
    PicUnit->setVisible(set.unfinishedBoxVisible);
    for (panel::Command c : panel::BottomRow)
        button(c)->setVisible(set.visible(c));
}

void FrmTm::showMarkFaces()
{
    const SessionKind kind = sessionKind(sessionState());
    for (const panel::Command c : {panel::Command::Mark, panel::Command::Unmark})
        setFace(button(c), panel::faceName(c, kind));
}

void FrmTm::loadPendingQuestion()
{
    if (TimerREDO.isEnabled())
        TimerREDO_Timer();
}

void FrmTm::CmdGN_Click(int index)
{
    using panel::Command;
    SessionState& s = sessionState();
    const std::optional<Command> command = panel::commandAt(index);
    if (!command || !panel::hasCommand(sessionKind(s), *command))
        return;
    loadPendingQuestion();
    switch (*command) {
    case Command::Previous:
    case Command::Next: {
        const int q = currentQuestionInRange();
        s.currentQuestion = int16_t(*command == Command::Previous ? panel::previousQuestion(q, s.questionCount)
                                                                  : panel::nextQuestion(q, s.questionCount));
        DqExam();
        return;
    }
    case Command::Redo:
        s.savedStep[currentQuestionInRange() - 1] = 1;
        DqExam();
        return;
    case Command::Mark: {
        int16_t& status = s.questionStatus[currentQuestionInRange() - 1];
        status = panel::markedStatus(status);
        button(Command::Unmark)->show();
        button(Command::Mark)->hide();
        return;
    }
    case Command::Picker:
        dqYeMian();
        return;
    case Command::Leave:
        if (panelHooks().exitLianXi)
            panelHooks().exitLianXi();
        return;
    case Command::Hint:
        s.guidesShown = true;
        if (EditorLink* editor = editorLink()) {
            editor->showGuides();
            editor->bringToFront();
        }
        return;
    case Command::Demonstration:
        startYanShi();
        return;
    case Command::HandIn:
        // The confirmation opens centred; the picture, kept above every window, would cover it.
        hidePicture();
        move(0, 0);
        hide();
        if (panelHooks().showHandIn)
            panelHooks().showHandIn();
        return;
    case Command::CandidateInfo:
        FrmKSXX->show();
        FrmKSXX->raise();
        return;
    case Command::AnswerPeek:
        hidePicture();
        if (panelHooks().showAnswerPeek)
            panelHooks().showAnswerPeek();
        return;
    case Command::Unmark: {
        int16_t& status = s.questionStatus[currentQuestionInRange() - 1];
        status = panel::unmarkedStatus(status);
        button(Command::Mark)->show();
        button(Command::Unmark)->hide();
        return;
    }
    }
}

void FrmTm::startYanShi()
{
    SessionState& s = sessionState();
    hidePicture();
    s.demoRunning = true;
    // A file that cannot be read keeps the line of the last load, which is this question's.
    if (const auto line = questionLine(s.questionFilePath, currentQuestionInRange(), nullptr))
        s.currentQuestionLine = *line;
    showTaskText(s.currentQuestionLine, true);
    s.demoRunning = true;
    TimStartYS.setEnabled(true);
}

void FrmTm::Image2_Click()
{
    if (Image2->caption() != kShowPicture) {
        hidePicture();
        return;
    }
    FrmPicture* popup = WindowInstance<FrmPicture>::get();
    // Hidden on its own (closed by the window manager, or making way for a modal window), the
    // pop-up is hidden as by this button: the caption follows.
    connect(popup, &FrmPicture::hiddenByItself, this, &FrmTm::pictureHiddenByItself, Qt::UniqueConnection);
    popup->show();
    popup->Timer1->setEnabled(true);
    Image2->setCaption(kHidePicture);
}

void FrmTm::hidePicture()
{
    hidePicturePopup();
    Image2->setCaption(kShowPicture);
}

void FrmTm::pictureHiddenByItself()
{
    Image2->setCaption(kShowPicture);
}

// ---- Question picker -------------------------------------------------------------------

void FrmTm::dqYeMian()
{
    const panel::PickerPage page = panel::pickerPage(sessionState(), pickerPage);
    pickerPage = page.page;
    pickerLastPage = page.lastPage;
    CmdSelLast->setVisible(page.pagingVisible);
    CmdSelNext->setVisible(page.pagingVisible);
    for (int i = 1; i <= panel::PickerButtons; ++i) {
        const panel::PickerButton& b = page.buttons[i - 1];
        if (!b.visible) {
            CmTNO[i]->hide();
            continue;
        }
        CmTNO[i]->setCaption(b.caption);
        setFace(CmTNO[i], b.face);
        CmTNO[i]->show();
    }
    // With no question to offer the picker stays as it was.
    if (page.shownCount > 0) {
        FrmSelect->show();
        FrmSelect->raise();
    }
}

void FrmTm::CmTNO_Click(int index)
{
    if (index < 1 || index > panel::PickerButtons)
        return;
    SessionState& s = sessionState();
    s.currentQuestion = int16_t(panel::pickedQuestion(pickerPage, index));
    FrmSelect->hide();
    DqExam();
}

void FrmTm::CmdSelLast_Click()
{
    pickerPage = qMax(0, pickerPage - 1);
    dqYeMian();
}

void FrmTm::CmdSelNext_Click()
{
    pickerPage = qMin(pickerLastPage, pickerPage + 1);
    dqYeMian();
}

// ---- Timers ----------------------------------------------------------------------------

void FrmTm::stopExamClock()
{
    TimeKS.setEnabled(false);
}

void FrmTm::stopSessionTimers()
{
    sessiontimers::stopAll();
    demoTickCount = 0;
}

void FrmTm::TimeKS_Timer()
{
    SessionState& s = sessionState();
    // Asked at every tick: a paper that stopped being an exam (the answer peek) has no time-out.
    const panel::ClockTick t = panel::clockTick(sessionKind(s), s.minutesLeft, PTime->width());
    if (t.stop) {
        TimeKS.setEnabled(false);
        return;
    }
    LblTime->setText(t.caption);
    LblTimeJD->resize(t.barWidth, LblTimeJD->height());
    s.minutesLeft = int16_t(t.minutesAfter);
    if (!t.timeOut)
        return;
    timeUp_ = true;
    // Nothing opened over the exam may outlive the paper: it is closed before the message, and
    // the hand-in that follows has no way back. A hand-in confirmation already open stays the
    // only one (the hand-in hook sees it and withdraws its back choice).
    closeWindowsOverExam();
    showTimeOutMessage(s.moduleName, QStringLiteral("时间已到，自动交卷！"));
    if (panelHooks().showHandIn)
        panelHooks().showHandIn();
}

void FrmTm::closeWindowsOverExam()
{
    // The exam ends with its time: no timer of it (the clock included) acts behind the message
    // and the hand-in. A demonstration about to start stays away.
    if (TimStartYS.isEnabled())
        sessionState().demoRunning = false;
    stopSessionTimers();
    // The time-out's message and confirmation open centred, where the picture would cover them.
    hidePicture();
    if (panelHooks().closeAnswerPeek)
        panelHooks().closeAnswerPeek();
    // Every other modal window goes too, minimised or not (the input-method setting and a
    // message box over it, ...): left open, it would block the score report. An open hand-in
    // confirmation stays; the time-out answers it.
    windowrules::closeModalWindows([](const QWidget* w) { return qobject_cast<const HandInDialog*>(w) != nullptr; });
    FrmSelect->hide();
    FrmKSXX->hide();
    if (panelHooks().closeDemoPlayer)
        panelHooks().closeDemoPlayer();
}

void FrmTm::showTimeOutMessage(const QString& title, const QString& text)
{
    if (panelHooks().showMessage) {
        panelHooks().showMessage(title, text);
        return;
    }
    // The platform box with one OK button and no icon.
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("TimeOutMessage"));
    systembox::prepare(box);
    box.exec();
}

void FrmTm::paperHandedIn()
{
    handedIn_ = true;
    // The picture belongs to the paper: it is not left over the score report or the home page.
    hidePicture();
    stopSessionTimers();
}

bool FrmTm::takesDemoHandBack() const
{
    if (timeUp_ && !handedIn_)
        return false;
    return !FrmChengji::isLoaded();
}

void FrmTm::TimStartYS_Timer()
{
    ++demoTickCount;
    if (demoTickCount <= 1)
        return;
    demoTickCount = 0;
    TimStartYS.setEnabled(false);
    if (EditorLink* editor = editorLink())
        editor->setVisible(false);
    hide();
    if (panelHooks().showDemoPlayer)
        panelHooks().showDemoPlayer();
    sessionState().demoRunning = true;
}

void FrmTm::TimerREDO_Timer()
{
    DqExam();
    TimerREDO.setEnabled(false);
}
