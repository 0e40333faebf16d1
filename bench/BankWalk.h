#pragma once
// A walk of a bank's question sets in the editor window, the way a candidate meets them: every
// question of every set from its first step to its last, each step laid out and painted, with
// reading time between the steps in which the window's pending work runs and the picture
// cache may prepare the next step (at most `readingMs`).
#include "ProfileControl.h"
#include "XDisplay.h"
#include "editor/FrmMain.h"

#include "core/ProductInfo.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "home/FrmFengmian.h"
#include "platform/Registry.h"
#include "formats/DigitPacked.h"
#include "formats/QuestionSetNames.h"
#include "formats/TextFile.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <functional>
#include <vector>

// The caches exist from a given commit on; the benches also build on earlier ones, to compare.
#if __has_include("core/PictureCache.h")
#include "core/PictureCache.h"
#include "formats/LineCache.h"
#define BENCH_PICTURE_CACHE 1
#endif

namespace benchwalk {

// Nothing decoded or read before (where the caches exist; earlier builds have no way to empty
// theirs, and their benches run one walk per process).
inline void freshCaches()
{
#ifdef BENCH_PICTURE_CACHE
    pictures::PictureCache::shared().clear();
    linecache::clear();
#endif
}

// The reading time: at most ms, less when the cache has nothing left to prepare. The event
// loop runs first for a moment, as it does while the candidate reads: the window asks for the
// next step's pictures a little after the step is shown.
inline void waitForPrepared(int ms)
{
    QElapsedTimer t;
    t.start();
    QEventLoop loop;
    QTimer::singleShot(std::min(ms, 50), &loop, &QEventLoop::quit);
    loop.exec();
#ifdef BENCH_PICTURE_CACHE
    pictures::PictureCache::shared().waitIdleFor(std::max(0, ms - int(t.elapsed())));
#endif
    QApplication::processEvents();
}

inline QString cacheFigures()
{
#ifdef BENCH_PICTURE_CACHE
    return QStringLiteral("%1 MiB held, budget %2 MiB; compressed copies kept %3 MiB")
        .arg(pictures::PictureCache::shared().bytesHeld() / 1048576.0, 0, 'f', 1)
        .arg(pictures::PictureCache::shared().budget() / 1048576.0, 0, 'f', 1)
        .arg(pictures::PictureCache::shared().keptBytes() / 1048576.0, 0, 'f', 2);
#else
    return QStringLiteral("(none)");
#endif
}

// The sample bank's data folder beside the build (build/app), empty without one.
inline QString sampleDataPath()
{
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString program = QFileInfo(exe).absolutePath() + QStringLiteral("/../app");
    const TextFile ver = textfile::read(program + QStringLiteral("/ver.txt"));
    if (!ver.ok() || ver.count() < 3)
        return {};
    return QDir(program).canonicalPath() + "/" + digitpacked::unpackLine(ver.line(3)).trimmed() + "/";
}

// Copies the program folder beside the build (without its records) and loads it as start-up
// does; empty when there is none.
inline QString openSampleCopy(const QTemporaryDir& dir)
{
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString from = QDir(QFileInfo(exe).absolutePath() + QStringLiteral("/../app")).canonicalPath();
    if (from.isEmpty() || !QFile::exists(from + QStringLiteral("/ver.txt")))
        return {};
    const QString to = dir.filePath(QStringLiteral("app"));
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString relative = f.mid(from.size());
        if (relative.startsWith(QStringLiteral("/ksdata/")))
            continue;
        QDir().mkpath(QFileInfo(to + relative).absolutePath());
        QFile::copy(f, to + relative);
    }
    QDir().mkpath(to + QStringLiteral("/ksdata"));
    resetSessionState();
    sessionState().programFolder = to;
    sessionState().exeName = QStringLiteral("webeditor_trainer");
    IniRegistry registry(dir.filePath(QStringLiteral("registry.ini")));
    readInfo(registry);
    return to;
}

inline void unloadHomePage()
{
    WindowInstance<FrmFengmian>::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline std::vector<int> questionSets(const QString& dataPath)
{
    std::vector<int> sets;
    for (int nn = 0; nn <= 49; ++nn) {
        if (QFile::exists(dataPath + questionset::stepFileName(nn)) &&
            QFile::exists(dataPath + questionset::questionFileName(nn)))
            sets.push_back(nn);
    }
    return sets;
}

// Points the session at question set nn of the bank (unit practice), question 1 step 1.
inline void startSet(const QString& dataPath, int nn)
{
    resetSessionState();
    SessionState& s = sessionState();
    s.dataPath = dataPath;
    s.scaleX = s.scaleY = 1;
    s.fileOffset = int16_t(nn - SessionMode::unitPractice);
    beginSession(s, SessionMode::unitPractice, practice);
    buildSessionPaths(s);
    const std::vector<int16_t> first = questionset::readFirstStepLines(s.questionFilePath);
    for (size_t i = 0; i < first.size(); ++i)
        s.firstStepLine[i] = first[i];
    s.questionCount = int16_t(first.size() - 1);
    s.currentQuestion = 1;
    s.currentStep = 1;
}

// RSS figures of this process, in KiB.
inline long statusKiB(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(strlen(field))).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

struct StepVisit {
    double ms = 0;        // step start (the accepted action, or the question's load) to painted
                          // (on an X server: to the frame taken by the server)
    int newPictures = 0;  // picture files shown for the first time in this walk
    bool questionStart = false;
};

struct WalkOptions {
    int readingMs = 300;  // longest reading time given to the cache per step
    int maxSets = 99;
    std::function<void(const StepVisit&)> afterStep; // after each step's reading time
};

struct WalkResult {
    std::vector<StepVisit> steps;
    double longestWaitMs = 0; // the longest the cache needed of the reading time
};

// Walks question set nn (every question, every step), adding to result.
inline void walkSet(FrmMain& w, const QString& dataPath, int nn, const WalkOptions& options, WalkResult& result,
                    QSet<QString>& seen)
{
    auto newPictures = [&] {
        int n = 0;
        const EditorScene& sc = w.engine().scene;
        QStringList shown{sc.picture};
        for (int k = 1; k <= 5; ++k)
            if (sc.image(k)->visible)
                shown << sc.image(k)->picture;
        for (const QString& p : shown) {
            if (!p.isEmpty() && !seen.contains(p)) {
                seen.insert(p);
                ++n;
            }
        }
        return n;
    };
    auto read = [&](const StepVisit& v) {
        QElapsedTimer t;
        t.start();
        QApplication::processEvents();
        waitForPrepared(options.readingMs);
        QApplication::processEvents();
        result.longestWaitMs = std::max(result.longestWaitMs, t.nsecsElapsed() / 1e6);
        if (options.afterStep)
            options.afterStep(v);
    };
    startSet(dataPath, nn);
    SessionState& s = sessionState();
    const int questions = s.questionCount;
    for (int q = 1; q <= questions; ++q) {
        s.currentQuestion = int16_t(q);
        s.currentStep = 1;
        QElapsedTimer t;
        t.start();
        benchprofile::on();
        w.engine().setData();
        benchx::present(w);
        benchprofile::off();
        StepVisit first{t.nsecsElapsed() / 1e6, newPictures(), true};
        result.steps.push_back(first);
        read(first);
        const int count = w.engine().questionStepCount();
        for (int guard = 0; guard < 400 && s.currentStep < count; ++guard) {
            const int before = s.currentStep;
            t.restart();
            benchprofile::on();
            w.engine().doNext();
            benchx::present(w);
            benchprofile::off();
            StepVisit v{t.nsecsElapsed() / 1e6, newPictures(), false};
            if (s.currentStep == before)
                break;
            result.steps.push_back(v);
            read(v);
        }
    }
}

inline WalkResult walkSet(FrmMain& w, const QString& dataPath, int nn, const WalkOptions& options)
{
    WalkResult result;
    QSet<QString> seen;
    walkSet(w, dataPath, nn, options, result, seen);
    return result;
}

// Every question set of the bank in order.
inline WalkResult walk(FrmMain& w, const QString& dataPath, const WalkOptions& options)
{
    WalkResult result;
    QSet<QString> seen;
    int setsWalked = 0;
    for (int nn : questionSets(dataPath)) {
        if (++setsWalked > options.maxSets)
            break;
        walkSet(w, dataPath, nn, options, result, seen);
    }
    return result;
}

inline double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t k = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[k];
}

} // namespace benchwalk
