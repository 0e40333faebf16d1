#pragma once
// The program-wide session state and product settings: the values that carry a session
// between the windows. One instance per process, read and written directly by every window.
// At program start every number is 0, every text empty, every array element 0 or empty.

#include <QString>
#include <array>
#include <cstdint>

enum SessionMode : int16_t {
    fixedPaper = 0,
    paperWrongReview = 2,
    unitDone = 5,
    unitNotDone = 6,
    randomPaper = 8,
    markedAll = 9,
    markedNotReviewed = 10,
    markedReviewed = 11,
    wrongAll = 12,
    wrongNotReviewed = 13,
    wrongReviewed = 14,
    unitPractice = 20,
};

// The kind a session starts as (the panel's mode): practice or an exam. Whether the step's
// guides show is a switch of its own (guidesShown), no mode.
enum PanelMode : int16_t {
    practice = 2,
    exam = 3,
};

struct SessionState;

// The session's panel mode as its start set it (0 before the first session). Only the named
// changes of "The kind of session" below write it: beginSession where a session starts, and
// turnExamIntoPractice for the answer peek. Read through sessionKind().
class PanelModeSetting {
public:
    constexpr int16_t value() const { return mode_; }

private:
    friend void beginSession(SessionState& s, int sessionMode, PanelMode mode);
    friend void turnExamIntoPractice(SessionState& s);
    int16_t mode_ = 0;
};

// The session's mode (SessionMode; 0 before the first session), read as a number. The kind of
// session depends on it as on the panel mode, so it is written only with it, by beginSession.
class SessionModeSetting {
public:
    constexpr operator int16_t() const { return mode_; }

private:
    friend void beginSession(SessionState& s, int sessionMode, PanelMode mode);
    int16_t mode_ = 0;
};

// Flags of questionStatus.
enum QuestionStatus : int16_t {
    visited = 1,
    marked = 2,
    completed = 4,
};

constexpr int MaxQuestions = 500;
constexpr int ProductInfoEntries = 41;
constexpr int UnitRows = 41;

struct SessionState {
    // Product settings (filled at start-up).
    std::array<QString, ProductInfoEntries> productInfo{};
    QString moduleName;
    QString productTitle;
    QString dataPath;            // the data folder, always ending in "/"
    int16_t productNumber = 0;
    QString bankVersion;         // empty until the home page has loaded
    QString osVersion;
    QString logFilePath;         // empty until the start hand-over names the session log
    // unitTable[u][c]: c = 1 name, 2 question count, 3 not-done count, 4 progress string.
    std::array<std::array<QString, 5>, UnitRows> unitTable{};
    QString programTitle;        // entry 0 & entry 9 & "——" & moduleName & "模块"
    QString programFolder;       // the executable's folder, without a closing "/"
    QString exeName;             // the executable's file name without extension

    // Layout scale: screen twips per pixel / 15.
    double scaleX = 0;
    double scaleY = 0;

    // Session identity and files.
    SessionModeSetting sessionMode;
    int16_t fileOffset = 0;
    int16_t sourceIndex = 0;
    PanelModeSetting panelMode;
    int16_t questionCount = 0;
    int16_t currentQuestion = 0;
    int16_t currentStep = 0;
    QString stepFilePath;
    QString questionFilePath;
    QString stepTextFilePath;
    QString currentQuestionLine;
    QString currentStepLine;
    int16_t paperCount = 0;
    int16_t unitCount = 0;
    int16_t minutesLeft = 0;
    QString examStartTime;

    // Per-question arrays, index = question number - 1.
    std::array<int16_t, MaxQuestions> questionStatus{};
    std::array<int16_t, MaxQuestions> questionCodes{};
    std::array<QString, MaxQuestions> questionDone{};
    std::array<int16_t, MaxQuestions> savedStep{};
    std::array<int16_t, MaxQuestions> firstStepLine{};
    std::array<std::array<QString, 7>, MaxQuestions> questionPictures{};

    // Candidate fields.
    QString candidateName;
    QString seatNumber;
    QString examSitting;
    QString archiveNumber;
    QString idCardNumber;

    // Whether the editor shows the current step's hint and its outline: the panel's 提示 and the
    // demonstration player switch it on, every question load and session start off. It never
    // changes the session's kind.
    bool guidesShown = false;

    // Window hand-over flags and settings.
    bool demoRunning = false;
    bool panelCloseAllowed = false;
    int16_t msgBoxConfirmed = 0;
    int16_t returnButton = 0;
    int16_t updateWindowVisible = 0;
    int32_t keyboardLayout = 0;
    bool useInputMethod = false;

    // Error fields, filled just before the error report is called.
    QString errProcName;
    int32_t errNumber = 0;
    QString errDescription;
};

// The one instance.
SessionState& sessionState();

// Back to the program-start values (tests).
void resetSessionState();

// questionStatus tests and changes, by its flags. A status is a combination of them (0 to 7).
inline bool isStatusCombination(int16_t status) { return status >= 0 && status <= (visited | marked | completed); }
inline bool isCompleted(int16_t status) { return (status & completed) != 0; }
inline bool isMarked(int16_t status) { return (status & marked) != 0; }
inline bool isUnfinished(int16_t status) { return !isCompleted(status); }
inline int16_t withFlag(int16_t status, QuestionStatus flag) { return int16_t(status | flag); }
inline int16_t withoutFlag(int16_t status, QuestionStatus flag) { return int16_t(status & ~flag); }

// The list of unfinished questions that the question panel shows (LblUnit): "未完成的题目"
// followed by " n" for every question 1..questionCount not completed. The panel's
// question load and the editor's completion both write it.
QString unfinishedList(const SessionState& s);

// A question code as stored in every list file: decimal, "0"-padded to four characters.
QString codeText(int code);

// dataPath & "2888" & NN & ".mxy", and the question file with NN + 50.
QString stepFilePathOf(const SessionState& s);
QString questionFilePathOf(const SessionState& s);
// dataPath & "288890.mxy".
QString stepTextFilePathOf(const SessionState& s);

// Sets stepFilePath, questionFilePath and stepTextFilePath from the state.
void buildSessionPaths(SessionState& s);

// The application title from the product information.
QString applicationTitle(const SessionState& s);

// ---- The kind of session ----------------------------------------------------------------
// A paper is a fixed or a random one (session modes 0 and 8). A session is an exam while a
// paper runs in exam mode; every other session is practice: units, the marked and wrong
// books, the reviews after a hand-in, and a paper that the answer peek turned into practice
// (the peek keeps the paper's mode and sets practice, for good). Showing the step's guides
// (the hint, the player) changes nothing here. Only an exam has a clock, a hand-in and a
// score, and only an exam writes a paper's exam records (the exam history, and the paper's
// wrong list as the score report writes it); every window, timer and record writer that tells
// the two apart asks here. The one other writer of a paper's wrong list is the review of that
// list (session mode 2, practice): on Yes to its leave question it takes the questions it
// completed off the list it reviews, its own source, by its session mode (leave::rulesFor).
enum class SessionKind { Practice, Exam };

// Where a session starts (the home page's launchers, a unit's choice, the score report's
// reviews): its session mode and its panel mode together; the session is practice or an exam
// from now on, with its guides hidden.
void beginSession(SessionState& s, int sessionMode, PanelMode mode);

// The answer peek: the exam becomes practice for the rest of the session (no clock, no
// hand-in, no score, no paper record).
void turnExamIntoPractice(SessionState& s);

constexpr bool isPaper(int sessionMode)
{
    return sessionMode == fixedPaper || sessionMode == randomPaper;
}

constexpr SessionKind sessionKind(int sessionMode, int panelMode)
{
    return isPaper(sessionMode) && panelMode == exam ? SessionKind::Exam : SessionKind::Practice;
}

inline SessionKind sessionKind(const SessionState& s)
{
    return sessionKind(s.sessionMode, s.panelMode.value());
}

inline bool isExam(const SessionState& s)
{
    return sessionKind(s) == SessionKind::Exam;
}
