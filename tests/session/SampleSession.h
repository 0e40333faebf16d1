#pragma once
// Whole sessions on a copy of the sample program, for the window tests that run them: the
// program folder set up, the state a start from the home page leaves, the program's own wiring
// of the windows, the records of the ksdata folder as read at once, and the end of every
// session window a test opened.
#include "SessionQuestions.h"
#include "TestSupport.h"
#include "core/HomePageLink.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "demo/FrmYanShi.h"
#include "editor/FrmMain.h"
#include "formats/BankIndex.h"
#include "formats/QuestionSetFiles.h"
#include "formats/QuestionSetNames.h"
#include "home/ProgramWiring.h"
#include "session/FrmChengji.h"
#include "session/FrmEnd1.h"
#include "session/FrmTm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>

namespace samplesession {

inline void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Copies the sample program into the folder and points the session state at it (program
// folder, data folder, scale 1, the bank's unit count). Returns the copy's folder, empty when
// the copy failed.
inline QString useSampleCopy(testsupport::TempFolder& folder)
{
    SessionState& s = sessionState();
    const QString program = testsupport::copySampleProgram(folder);
    if (program.isEmpty())
        return program;
    s.programFolder = program;
    s.dataPath = program + QStringLiteral("/") + QDir(testsupport::sampleDataPath()).dirName() + QStringLiteral("/");
    s.scaleX = s.scaleY = 1;
    s.unitCount = bankfiles::readBankIndex(s.dataPath).unitCount();
    return program;
}

// The files of a folder with their bytes.
inline QMap<QString, QByteArray> filesIn(const QString& folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            files.insert(name, f.readAll());
    }
    return files;
}

// The state a start from the home page (and the log-on) leaves: question set NN = mode +
// offset built from the list (a unit practice runs on the unit's own set, five questions),
// question 1 current, nothing done, 50 minutes on the clock.
inline void prepare(int16_t mode, int16_t offset, int16_t slot, PanelMode panelMode, const QString& list)
{
    SessionState& s = sessionState();
    s.fileOffset = offset;
    s.sourceIndex = slot;
    beginSession(s, mode, panelMode);
    std::vector<int16_t> codes;
    if (mode == unitPractice) {
        for (int q = 1; q <= 5; ++q)
            codes.push_back(int16_t(offset * 100 + q));
    } else {
        codes = questionset::build(s.dataPath, list, mode + offset, s.unitCount);
    }
    s.questionStatus.fill(0);
    testsupport::putQuestions(s, codes);
    s.currentQuestion = 1;
    s.currentStep = 1;
    s.minutesLeft = 50;
    s.demoRunning = false;
    s.examStartTime = QStringLiteral("2026-01-02 03:04:05");
    s.panelCloseAllowed = false;
}

// The sessions a test runs. The home page starts the first five; a review starts from the score
// report of fixed paper 1, and the answer peek turns a running paper into practice.
enum class Kind {
    UnitPractice,
    Marked,
    WrongBook,
    FixedPaper,
    RandomPaper,
    PaperReview,
    WrongReview,
    PeekedPaper,
    PeekedRandomPaper,
};

// The state the home page leaves for the session of the kind: unit 1's practice; the marked and
// the wrong book over the first three codes of paper 1; fixed paper 1, or the random paper of
// slot 20 (the bank's second paper), as an exam, which a review or a peek then starts from.
inline void prepareStart(Kind kind, const BankIndex& bank)
{
    const QString someCodes = bank.paper(0).left(12);
    switch (kind) {
    case Kind::UnitPractice:
        prepare(unitPractice, 1, 0, practice, {});
        return;
    case Kind::Marked:
        prepare(markedAll, 19 - markedAll, 0, practice, someCodes);
        return;
    case Kind::WrongBook:
        prepare(wrongAll, 19 - wrongAll, 0, practice, someCodes);
        return;
    case Kind::RandomPaper:
    case Kind::PeekedRandomPaper:
        prepare(randomPaper, 11, 20, exam, bank.paper(1));
        return;
    case Kind::FixedPaper:
    case Kind::PaperReview:
    case Kind::WrongReview:
    case Kind::PeekedPaper:
        prepare(fixedPaper, 0, 0, exam, bank.paper(0));
        return;
    }
}

// From a running exam, the review of the kind (PaperReview or WrongReview): the paper handed in
// with question 1 done, then the review's button on the score report.
inline void startReview(Kind kind)
{
    sessionState().questionStatus[0] = 5;
    handin::handIn();
    FrmChengji* report = FrmChengji::showReport();
    if (kind == Kind::PaperReview)
        report->Command1_Click();
    else
        report->Command3_Click();
}

// The program's own wiring of the windows, with the test's home page, a 1024 x 768 screen and
// a fixed time for the score report (tests that call it link the home page's library).
inline void wireProgram(HomePageLink* home)
{
    program::WiringSeams seams;
    seams.homePage = home;
    seams.screen = [] { return QRect(0, 0, 1024, 768); };
    seams.clock = [] { return QDateTime(QDate(2026, 12, 12), QTime(15, 0)); };
    program::wireWindows(seams);
}

// Unloads whatever a session left: the score report, the player, the panel (its guard opened)
// and the editor.
inline void closeWindows()
{
    if (FrmChengji::isLoaded())
        FrmChengji::unload();
    if (FrmYanShi::isLoaded())
        WindowInstance<FrmYanShi>::unload();
    sessionState().panelCloseAllowed = true;
    if (FrmTm::isLoaded())
        FrmTm::unload();
    if (FrmMain::isLoaded())
        FrmMain::unload();
    settle();
}

// What a window test on a copy of the sample program keeps: the copy, its bank, a home page
// that does nothing. open() copies the program and wires its windows as the program does;
// close() ends whatever a session left and the wiring. A fixture holds one beside its test base.
class WiredSampleProgram {
public:
    class QuietHome : public HomePageLink {
    public:
        void show() override {}
    };

    // False when the copy failed.
    bool open()
    {
        resetSessionState();
        if (useSampleCopy(folder).isEmpty())
            return false;
        s.moduleName = QStringLiteral("网页制作");
        bank = bankfiles::readBankIndex(s.dataPath);
        wireProgram(&home);
        return true;
    }
    void close()
    {
        closeWindows();
        program::unwireWindows();
        resetSessionState();
    }

    SessionState& s = sessionState();
    testsupport::TempFolder folder;
    BankIndex bank;
    QuietHome home;
};

} // namespace samplesession
