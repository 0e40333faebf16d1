// Which records a session writes, by the kind of session and by the way its end is reached:
// the hand-in button, the exam clock running out (ticked by the test), the leave button, and
// the hand-in routine reached late (as by a confirmation or a time-out that arrives after the
// session changed). On a copy of the sample program, with the program's own wiring of the
// windows, the real panel, editor, answer peek, demonstration player and score report. Only an
// exam hands in and writes a paper's exam records; a paper that the answer peek turned into
// practice writes none, whatever reaches it. And every end of a session leaves none of its
// timers running.
#include "ModalWatcher.h"
#include "SampleSession.h"
#include "core/SessionTimers.h"
#include "formats/StepLine.h"
#include "formats/TextFile.h"
#include "session/ExitLianXi.h"
#include "session/FrmCZTS.h"
#include "session/FrmEnd1.h"
#include "session/PanelSessionStart.h"

#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using samplesession::filesIn;
using samplesession::Kind;
using samplesession::settle;

namespace {

class FakeHome : public HomePageLink {
public:
    void show() override {}
};

enum class Writer { HandInButton, TimeOut, Leave, LateHandIn };

const char* nameOf(Writer w)
{
    switch (w) {
    case Writer::HandInButton: return "hand-in button";
    case Writer::TimeOut: return "clock runs out";
    case Writer::Leave: return "leave button";
    case Writer::LateHandIn: return "hand-in reached late";
    }
    return "";
}

// The records, by file name in ksdata.
const QString kHistory = QStringLiteral("288892.mxy");
const QString kMarkedBook = QStringLiteral("288862.mxy");
const QString kMarkedFlags = QStringLiteral("288872.mxy");
const QString kWrongBook = QStringLiteral("288863.mxy");
const QString kWrongFlags = QStringLiteral("288873.mxy");
const QString kUnitProgress = QStringLiteral("288893.mxy");
const QString kPaper1WrongList = QStringLiteral("182400.mxy");
const QString kRandomWrongList = QStringLiteral("182420.mxy");

// The names of the files written (changed, added or removed) between two readings.
QStringList written(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after)
{
    QStringList names;
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!before.contains(it.key()) || before.value(it.key()) != it.value())
            names << it.key();
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!after.contains(it.key()))
            names << it.key();
    names.sort();
    return names;
}

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

class SessionRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSessionState();
        program = samplesession::useSampleCopy(folder);
        ASSERT_FALSE(program.isEmpty());
        s.moduleName = QStringLiteral("网页制作");
        bank = bankfiles::readBankIndex(s.dataPath);
        samplesession::wireProgram(&home);
        // The home page itself stays out of these tests: the leave ends at the fake one.
        leaveHooks().armHomeReturn = {};
        leaveHooks().askYesNo = [this](const QString&, const QString&) {
            ++leaveQuestions;
            return true;
        };
        FrmCZTS::setAskPeek([](const QString&, const QString&) { return true; });

        // The stored random paper of slot 20 is the bank's second paper.
        textfile::write(ksdata() + QStringLiteral("/288891.mxy"), {bank.paper(1)});
        pristine = filesIn(ksdata());
    }

    // Every case begins on the records as the program copy came.
    void restoreRecords()
    {
        QDir dir(ksdata());
        for (const QString& name : dir.entryList(QDir::Files))
            dir.remove(name);
        for (auto it = pristine.begin(); it != pristine.end(); ++it)
            textfile::writeBytes(dir.filePath(it.key()), it.value());
    }

    void TearDown() override
    {
        samplesession::closeWindows();
        FrmCZTS::setAskPeek({});
        program::unwireWindows();
        resetSessionState();
    }

    QString ksdata() const { return program + QStringLiteral("/ksdata"); }

    FrmTm* waitForPanel()
    {
        FrmTm* p = FrmTm::get();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !p->TimerREDO.isEnabled() && !p->TimStartYS.isEnabled() && p->isVisible(); },
                                    testsupport::LongWaitMs));
        return p;
    }

    // The answer peek through the panel's own button: the warning's "我想立即看答案", Yes to
    // the question, and the demonstration that follows, until the player hands back.
    void peek(FrmTm* p)
    {
        {
            ModalWatcher watcher([](QWidget* modal) {
                if (auto* warning = qobject_cast<FrmCZTS*>(modal); warning && !warning->property("asked").toBool()) {
                    warning->setProperty("asked", true);
                    QTimer::singleShot(0, warning, [warning] { warning->Command2_Click(); });
                }
            });
            p->CmdGN_Click(int(panel::Command::AnswerPeek));
        }
        ASSERT_TRUE(QTest::qWaitFor([] { return FrmYanShi::isLoaded() && FrmYanShi::get()->isVisible(); },
                                    testsupport::LongWaitMs));
        WindowInstance<FrmYanShi>::unload();
        waitForPanel();
    }

    // Ends the session the writer's way.
    void reach(FrmTm* p, Writer writer)
    {
        switch (writer) {
        case Writer::HandInButton:
            p->CmdGN_Click(int(panel::Command::HandIn));
            return;
        case Writer::TimeOut:
            // The last minute's tick, delivered whether the clock still runs or not (a tick
            // already on its way when it stopped).
            s.minutesLeft = 1;
            p->TimeKS.onTick();
            return;
        case Writer::Leave:
            p->CmdGN_Click(int(panel::Command::Leave));
            return;
        case Writer::LateHandIn:
            handin::handIn();
            return;
        }
    }

    // Starts a session of the kind; returns its panel once it shows the session's question.
    FrmTm* start(Kind kind)
    {
        samplesession::prepareStart(kind, bank);
        showPanelAndEditorForSession();
        FrmTm* p = waitForPanel();
        EXPECT_EQ(p->TimeKS.isEnabled(), isPaper(s.sessionMode)) << "a paper's clock runs from the log-on";
        if (kind == Kind::PeekedPaper || kind == Kind::PeekedRandomPaper) {
            peek(p);
        } else if (kind == Kind::PaperReview || kind == Kind::WrongReview) {
            samplesession::startReview(kind);
            p = waitForPanel();
        }
        return p;
    }

    SessionState& s = sessionState();
    testsupport::TempFolder folder;
    QString program;
    BankIndex bank;
    FakeHome home;
    QMap<QString, QByteArray> pristine;
    int leaveQuestions = 0;
};

// Plays the candidate at the modal windows a writer opens: OK to the time-out message, 交卷 to
// every hand-in confirmation; anything else is a window the session should not have opened.
struct Candidate {
    int timeOutMessages = 0;
    int confirmations = 0;
    QStringList otherWindows;

    void answer(QWidget* modal)
    {
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->objectName() == QStringLiteral("TimeOutMessage")) {
            ++timeOutMessages;
            box->done(QMessageBox::Ok);
        } else if (auto* confirmation = qobject_cast<HandInDialog*>(modal)) {
            ++confirmations;
            confirmation->accept();
        } else {
            otherWindows << (modal->objectName().isEmpty() ? modal->windowTitle() : modal->objectName());
            modal->close();
        }
    }
};

} // namespace

TEST_F(SessionRecords, OnlyAnExamHandsInAndWritesAPapersRecords)
{
    // The score report's records: the exam history, the paper's wrong list, the wrong book and
    // the marked book, each with its flags.
    const QStringList books{kWrongBook, kWrongFlags, kMarkedBook, kMarkedFlags};
    const QStringList examRecords = sorted(QStringList{kHistory, kPaper1WrongList} + books);
    const QStringList randomExamRecords = sorted(QStringList{kHistory, kRandomWrongList} + books);
    const QStringList marks = sorted({kMarkedBook, kMarkedFlags});
    struct Row {
        const char* name;
        Kind kind;
        // What the leave writes: the session's own progress and the marks (an exam has no leave).
        QStringList leaveWrites;
    };
    const Row rows[] = {
        {"fixed paper", Kind::FixedPaper, {}},
        {"random paper", Kind::RandomPaper, {}},
        {"fixed paper after the answer peek", Kind::PeekedPaper, marks},
        {"random paper after the answer peek", Kind::PeekedRandomPaper, marks},
        {"unit practice", Kind::UnitPractice, sorted({kUnitProgress, kMarkedBook, kMarkedFlags})},
        {"marked questions", Kind::Marked, marks},
        {"wrong book", Kind::WrongBook, sorted({kWrongFlags, kMarkedBook, kMarkedFlags})},
        {"review of the paper", Kind::PaperReview, marks},
        // On Yes to its question the review takes its completed questions off the list it
        // reviews: the paper's wrong list is this session's own source, not an exam's record.
        {"review of the paper's wrong questions", Kind::WrongReview, sorted({kMarkedBook, kMarkedFlags, kPaper1WrongList})},
    };
    for (const Row& row : rows) {
        const bool exam = row.kind == Kind::FixedPaper || row.kind == Kind::RandomPaper;
        for (const Writer writer : {Writer::HandInButton, Writer::TimeOut, Writer::Leave, Writer::LateHandIn}) {
            SCOPED_TRACE(std::string(row.name) + ", " + nameOf(writer));
            leaveQuestions = 0;
            restoreRecords();
            FrmTm* p = start(row.kind);
            ASSERT_EQ(isExam(s), exam);
            EXPECT_EQ(p->TimeKS.isEnabled(), exam) << "the clock runs in exams only";
            // Something done and something marked, for every record to have its reason.
            s.questionStatus[0] = visited | completed;
            s.questionStatus[1] = visited | marked;
            const bool reportBefore = FrmChengji::isLoaded();
            const auto before = filesIn(ksdata());

            Candidate candidate;
            {
                ModalWatcher watcher([&](QWidget* modal) { candidate.answer(modal); });
                reach(p, writer);
                settle();
            }

            const bool handsIn = exam && writer != Writer::Leave;
            const QStringList expected = handsIn ? (row.kind == Kind::RandomPaper ? randomExamRecords : examRecords)
                                         : writer == Writer::Leave ? row.leaveWrites
                                                                   : QStringList{};
            EXPECT_EQ(written(before, filesIn(ksdata())).join(QLatin1Char(' ')).toStdString(),
                      expected.join(QLatin1Char(' ')).toStdString());
            EXPECT_EQ(FrmChengji::isLoaded() && !reportBefore, handsIn) << "score report";
            EXPECT_EQ(candidate.timeOutMessages, handsIn && writer == Writer::TimeOut ? 1 : 0);
            EXPECT_EQ(candidate.confirmations, handsIn && writer != Writer::LateHandIn ? 2 : 0);
            EXPECT_EQ(candidate.otherWindows.join(QLatin1Char(' ')).toStdString(), "");
            EXPECT_EQ(leaveQuestions, row.kind == Kind::WrongReview && writer == Writer::Leave ? 1 : 0);
            samplesession::closeWindows();
        }
    }
}

// Paper 1 handed in once with question 1 right, so that its wrong list holds 39 codes; then
// paper 1 again, the answer peek, and the clock left to run its 50 minutes. The earlier exam's
// records stay as they were: no time-out, no confirmation, no score.
TEST_F(SessionRecords, AfterTheAnswerPeekTheClocksFiftyMinutesLeaveTheEarlierExamsRecordsAlone)
{
    start(Kind::FixedPaper);
    s.questionStatus[0] = visited | completed;
    handin::handIn();
    samplesession::closeWindows();
    const auto afterFirst = filesIn(ksdata());
    ASSERT_TRUE(afterFirst.contains(kPaper1WrongList));
    ASSERT_TRUE(afterFirst.contains(kHistory));
    ASSERT_EQ(afterFirst.value(kPaper1WrongList).trimmed().size(), 39 * 4);

    FrmTm* p = start(Kind::FixedPaper);
    Candidate candidate;
    {
        ModalWatcher watcher([&](QWidget* modal) {
            if (auto* warning = qobject_cast<FrmCZTS*>(modal)) {
                if (!warning->property("asked").toBool()) {
                    warning->setProperty("asked", true);
                    QTimer::singleShot(0, warning, [warning] { warning->Command2_Click(); });
                }
                return;
            }
            candidate.answer(modal);
        });
        p->CmdGN_Click(int(panel::Command::AnswerPeek));
        ASSERT_TRUE(QTest::qWaitFor([] { return FrmYanShi::isLoaded() && FrmYanShi::get()->isVisible(); },
                                    testsupport::LongWaitMs));
        // Fifty minutes of the clock: every tick it would deliver while it runs, the
        // demonstration on screen.
        int ticks = 0;
        for (int minute = 1; minute <= 50; ++minute) {
            if (p->TimeKS.isEnabled()) {
                ++ticks;
                p->TimeKS.onTick();
            }
        }
        settle();
        EXPECT_EQ(ticks, 0) << "the clock ran on after the peek";
    }

    EXPECT_EQ(candidate.timeOutMessages, 0);
    EXPECT_EQ(candidate.confirmations, 0);
    EXPECT_EQ(candidate.otherWindows.join(QLatin1Char(' ')).toStdString(), "");
    EXPECT_FALSE(FrmChengji::isLoaded());
    EXPECT_FALSE(p->timeUp());
    const auto now = filesIn(ksdata());
    EXPECT_TRUE(now.value(kPaper1WrongList) == afterFirst.value(kPaper1WrongList)) << "182400.mxy";
    EXPECT_TRUE(now.value(kHistory) == afterFirst.value(kHistory)) << "288892.mxy";
    EXPECT_EQ(written(afterFirst, now).join(QLatin1Char(' ')).toStdString(), "");
}

// The first step of the running session that waits for its time (a timed step): its question
// and step, or {0, 0} when the session has none.
std::pair<int, int> timedStepOfSession(const SessionState& s)
{
    const TextFile steps = textfile::read(stepFilePathOf(s));
    for (int q = 1; q <= s.questionCount; ++q) {
        const int first = s.firstStepLine[size_t(q - 1)];
        const int next = q < s.questionCount ? s.firstStepLine[size_t(q)] : steps.count() + 1;
        for (int line = first; line < next && line <= steps.count(); ++line)
            if (StepLine(steps.line(line)).code().isTimed())
                return {q, line - first + 1};
    }
    return {0, 0};
}

// Every end of a session stops every timer of it before anything is asked or shown, whatever
// it finds running: every timer on the session's list (the panel's, the editor's, the
// player's when it is loaded) is armed before the end, and none runs while the windows of the
// end are open, when the end returns, or once a tick of each would have come. A timed step the
// editor armed itself, pending at the time-out, does not advance behind the message.
TEST_F(SessionRecords, NoTimerOfASessionRunsAfterItsEnd)
{
    // The ways a session's records are written (the hand-in routine itself, not its button,
    // whose confirmations are no end yet), and the panel's close.
    enum class End { ByWriter, PanelClosed, NewSession };
    enum class Before { Nothing, PlayerLoaded, TimedStep };
    struct Row {
        const char* name;
        Kind kind;
        End end;
        Writer writer = Writer::Leave;
        Before before = Before::Nothing;
    };
    const Row rows[] = {
        {"unit practice, leave", Kind::UnitPractice, End::ByWriter, Writer::Leave},
        {"review of the paper's wrong questions, leave (a question first)", Kind::WrongReview, End::ByWriter, Writer::Leave},
        {"fixed paper, hand-in", Kind::FixedPaper, End::ByWriter, Writer::LateHandIn},
        {"random paper, clock runs out", Kind::RandomPaper, End::ByWriter, Writer::TimeOut},
        {"fixed paper, clock runs out on a timed step", Kind::FixedPaper, End::ByWriter, Writer::TimeOut, Before::TimedStep},
        {"fixed paper, answer peek, leave", Kind::PeekedPaper, End::ByWriter, Writer::Leave},
        {"fixed paper, answer peek, the player still loaded, leave", Kind::PeekedPaper, End::ByWriter, Writer::Leave,
         Before::PlayerLoaded},
        {"fixed paper, the program closes the panel", Kind::FixedPaper, End::PanelClosed},
        {"unit practice, the player loaded, the program closes the panel", Kind::UnitPractice, End::PanelClosed,
         Writer::Leave, Before::PlayerLoaded},
        {"marked questions, a new session over the panel", Kind::Marked, End::NewSession},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restoreRecords();
        QPointer<FrmTm> p = start(row.kind);
        ASSERT_TRUE(p);
        std::pair<int, int> timed{0, 0};
        if (row.before == Before::PlayerLoaded) {
            FrmYanShi::get();
        } else if (row.before == Before::TimedStep) {
            timed = timedStepOfSession(s);
            ASSERT_NE(timed.first, 0) << "no timed step in the paper";
            s.currentQuestion = int16_t(timed.first);
            p->DqExam();
            s.currentStep = int16_t(timed.second);
            FrmMain::get()->armLayout();
            ASSERT_TRUE(QTest::qWaitFor([] { return FrmMain::get()->engine().Timer3().isEnabled(); },
                                        testsupport::LongWaitMs));
        }
        // The session's timers as the end finds them. The editor stays loaded from one session
        // to the next: a new session's first question load arms its layout timer again.
        QList<QPointer<FormTimer>> timers;
        QStringList listed;
        for (FormTimer* timer : sessiontimers::all()) {
            listed << timer->objectName();
            if (row.end != End::NewSession || timer->objectName() != QLatin1String("Timer2"))
                timers << timer;
        }
        for (const char* timer : {"TimeKS", "TimerREDO", "TimStartYS", "Timer2", "Timer3"})
            EXPECT_TRUE(listed.contains(QLatin1String(timer))) << timer << " is not on the list";
        EXPECT_EQ(listed.count(QStringLiteral("FrmYanShi")), FrmYanShi::isLoaded() ? 8 : 0) << "the player's timers";
        auto running = [&timers] {
            QStringList names;
            for (const FormTimer* timer : timers)
                if (timer && timer->isEnabled())
                    names << timer->objectName();
            return names.join(QLatin1Char(' ')).toStdString();
        };
        for (FormTimer* timer : sessiontimers::all())
            timer->setEnabled(true);

        Candidate candidate;
        QStringList runningAtAWindow;
        {
            ModalWatcher watcher([&](QWidget* modal) {
                if (const std::string r = running(); !r.empty())
                    runningAtAWindow << QString::fromStdString(r);
                candidate.answer(modal);
            });
            switch (row.end) {
            case End::ByWriter:
                reach(p, row.writer);
                break;
            case End::PanelClosed:
                s.panelCloseAllowed = true;
                FrmTm::unload();
                break;
            case End::NewSession:
                samplesession::prepareStart(Kind::UnitPractice, bank);
                FrmTm::openForSession();
                break;
            }
            EXPECT_EQ(running(), "") << "when the end returns";
            // Past a tick of the slowest timer but the clock: the timed step's second.
            testsupport::waitPastTimers(row.before == Before::TimedStep ? 1000 : 100);
        }
        EXPECT_EQ(runningAtAWindow.join(QLatin1Char(',')).toStdString(), "") << "while a window of the end was open";
        EXPECT_EQ(running(), "") << "a tick later";
        if (row.before == Before::TimedStep) {
            EXPECT_EQ(s.currentQuestion, timed.first);
            EXPECT_EQ(s.currentStep, timed.second) << "the timed step advanced after the time-out";
        }
        EXPECT_FALSE(FrmYanShi::isLoaded() && FrmYanShi::get()->isVisible()) << "the hand-over to the player went on";
        EXPECT_EQ(candidate.otherWindows.join(QLatin1Char(' ')).toStdString(), "");
        samplesession::closeWindows();
    }
}

// Whether the step's guides show is no part of the session's kind: an exam in which they are
// shown (by the hint's switch, or by the demonstration player's load, as a hint or a
// demonstration over an exam would) stays an exam, with its clock running to the time-out, the
// hand-in and the exam's records.
TEST_F(SessionRecords, GuidesShownInAnExamLeaveItAnExam)
{
    const QStringList examRecords =
        sorted({kHistory, kPaper1WrongList, kWrongBook, kWrongFlags, kMarkedBook, kMarkedFlags});
    struct Row {
        const char* name;
        std::function<void()> showGuides;
    };
    const Row rows[] = {
        {"the hint's guides",
         [] {
             sessionState().guidesShown = true;
             FrmMain::get()->showGuides();
         }},
        {"the player's load",
         [] {
             FrmYanShi::showPlayer();
             ASSERT_TRUE(FrmYanShi::isLoaded());
             EXPECT_TRUE(isExam(sessionState())) << "while the player runs";
             WindowInstance<FrmYanShi>::unload();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restoreRecords();
        FrmTm* p = start(Kind::FixedPaper);
        row.showGuides();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !p->TimerREDO.isEnabled(); }, testsupport::LongWaitMs));
        ASSERT_TRUE(isExam(s));
        EXPECT_TRUE(p->TimeKS.isEnabled());

        // Something done and something marked, for every record to have its reason.
        s.questionStatus[0] = visited | completed;
        s.questionStatus[1] = visited | marked;
        const auto before = filesIn(ksdata());
        Candidate candidate;
        {
            ModalWatcher watcher([&](QWidget* modal) { candidate.answer(modal); });
            reach(p, Writer::TimeOut);
            settle();
        }
        EXPECT_EQ(candidate.timeOutMessages, 1);
        EXPECT_TRUE(FrmChengji::isLoaded());
        EXPECT_EQ(written(before, filesIn(ksdata())).join(QLatin1Char(' ')).toStdString(),
                  examRecords.join(QLatin1Char(' ')).toStdString());
        samplesession::closeWindows();
    }
}
