// The bottom row of the question panel belongs to its session from the first moment: every
// kind of session, each of the commands 5-10, pressed at once after the panel is shown and
// again after its timers ran, on a copy of the sample program with the real hand-in and score
// report. A command the session does not have does nothing; above all, nothing but an exam
// hands in, scores or writes a paper's records.
#include "LeavePanelFixture.h"
#include "ModalWatcher.h"
#include "SampleSession.h"
#include "core/HomePageLink.h"
#include "formats/BankIndex.h"
#include "formats/Cp936.h"
#include "formats/QuestionSetFiles.h"
#include "formats/QuestionSetNames.h"
#include "home/ProgramWiring.h"
#include "session/FrmChengji.h"
#include "session/FrmCZTS.h"
#include "session/FrmEnd1.h"
#include "session/PanelSessionStart.h"

#include <QDir>
#include <QMap>
#include <QTest>

using samplesession::filesIn;
using samplesession::Kind;

namespace {

const char* nameOf(Kind k)
{
    switch (k) {
    case Kind::UnitPractice: return "unit practice";
    case Kind::Marked: return "marked questions";
    case Kind::WrongBook: return "wrong book";
    case Kind::FixedPaper: return "fixed paper";
    case Kind::RandomPaper: return "random paper";
    case Kind::PaperReview: return "paper review";
    case Kind::WrongReview: return "wrong-question review";
    case Kind::PeekedPaper: return "paper after the answer peek";
    case Kind::PeekedRandomPaper: return "random paper after the answer peek";
    }
    return "";
}

bool isExam(Kind k)
{
    return k == Kind::FixedPaper || k == Kind::RandomPaper;
}

class PanelSessionKind : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSessionState();
        prog = samplesession::useSampleCopy(folder);
        ASSERT_FALSE(prog.isEmpty());
        bank = bankfiles::readBankIndex(s.dataPath);
        // Every task text gets a line break, so that the demonstration's form of the text (as
        // stored, with "|") tells that the demonstration was asked for.
        for (int set = 20; set < 20 + s.unitCount; ++set) {
            const QString path = s.dataPath + QStringLiteral("2888%1.mxy").arg(set + 50);
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
            QStringList lines = cp936::decode(f.readAll()).split(QStringLiteral("\r\n"));
            f.close();
            for (QString& line : lines)
                if (!line.isEmpty())
                    line += QStringLiteral("|第二行");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(cp936::encode(lines.join(QStringLiteral("\r\n"))));
        }

        // The program's wiring with the fixture's editor and a home page that stays away; the
        // leave, the answer peek and the player, whose windows are not under test, only count.
        program::WiringSeams seams;
        seams.homePage = &home;
        seams.editor = &editor;
        program::wireWindows(seams);
        panelHooks().exitLianXi = [this] { ++leaves; };
        panelHooks().showAnswerPeek = [this] { ++peeks; };
        panelHooks().showDemoPlayer = [this] { ++players; };
    }

    void TearDown() override
    {
        endSession();
        FrmCZTS::setAskPeek({});
        program::unwireWindows();
        resetSessionState();
    }

    void endSession()
    {
        FrmChengji::unload();
        s.panelCloseAllowed = true;
        FrmTm::unload();
        settleEvents();
    }

    QString ksdata() const { return prog + QStringLiteral("/ksdata"); }

    void waitForTimers(FrmTm* p)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !p->TimerREDO.isEnabled() && !p->TimStartYS.isEnabled(); },
                                    testsupport::LongWaitMs));
    }

    // Starts a session of the kind; returns its panel as it is the moment it is shown.
    FrmTm* start(Kind kind)
    {
        samplesession::prepareStart(kind, bank);
        showPanelAndEditorForSession();
        FrmTm* p = FrmTm::get();
        if (kind == Kind::PaperReview || kind == Kind::WrongReview) {
            waitForTimers(p);
            samplesession::startReview(kind);
        } else if (kind == Kind::PeekedPaper || kind == Kind::PeekedRandomPaper) {
            waitForTimers(p);
            FrmCZTS::setAskPeek([](const QString&, const QString&) { return true; });
            FrmCZTS warning;
            warning.show();
            warning.Command2_Click();
        }
        return p;
    }

    SessionState& s = sessionState();
    testsupport::TempFolder folder;
    QString prog;
    BankIndex bank;
    FakeEditor editor;
    struct : HomePageLink {
        void show() override {}
    } home;
    int leaves = 0;
    int peeks = 0;
    int players = 0;
    int confirmations = 0;
    // Runs when a hand-in confirmation is up, before it is answered.
    std::function<void()> atConfirmation;
    // Answers every hand-in confirmation with 交卷: a hand-in that opens goes through.
    ModalWatcher watcher{[this](QWidget* modal) {
        if (auto* confirmation = qobject_cast<HandInDialog*>(modal)) {
            ++confirmations;
            if (atConfirmation)
                atConfirmation();
            confirmation->accept();
            return;
        }
        ADD_FAILURE() << "unexpected window " << modal->objectName().toStdString();
        modal->close();
    }};
};

} // namespace

TEST_F(PanelSessionKind, EachSessionShowsAndRunsOnlyItsOwnCommandsFromTheFirstMoment)
{
    const Kind kinds[] = {Kind::UnitPractice, Kind::Marked,      Kind::WrongBook,   Kind::FixedPaper,
                          Kind::RandomPaper,  Kind::PaperReview, Kind::WrongReview, Kind::PeekedPaper};
    const char* commands[] = {"leave", "hint", "demonstration", "hand-in", "candidate information", "answer peek"};
    for (const Kind kind : kinds) {
        for (const bool afterTimers : {false, true}) {
            for (int index = 5; index <= 10; ++index) {
                const std::string what = std::string(nameOf(kind)) + ", " + commands[index - 5]
                                         + (afterTimers ? ", after the timers" : ", at once");
                SCOPED_TRACE(what);
                FrmTm* p = start(kind);
                if (afterTimers)
                    waitForTimers(p);
                const bool exam = isExam(kind);
                // The bottom row is the session's.
                EXPECT_EQ(p->PicUnit->isVisibleTo(p), !exam);
                for (panel::Command c : panel::BottomRow)
                    EXPECT_EQ(p->button(c)->isVisibleTo(p), exam == examOnly(c)) << "button " << int(c);

                leaves = peeks = confirmations = 0;
                const bool handedInBefore = p->handedIn();
                const bool reportBefore = FrmChengji::isLoaded();
                const auto recordsBefore = filesIn(ksdata());
                p->FrmKSXX->hide();
                ASSERT_FALSE(s.guidesShown);
                ASSERT_FALSE(p->taskText().contains(QLatin1Char('|')));

                p->CmdGN_Click(index);

                const bool ran[] = {leaves > 0,
                                    s.guidesShown,
                                    p->taskText().contains(QLatin1Char('|')),
                                    confirmations > 0,
                                    !p->FrmKSXX->isHidden(),
                                    peeks > 0};
                const bool has = exam == (index >= 8);
                EXPECT_EQ(ran[index - 5], has);
                for (int other = 5; other <= 10; ++other) {
                    if (other != index) {
                        EXPECT_FALSE(ran[other - 5]) << "ran " << commands[other - 5];
                    }
                }
                if (!exam) {
                    EXPECT_EQ(confirmations, 0);
                    EXPECT_EQ(p->handedIn(), handedInBefore);
                    EXPECT_EQ(FrmChengji::isLoaded(), reportBefore);
                    EXPECT_TRUE(filesIn(ksdata()) == recordsBefore) << "records written";
                } else if (index == 8) {
                    EXPECT_TRUE(FrmChengji::isLoaded());
                }
                endSession();
            }
        }
    }
}

TEST_F(PanelSessionKind, APressAtTheLeavePlaceAsAPracticeStartsLeavesThePaperRecordsAlone)
{
    // A paper handed in earlier: its history, wrong list and the wrong book exist. Its slot
    // stays in sourceIndex, as after any paper.
    start(Kind::FixedPaper);
    s.questionStatus[0] = 5;
    handin::handIn();
    endSession();
    const QStringList watched = QDir(ksdata()).entryList({QStringLiteral("288892.mxy"), QStringLiteral("1824*.mxy"),
                                                          QStringLiteral("288863.mxy")}, QDir::Files);
    ASSERT_TRUE(watched.contains(QStringLiteral("288892.mxy")));
    ASSERT_TRUE(watched.contains(QStringLiteral("288863.mxy")));
    const auto before = filesIn(ksdata());

    // 开始学习 on a unit, and at once (before any timer of the panel ran) a click where the
    // leave button is.
    samplesession::prepare(unitPractice, 1, 0, practice, {});
    showPanelAndEditorForSession();
    FrmTm* p = FrmTm::get();
    ASSERT_TRUE(p->TimerREDO.isEnabled());
    const QPoint place = p->button(panel::Command::Leave)->mapTo(p, p->button(panel::Command::Leave)->rect().center());
    QWidget* under = p->childAt(place);
    ASSERT_NE(under, nullptr);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(p, place));

    EXPECT_EQ(under, p->button(panel::Command::Leave));
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(confirmations, 0);
    EXPECT_FALSE(FrmChengji::isLoaded());
    const auto after = filesIn(ksdata());
    for (const QString& name : watched)
        EXPECT_TRUE(after.value(name) == before.value(name)) << name.toStdString();
    EXPECT_TRUE(after == before) << "a record was written or added";
}

TEST_F(PanelSessionKind, AConfirmationPressedForAtOnceOpensOverTheLoadedQuestion)
{
    // The log-on hands over with question 1's load still pending on the panel's timer; a
    // hand-in or answer peek pressed before it ran must not have that load run under the
    // confirmation (bringing the editor forward and laying out a question behind it).
    for (const int index : {8, 10}) {
        SCOPED_TRACE(index);
        FrmTm* p = start(Kind::FixedPaper);
        ASSERT_TRUE(p->TimerREDO.isEnabled());
        bool loadPending = true;
        int frontCalls = -1;
        const auto look = [&] {
            loadPending = p->TimerREDO.isEnabled();
            frontCalls = int(editor.calls.count(QStringLiteral("front")));
        };
        atConfirmation = look;
        panelHooks().showAnswerPeek = [&] {
            ++peeks;
            look();
        };
        p->CmdGN_Click(index);
        EXPECT_EQ(index == 8 ? confirmations : peeks, index == 8 ? 2 : 1); // FrmEnd1 and FrmEnd2, or the peek
        EXPECT_FALSE(loadPending);
        EXPECT_FALSE(s.currentQuestionLine.isEmpty());
        if (index == 10) {
            // Nothing is left to load once the peek has been answered.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !p->TimerREDO.isEnabled(); }, testsupport::LongWaitMs));
            EXPECT_EQ(editor.calls.count(QStringLiteral("front")), frontCalls);
        }
        atConfirmation = {};
        endSession();
    }
}

// From the answer peek's Yes, and from a demonstration request, the panel is on its way out
// until the player takes the screen (two ticks of its hand-over timer). A press there, meant
// for what the panel showed a moment before, acts on nothing: no input-method window opens over
// the player, no command runs, no frame or picker opens. Once the panel is back after the
// demonstration with the practice's buttons, it takes presses again.
TEST_F(PanelSessionKind, APressWhileThePanelHandsOverToThePlayerActsOnNothing)
{
    int imeSettings = 0;
    int imeLabels = 0;
    struct Transition {
        const char* name;
        Kind kind;
        bool peek; // the answer peek's Yes, or else the demonstration request
    };
    const Transition transitions[] = {
        {"answer peek", Kind::FixedPaper, true},
        {"demonstration request", Kind::UnitPractice, false},
    };
    for (const Transition& t : transitions) {
        SCOPED_TRACE(t.name);
        FrmTm* p = start(t.kind);
        waitForTimers(p);
        panelHooks().imeSettingClicked = [&](FrmTm&) { ++imeSettings; };
        panelHooks().imeLabelClicked = [&](FrmTm&) { ++imeLabels; };
        if (t.peek) {
            FrmCZTS::setAskPeek([](const QString&, const QString&) { return true; });
            FrmCZTS warning;
            warning.show();
            warning.Command2_Click();
        } else {
            p->CmdGN_Click(int(panel::Command::Demonstration));
        }
        ASSERT_TRUE(p->TimStartYS.isEnabled());
        p->show();
        players = leaves = peeks = imeSettings = imeLabels = 0;

        // Everything a press could change.
        const auto look = [&] {
            return QStringList{QString::number(leaves), QString::number(peeks), QString::number(confirmations),
                               QString::number(imeSettings), QString::number(imeLabels),
                               QString::number(s.panelMode.value()), QString::number(s.guidesShown), QString::number(s.currentQuestion),
                               QString::number(s.questionStatus[0]), QString::number(s.savedStep[0]),
                               QString::number(p->FrmSelect->isVisible()), QString::number(p->FrmKSXX->isVisible()),
                               QString::number(p->FrmZXH->isVisible()), p->Image2->caption()}
                .join(QLatin1Char(' '))
                .toStdString();
        };
        const std::string before = look();
        QList<QWidget*> controls{p->CmdEn, p->LblIME, p->Image2, p->LblZXH};
        for (VemoButton* b : p->CmdGN)
            controls << b;
        int pressed = 0;
        for (QWidget* w : controls) {
            if (!w->isVisible())
                continue;
            ++pressed;
            QTest::mouseClick(w, Qt::LeftButton);
            EXPECT_EQ(look(), before) << "after a press on " << w->objectName().toStdString();
        }
        EXPECT_GE(pressed, 10);
        EXPECT_EQ(players, 0);

        // The player takes over; when it hands back, the practice panel takes presses again.
        ASSERT_TRUE(QTest::qWaitFor([&] { return players == 1; }, testsupport::LongWaitMs));
        EXPECT_FALSE(p->isVisible());
        s.demoRunning = false;
        p->show();
        p->TimerREDO.setEnabled(true);
        EXPECT_TRUE(p->CmdGN[size_t(panel::Command::Hint)]->isVisible());
        QTest::mouseClick(p->CmdEn, Qt::LeftButton);
        EXPECT_EQ(imeSettings, 1);
        QTest::mouseClick(p->CmdGN[size_t(panel::Command::Hint)], Qt::LeftButton);
        EXPECT_TRUE(s.guidesShown);
        endSession();
    }
}
