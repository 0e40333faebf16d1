#pragma once
// FrmTm: the question panel, the small frameless topmost window docked on the simulated
// editor's bottom-right corner that drives every study session. It shows the task of the
// current question, moves between questions, marks them, offers the question picker, the
// hint, the demonstration request and, in exams, the clock, the hand-in, the candidate
// information and the answer peek. One program-wide instance: FrmTm::get(), which runs the
// whole set-up (WindowInstance<FrmTm>::get() alone would skip the first question load).
//
// Other windows start or resume a session through the timer protocol: set the session state
// and currentQuestion, enable TimerREDO, show the editor and the panel. A new session asks for
// FrmTm::openForSession(), which sets up a fresh panel first.

#include "FrmKSXX.h"
#include "FrmZXH.h"
#include "PanelCommands.h"
#include "core/SessionTimers.h"
#include "core/VemoButton.h"

#include <QFrame>
#include <QList>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QWidget>
#include <array>
#include <memory>

class InputGate;

class FrmTm : public QWidget {
    Q_OBJECT
public:
    // The panel's set-up (its load) up to the first question load; get() runs the rest.
    FrmTm();
    ~FrmTm() override;

    // The program-wide panel; when it is not loaded it is created and set up completely,
    // including the first question load and the button set of the session. Not shown.
    static FrmTm* get();
    static bool isLoaded();
    // A new session starts on a panel set up afresh: a panel that an earlier session left
    // loaded (hidden after a hand-in) is unloaded whatever the close guard says, a new one is
    // set up and its TimerREDO armed. The caller shows the editor and the panel.
    static FrmTm* openForSession();
    // Unloads the panel; refused (false) while panelCloseAllowed is false.
    static bool unload();

    // Loads question currentQuestion: task text, picture, editor pictures, title, unfinished
    // list, visited flag, step, the guides off, mark buttons; arms the editor's layout.
    void DqExam();
    // Fills the picker's page pickerPage and shows the picker.
    void dqYeMian();

    // Window handling.
    void minimise();            // LblZXH: shrink to the bar at the editor's bottom-left corner
    void restore();             // Command2: back to design size, docked
    void dock();                // bottom-right corner on the editor's
    bool isMinimised() const;
    void bringEditorToFront();

    // Stops the exam clock for the rest of this panel's life, where the session goes on as
    // practice (a review's start, the answer peek); the ends of a session stop it with the
    // other timers (stopSessionTimers).
    void stopExamClock();
    // Stops every timer of the session and forgets a hand-over's count: the one stop at every
    // end of a session (the leave, the hand-in, the time-out, the panel's close), before
    // anything is asked or shown, so that no timer acts for a session that is going. The
    // session's timers are every SessionTimer alive (sessiontimers::all()): the panel's, the
    // editor's layout and timed-step timers, and the demonstration player's.
    void stopSessionTimers();

    // The end of this panel's paper. timeUp: the exam clock has run out (the hand-in that
    // follows offers no way back). handedIn: the paper has been scored; the panel then serves
    // only the reviews. A new session gets a new panel, with both false.
    bool timeUp() const { return timeUp_; }
    bool handedIn() const { return handedIn_; }
    // Called by the hand-in: marks the paper scored and stops the session's timers, which would
    // load a question or start the player behind the score report.
    void paperHandedIn();
    // Hides the question picture; the picture button offers to show it again. Every way out of
    // the paper goes through here: hand-in, time-out, answer peek, demonstration, leaving.
    void hidePicture();
    // Whether the demonstration player's hand-back may bring the panel back: not between the
    // time-out and the hand-in, nor while the score report is up.
    bool takesDemoHandBack() const;

    // The task text as last set, as the demonstration player reads it.
    QString taskText() const { return taskText_; }
    void setTaskText(const QString& text);

    // Shows the bottom row of the session's kind (panel::buttonSet): the practice tools or the
    // exam's buttons. Every question load shows it (the first one during the set-up, before
    // the panel is ever shown), and so does whatever changes the session's kind on a loaded
    // panel (the answer peek, a review from the score report) before the panel is next seen.
    void showButtonSet();
    // Gives the mark and unmark buttons the faces of the session's kind (panel::faceName):
    // whatever changes the kind on a loaded panel (the answer peek) calls it.
    void showMarkFaces();

    // Timers of the design, on the session's list of timers.
    SessionTimer TimeKS;       // 60 000 ms: the exam clock
    SessionTimer TimerREDO;    // 100 ms, off: load the current question
    SessionTimer TimStartYS;   // 100 ms, off: hand over to the demonstration player

    // Controls, named as in the window's design.
    QLabel* lblMove = nullptr;
    QLabel* ImgLogo1 = nullptr;
    QLabel* LblBiao = nullptr;
    VemoButton* LblZXH = nullptr;
    VemoButton* LblClose = nullptr;
    QFrame* FrmZhuYa = nullptr;
    std::array<VemoButton*, panel::CommandCount> CmdGN{};
    VemoButton* button(panel::Command command) const { return CmdGN[size_t(command)]; }
    QPlainTextEdit* RtbTM = nullptr;
    VemoButton* Image2 = nullptr;
    QLabel* LblTime = nullptr;
    QFrame* PTime = nullptr;
    QLabel* LblTimeJD = nullptr;
    QLabel* LblName = nullptr;
    QLabel* LblIME = nullptr;
    VemoButton* CmdEn = nullptr;
    QFrame* PicUnit = nullptr;
    QLabel* LblUnit = nullptr;
    QFrame* FrmSelect = nullptr;
    std::array<VemoButton*, 41> CmTNO{};   // 1..40; element 0 is unused
    VemoButton* CmdSelFH = nullptr;
    VemoButton* CmdSelLast = nullptr;
    VemoButton* CmdSelNext = nullptr;
    ::FrmKSXX* FrmKSXX = nullptr;
    ::FrmZXH* FrmZXH = nullptr;

    // Form-level state.
    int demoTickCount = 0;
    int pickerPage = 0;
    int pickerLastPage = 0;

    // The commands, as a click runs them. A command that the session does not have
    // (panel::hasCommand) does nothing. A question load still pending (TimerREDO armed by a
    // session start, a review or the player's hand-back) is done first, so that a command
    // pressed in the first moments acts on the question the panel is about to show.
    void CmdGN_Click(int index);
    void CmdGN_Click(panel::Command command) { CmdGN_Click(int(command)); }
    void CmTNO_Click(int index);
    void CmdSelLast_Click();
    void CmdSelNext_Click();
    void Image2_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Gives a button the data folder's picture of that name; a picture that does not load
    // leaves the face it had.
    static void setFace(VemoButton* button, const QString& name);

private:
    // The picture pop-up hid itself (closed by the window manager, or a modal window opened):
    // the button offers to show it again.
    void pictureHiddenByItself();
    // The controls, made by createControls part by part: the title strip, the work area (the
    // commands, the task box, the picture button), the status row (clock, candidate, input
    // method, unfinished list), the question picker, the overlays (candidate information, the
    // minimise bar).
    void createControls();
    void createTitleStrip();
    void createWorkArea();
    void createStatusRow();
    void createPicker();
    void createOverlays();
    // The load: the window, then its controls placed and filled, part by part.
    void setUp();
    void placeWindow();
    void placeTitleStrip();
    void placeControls();
    void showClockAndCandidate();
    void setUpPicker();
    void finishLoad();
    void startYanShi();
    void showTaskText(const QString& line, bool demoForm);
    void TimeKS_Timer();
    void loadPendingQuestion();
    void TimStartYS_Timer();
    void TimerREDO_Timer();
    void closeWindowsOverExam();
    void showTimeOutMessage(const QString& title, const QString& text);

    QPixmap background_;
    QString taskText_;
    bool closingForNewSession_ = false;
    bool timeUp_ = false;
    bool handedIn_ = false;
    // Open while the panel hands over to the demonstration player (TimStartYS runs).
    std::unique_ptr<InputGate> handOverGate_;
};
