#pragma once
// The main road of the program on a damaged copy of the sample program, and the table of
// damages it meets: what the road saw, a watchdog against hangs, the road itself (start-up,
// home page, unit panel, practice, panel, editor, leaving) and one case per damaged file.
#include "DamagedCopy.h"
#include "MainRoadTeardown.h"
#include "TestSupport.h"
#include "core/ErrorGuard.h"
#include "core/FrmPicture.h"
#include "core/FrmStart.h"
#include "core/FrmVQMSGBOX.h"
#include "core/HomePageLink.h"
#include "core/ProductInfo.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "demo/FrmYanShi.h"
#include "editor/FrmMain.h"
#include "formats/DigitPacked.h"
#include "formats/NumericValue.h"
#include "formats/QuestionSetNames.h"
#include "formats/TextFile.h"
#include "formats/StepLine.h"
#include "home/CommandTable.h"
#include "home/FrmFengmian.h"
#include "home/SessionLaunchWindows.h"
#include "home/UnitPanel.h"
#include "platform/Registry.h"
#include "session/EditorForPanel.h"
#include "session/ExitLianXi.h"
#include "session/FrmTm.h"
#include "session/PanelHooks.h"
#include "session/PanelSessionStart.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using namespace damage;

// --- What the road saw --------------------------------------------------------------------

struct Seen {
    QStringList reports;      // error reports: routine number description
    QStringList messages;     // message boxes and dialogs shown (closed at once)
    QStringList refusals;     // unit practice refused by the session start
    int ended = 0;            // the program ended
    bool practiceStarted = false;
    int questionsLoaded = 0;
    bool left = false;        // the practice was left and the home page came back

    bool noticed() const { return !reports.isEmpty() || !messages.isEmpty() || !refusals.isEmpty() || ended > 0; }
    QString summary() const
    {
        return QStringLiteral("reports: [%1] messages: [%2] refusals: [%3] ended: %4 started: %5 loaded: %6 left: %7")
            .arg(reports.join(QStringLiteral(" | ")), messages.join(QStringLiteral(" | ")),
                 refusals.join(QStringLiteral(" | ")))
            .arg(ended)
            .arg(practiceStarted)
            .arg(questionsLoaded)
            .arg(left);
    }
};

class PanelAndEditor final : public SessionLaunchWindows {
public:
    explicit PanelAndEditor(Seen& seen) : seen_(seen) {}
    void unloadHomePage() override {}
    void showLogon() override {}
    void showPanelAndEditor() override { showPanelAndEditorForSession(); }
    void tell(const QString& title, const QString& prompt) override
    {
        seen_.refusals << title + QStringLiteral(": ") + prompt.trimmed();
    }

private:
    Seen& seen_;
};

using mainroad::settle;

// Aborts the test program with the case's name when a case runs past its time: a hang shows
// as a failure naming the file, not as the whole program's time-out. The limit is far above a
// case's few seconds and above the waits inside a case, so a busy machine never reaches it.
class Watchdog {
public:
    explicit Watchdog(std::string name, std::chrono::seconds limit = std::chrono::seconds(180))
        : thread_([this, name = std::move(name), limit] {
              std::unique_lock<std::mutex> lock(m_);
              if (!cv_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fprintf(stderr, "HANG: case %s ran past its time\n", name.c_str());
                  std::abort();
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_);
            done_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool done_ = false;
    std::thread thread_;
};

// --- The road -----------------------------------------------------------------------------

class Road {
public:
    explicit Road(const QString& app) : app_(app), windows_(seen)
    {
        resetSessionState();
        s.programFolder = app;
        s.exeName = "webeditor_trainer";
        errors::setReportHook([this](const QString& key, int n, const QString& d) {
            seen.reports << QStringLiteral("%1 %2 %3").arg(key).arg(n).arg(d);
        });
        setEndProgramHandler([this] { ++seen.ended; });
        program::WiringSeams seams;
        seams.homePage = &homeLink_;
        seams.sessionWindows = &windows_;
        seams.screen = [] { return QRect(0, 0, 1024, 768); };
        program::wireWindows(seams);
        // Message boxes and dialogs are noted and closed, as a user would close them.
        closer_.setInterval(20);
        QObject::connect(&closer_, &QTimer::timeout, [this] { closeModal(); });
        closer_.start();
    }

    ~Road()
    {
        closer_.stop();
        mainroad::tearDown();
    }

    // Start-up's reading, the home page, unit 0 on the unit panel, a practice of all its
    // questions, the first three questions laid out and worked through, leaving.
    void run()
    {
        if (!openUnitPanel())
            return;
        FrmFengmian* page = WindowInstance<FrmFengmian>::get();
        page->ClickBotn_Click(unitpanel::FirstFilterButton); // all its questions
        page->ClickBotn_Click(unitpanel::StartButton); // start
        settle();
        if (!FrmTm::isLoaded() || !FrmMain::isLoaded())
            return;
        seen.practiceStarted = true;
        FrmTm* panel = FrmTm::get();
        panel->TimerREDO.onTick();
        EditorEngine& e = FrmMain::get()->engine();
        e.Timer2_Tick();
        for (int q = 1; q <= 3 && q <= s.questionCount; ++q) {
            if (q > 1) {
                panel->CmTNO_Click(q);
                e.Timer2_Tick();
            }
            ++seen.questionsLoaded;
            FrmMain::get()->drawScene();
            workThrough(e);
        }
        panel->CmdGN_Click(panel::Command::Leave); // leave
        seen.left = !FrmTm::isLoaded() && WindowInstance<FrmFengmian>::isLoaded();
        // The home page's return timer opens the unit panel and stops.
        if (seen.left)
            (void)QTest::qWaitFor([] { return !WindowInstance<FrmFengmian>::get()->TimFH->isEnabled(); },
                                  testsupport::LongWaitMs);
    }

    // Start-up's reading, the home page, unit 0 chosen on the unit panel. False when the
    // program ended on the way.
    bool openUnitPanel()
    {
        // Start-up: the start window's load (product settings, the start check, the tidying of
        // what a kill left), without its splash.
        IniRegistry registry(QFileInfo(app_).absolutePath() + "/registry.ini");
        FrmStart::Platform p;
        p.anotherCopyRunning = [] { return false; };
        p.showInfo = [this](const QString& title, const QString& text) { seen.messages << title + ": " + text; };
        p.osVersion = [] { return QStringLiteral("6.1"); };
        p.registry = &registry;
        p.programFolder = app_;
        p.exeName = s.exeName;
        FrmStart::setPlatform(p);
        bool loaded = false;
        {
            FrmStart start;
            loaded = start.load();
            start.Timer1->setEnabled(false);
        }
        FrmStart::setPlatform({});
        if (!loaded || seen.ended)
            return false;
        FrmFengmian* page = WindowInstance<FrmFengmian>::get();
        if (seen.ended)
            return false;
        page->show();
        page->ClickBotn_Click(commandtable::UnitTab); // unit panel
        page->ClickBotn_Click(unitpanel::FirstUnitButton); // unit 0
        return seen.ended == 0;
    }

    Seen seen;

private:
    // Performs the current question's steps through the editor's judges, as far as they lead.
    void workThrough(EditorEngine& e)
    {
        const int q = s.currentQuestion;
        for (int guard = 0; guard < 60 && q >= 1 && q <= s.questionCount && !isCompleted(s.questionStatus[size_t(q - 1)]);
             ++guard) {
            if (!e.scene.Label1.visible && StepLine(s.currentStepLine).tabSpec() && !e.menuBarShown)
                e.LblXXK_Click(e.targetTab);
            e.doNext();
            FrmMain::get()->drawScene();
        }
    }

    void closeModal()
    {
        if (WindowInstance<FrmVQMSGBOX>::isLoaded()) {
            FrmVQMSGBOX* box = WindowInstance<FrmVQMSGBOX>::get();
            if (box->isVisible()) {
                seen.messages << box->LblTitle->text() + QStringLiteral(": ") + box->LblPrompt->text().trimmed();
                box->close();
                return;
            }
        }
        if (QWidget* modal = QApplication::activeModalWidget()) {
            seen.messages << QString::fromLatin1(modal->metaObject()->className()) + QStringLiteral(": ") + modal->windowTitle();
            modal->close();
        }
    }

    SessionState& s = sessionState();
    QString app_;
    PanelAndEditor windows_;
    FrmFengmianLink homeLink_;
    QTimer closer_;
};

// --- Cases --------------------------------------------------------------------------------

// What a case must show besides surviving.
enum class Expect {
    Notice,     // reported, shown, refused or ended: the user learns something is wrong
    Fallback,   // a documented fallback: the road goes on to the end, nothing need be reported
    AnyOutcome, // survival is all that is asked (a damage the program cannot tell apart)
};

struct Case {
    const char* name;
    std::function<void(const QString& app)> damage;
    Expect expect;
    // A user record the case damaged such that it cannot be read: it must be left as it was.
    const char* keptRecord = nullptr;
    bool roadCompletes = false; // the practice starts, three questions load, and it is left
    const char* shows = nullptr; // a message or refusal shown holds this text
};

inline QString data(const QString& app, const char* name)
{
    return app + "/wydata/" + QString::fromLatin1(name);
}

inline QString ks(const QString& app, const char* name)
{
    return app + "/ksdata/" + QString::fromLatin1(name);
}

// Damages one file of the data folder with a byte transformation.
inline std::function<void(const QString&)> dataBytes(const char* name, std::function<QByteArray(const QByteArray&)> f)
{
    return [name, f](const QString& app) { put(data(app, name), f(bytesOf(data(app, name)))); };
}

inline std::function<void(const QString&)> dataLines(const char* name, QByteArray (*f)(const QByteArray&))
{
    return dataBytes(name, [f](const QByteArray& b) { return eachLine(b, f); });
}

inline std::function<void(const QString&)> missingData(const char* name)
{
    return [name](const QString& app) { removeFile(data(app, name)); };
}

inline std::function<void(const QString&)> userRecord(const char* name, QByteArray bytes)
{
    return [name, bytes](const QString& app) { put(ks(app, name), bytes); };
}

// Every picture of the data folder given by the pattern replaced by text.
inline std::function<void(const QString&)> notPictures(const QString& pattern)
{
    return [pattern](const QString& app) {
        QDirIterator it(app + "/wydata", {pattern}, QDir::Files);
        while (it.hasNext())
            put(it.next(), "this is not a picture\r\n");
    };
}

// The background picture of unit 0's first step, replaced by the bytes or removed.
inline std::function<void(const QString&)> firstStepPicture(std::optional<QByteArray> bytes)
{
    return [bytes](const QString& app) {
        const StepLine step1(textfile::read(data(app, "288820.mxy")).line(1));
        const QString picture = step1.background().fileIn(app + "/wydata/").value_or(QString());
        ASSERT_TRUE(QFileInfo(picture).isFile()) << qPrintable(picture);
        if (bytes)
            put(picture, *bytes);
        else
            removeFile(picture);
    };
}

// ver.txt naming "../x" as the data folder, and a bank there whose first-run flag asks to be
// rewritten: the program must neither read nor write it.
inline void dataFolderOutside(const QString& app)
{
    QStringList ver = textfile::read(app + "/ver.txt").lines;
    ASSERT_GE(ver.size(), 3);
    ver[2] = digitpacked::packLine(QStringLiteral("../x"));
    textfile::write(app + "/ver.txt", ver);
    const QString outside = QFileInfo(app).absolutePath() + "/x/";
    QDir().mkpath(outside);
    for (const char* name : {"288891.mxy", "288899.mxy", "288901.mxy"})
        QFile::copy(data(app, name), outside + name);
    put(outside + "288892.mxy", "0\r\n");
}

// The step file without its last lines: the last question's step block is cut short.
inline QByteArray withoutLastLines(const QByteArray& bytes, int n)
{
    QList<QByteArray> lines = bytes.split('\n');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    lines = lines.mid(0, std::max<qsizetype>(0, lines.size() - n));
    return lines.join('\n') + '\n';
}

// Every file beside the program folder (not below it), with its bytes.
inline std::map<QString, QByteArray> besideProgram(const QString& app)
{
    std::map<QString, QByteArray> files;
    const QString parent = QFileInfo(app).absolutePath();
    QDirIterator it(parent, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.startsWith(app + "/") && !path.endsWith("/registry.ini"))
            files[path] = bytesOf(path);
    }
    return files;
}

// The unit panel's progress line of unit 0 far longer than the unit.
inline QByteArray overlongProgress()
{
    return QByteArray(200000, 'T') + "\r\n" + QByteArray(100000, 'F') + "\r\n";
}

inline const std::vector<Case>& cases()
{
    static const std::vector<Case> table = {
        // The program folder.
        {"ver.txt missing", [](const QString& app) { removeFile(app + "/ver.txt"); }, Expect::Notice, nullptr, false,
         "ver.txt"},
        {"ver.txt empty", [](const QString& app) { put(app + "/ver.txt", {}); }, Expect::AnyOutcome},
        {"ver.txt garbage", [](const QString& app) { put(app + "/ver.txt", kGarbage); }, Expect::Notice, nullptr, false,
         "ver.txt"},
        {"data folder ../x", dataFolderOutside, Expect::Notice, nullptr, false, "ver.txt"},
        {"no wydata", [](const QString& app) { QDir(app + "/wydata").removeRecursively(); }, Expect::Notice, nullptr,
         false, "wydata"},
        {"ver.txt cut mid-line", [](const QString& app) { put(app + "/ver.txt", cutMidLine(bytesOf(app + "/ver.txt"), 3)); },
         Expect::Notice},
        {"sMenu.sys missing", [](const QString& app) { removeFile(app + "/sMenu.sys"); }, Expect::Fallback, nullptr, true},
        {"sMenu.sys short", [](const QString& app) { put(app + "/sMenu.sys", cutMidLine(bytesOf(app + "/sMenu.sys"), 20)); },
         Expect::Fallback, nullptr, true},
        {"zero-byte .CUR pointers",
         [](const QString& app) {
             for (int k = 1; k <= 6; ++k)
                 put(app + QStringLiteral("/ico%1.CUR").arg(k, 2, 10, QLatin1Char('0')), {});
         },
         Expect::Fallback, nullptr, true},
        // Bank identity and index.
        {"bank module file missing", missingData("288899.mxy"), Expect::Notice},
        {"product file missing", missingData("288901.mxy"), Expect::Notice},
        // Groups that are no number stand for nothing: the entries read empty.
        {"product file garbage", dataBytes("288901.mxy", [](const QByteArray&) { return kGarbage; }), Expect::AnyOutcome},
        {"bank version missing", missingData("288895.mxy"), Expect::Notice, nullptr, true},
        {"bank index missing", missingData("288891.mxy"), Expect::Notice, nullptr, false, "288891.mxy"},
        {"bank index empty", dataBytes("288891.mxy", [](const QByteArray&) { return QByteArray(); }), Expect::Notice},
        {"bank index cut mid-line 2", dataBytes("288891.mxy", [](const QByteArray& b) { return cutMidLine(b, 2); }),
         Expect::AnyOutcome},
        {"bank index non-numeric", dataLines("288891.mxy", nonNumeric), Expect::Notice},
        {"bank index huge numbers", dataLines("288891.mxy", hugeNumbers), Expect::AnyOutcome},
        {"bank index a folder", [](const QString& app) { folderInstead(data(app, "288891.mxy")); }, Expect::Notice},
        // Unit 0's question set: question file 288870, step file 288820, step texts 288890.
        {"question file missing", missingData("288870.mxy"), Expect::Notice, nullptr, false, "第1单元的题目文件“wydata/288870.mxy”无法读取"},
        {"question file empty", dataBytes("288870.mxy", [](const QByteArray&) { return QByteArray(); }), Expect::Notice},
        {"question file fewer lines than the index says",
         dataBytes("288870.mxy", [](const QByteArray& b) { return cutMidLine(b, 3).left(cutMidLine(b, 3).lastIndexOf('\n') + 1); }),
         Expect::Notice},
        {"question file cut mid-line", dataBytes("288870.mxy", [](const QByteArray& b) { return cutMidLine(b, 2); }),
         Expect::AnyOutcome},
        {"question file non-numeric", dataLines("288870.mxy", nonNumeric), Expect::AnyOutcome},
        {"question file huge numbers", dataLines("288870.mxy", hugeNumbers), Expect::AnyOutcome},
        {"step file missing", missingData("288820.mxy"), Expect::Notice, nullptr, false, "第1单元的题目文件“wydata/288820.mxy”无法读取"},
        {"step file cut inside a question's block",
         dataBytes("288820.mxy", [](const QByteArray& b) { return withoutLastLines(b, 2); }), Expect::Notice, nullptr,
         false, "题目文件有误"},
        {"first-step picture missing", firstStepPicture(std::nullopt), Expect::Notice, nullptr, false, "题目文件有误"},
        {"first-step picture empty", firstStepPicture(QByteArray()), Expect::Notice, nullptr, false, "题目文件有误"},
        {"first-step picture garbage", firstStepPicture(kGarbage), Expect::Notice, nullptr, false, "题目文件有误"},
        {"step file empty", dataBytes("288820.mxy", [](const QByteArray&) { return QByteArray(); }), Expect::AnyOutcome},
        {"step file cut mid-line", dataBytes("288820.mxy", [](const QByteArray& b) { return cutMidLine(b, 2); }),
         Expect::AnyOutcome},
        {"step lines shorter than 196 columns",
         dataLines("288820.mxy", [](const QByteArray& l) { return l.left(120); }), Expect::AnyOutcome},
        {"step lines of a few columns", dataLines("288820.mxy", [](const QByteArray& l) { return l.left(7); }),
         Expect::AnyOutcome},
        {"step file non-numeric", dataLines("288820.mxy", nonNumeric), Expect::AnyOutcome},
        {"step file huge numbers", dataLines("288820.mxy", hugeNumbers), Expect::AnyOutcome},
        {"step file a folder", [](const QString& app) { folderInstead(data(app, "288820.mxy")); }, Expect::AnyOutcome},
        {"step texts missing", missingData("288890.mxy"), Expect::AnyOutcome},
        {"step texts garbage", dataBytes("288890.mxy", [](const QByteArray&) { return kGarbage; }), Expect::AnyOutcome},
        // Pictures.
        {"editor pictures not pictures", notPictures("7*.mxy"), Expect::Fallback, nullptr, true},
        {"home and panel pictures not pictures", notPictures("l*.*"), Expect::Fallback, nullptr, true},
        // The user's records.
        {"unit progress garbage", userRecord("288893.mxy", kGarbage), Expect::AnyOutcome, nullptr, true},
        {"unit progress overlong lines", userRecord("288893.mxy", overlongProgress()), Expect::AnyOutcome, nullptr, true},
        {"unit progress a folder", [](const QString& app) { folderInstead(ks(app, "288893.mxy")); }, Expect::Notice,
         "288893.mxy", true},
        {"marked book garbage", userRecord("288862.mxy", kGarbage), Expect::AnyOutcome, nullptr, true},
        {"marked book overlong line", userRecord("288862.mxy", QByteArray(300000, '7') + "\r\n"), Expect::AnyOutcome,
         nullptr, true},
        {"marked book a folder", [](const QString& app) { folderInstead(ks(app, "288862.mxy")); }, Expect::Notice,
         "288862.mxy", true},
        {"marked flags a folder", [](const QString& app) { folderInstead(ks(app, "288872.mxy")); }, Expect::AnyOutcome,
         "288872.mxy", true},
        {"input-method setting garbage", userRecord("288890.mxy", kGarbage), Expect::AnyOutcome, nullptr, true},
        {"input-method setting a number beyond every range", userRecord("288890.mxy", "2e0303050101\r\n"),
         Expect::Notice, nullptr, true},
        {"input-method setting a folder", [](const QString& app) { folderInstead(ks(app, "288890.mxy")); },
         Expect::Notice, "288890.mxy", true},
        {"random papers overlong", userRecord("288891.mxy", QByteArray(100000, '1') + "\r\n" + kGarbage),
         Expect::AnyOutcome, nullptr, true},
        {"random papers a folder", [](const QString& app) { folderInstead(ks(app, "288891.mxy")); }, Expect::Notice,
         "288891.mxy", true},
        {"exam history garbage", userRecord("288892.mxy", kGarbage + QByteArray(50000, 'x')), Expect::AnyOutcome,
         nullptr, true},
        {"ksdata missing", [](const QString& app) { QDir(app + "/ksdata").removeRecursively(); }, Expect::Notice,
         nullptr, true},
        {"exam history a folder", [](const QString& app) { folderInstead(ks(app, "288892.mxy")); }, Expect::AnyOutcome,
         "288892.mxy", true},
    };
    return table;
}


} // namespace
