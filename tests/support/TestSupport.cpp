/*
 * Implements the fixtures the tests share: a meter of how long the event loop was held up, a wait
 * that drains due timers, a temporary folder with byte and line writers, a scoped file-size limit,
 * helpers that find, list and copy the sample program, a snapshot of a folder tree for
 * before-and-after comparison, and ready-made session states. The sample helpers all start from
 * TRAINER_SAMPLE_DIR and give empty results when it is unset. EventLoopDelay keeps its timer and
 * counters in a heap Clock, so the lambda that captures the Clock by reference keeps a fixed
 * address for the object's life.
 */
#include "TestSupport.h"

#include "formats/DigitPacked.h"
#include "formats/RunError.h"
#include "formats/QuestionSetNames.h"
#include "formats/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/stat.h>

namespace testsupport {

struct EventLoopDelay::Clock {
    static constexpr int TickMs = 10;
    QTimer timer;
    QElapsedTimer sinceTick;
    // Milliseconds of lateness added up from ticks that came late, each counted beyond its one
    // expected interval.
    qint64 late = 0;
};

EventLoopDelay::EventLoopDelay()
    : clock_(std::make_unique<Clock>())
{
    Clock& c = *clock_;
    c.timer.setTimerType(Qt::PreciseTimer);
    c.timer.setInterval(Clock::TickMs);
    QObject::connect(&c.timer, &QTimer::timeout, [&c] {
        // A tick more than a few intervals late: the loop did not run meanwhile.
        const qint64 gap = c.sinceTick.restart();
        // Only a gap over three intervals counts, so ordinary jitter adds nothing: a 45 ms gap
        // adds 35 ms, while a 25 ms gap adds none.
        if (gap > 3 * Clock::TickMs)
            c.late += gap - Clock::TickMs;
    });
    // Started before the timer, so the first tick's gap is measured from construction.
    c.sinceTick.start();
    c.timer.start();
}

EventLoopDelay::~EventLoopDelay() = default;

void waitPastTimers(int intervalMs)
{
    bool due = false;
    QTimer marker;
    marker.setSingleShot(true);
    marker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&marker, &QTimer::timeout, [&due] { due = true; });
    // The marker leaves a tenth plus 5 ms: for 100 ms it is due at 115 ms, for 0 ms at 5 ms.
    marker.start(intervalMs + intervalMs / 10 + 5);
    // The flag is read once control is back in this loop, i.e. after any routine that was
    // running its own loop when the marker came due has returned.
    if (!QTest::qWaitFor([&due] { return due; }, LongWaitMs))
        ADD_FAILURE() << "the event loop never came to a timer due in " << intervalMs << " ms";
}

qint64 EventLoopDelay::ms() const
{
    // The time since the last tick counts too when it is already late.
    const qint64 pending = clock_->sinceTick.elapsed();
    // With late 35 and 50 ms since the last tick, the result is 35 + 40 = 75; with 20 ms pending
    // it stays 35.
    return clock_->late + (pending > 3 * Clock::TickMs ? pending - Clock::TickMs : 0);
}

TempFolder::TempFolder() = default;

void TempFolder::writeBytes(const QString& name, const QByteArray& bytes) const
{
    const QString p = file(name);
    // Parent folders are made first, so a name such as "app/wydata/x.mxy" works in a fresh folder;
    // a failed open writes nothing and reports nothing.
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

void TempFolder::writeLines(const QString& name, const QStringList& lines) const
{
    writeBytes(name, textfile::encodeLines(lines));
}

QByteArray TempFolder::readBytes(const QString& name) const
{
    QFile f(file(name));
    // A missing or unreadable file gives an empty array, just as an empty file does.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TempFolder::mkdir(const QString& name) const
{
    QDir().mkpath(file(name));
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    rlimit l{};
    // When the limit cannot be read, nothing is changed and active_ stays false.
    if (::getrlimit(RLIMIT_FSIZE, &l) != 0)
        return;
    oldSoft_ = quint64(l.rlim_cur);
    // With SIGXFSZ ignored, a write past the limit returns EFBIG instead of ending the process;
    // the old handler is kept for the destructor.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered; the hard limit stays, so the soft one can be raised back.
    l.rlim_cur = rlim_t(bytes);
    active_ = ::setrlimit(RLIMIT_FSIZE, &l) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (active_) {
        rlimit l{};
        ::getrlimit(RLIMIT_FSIZE, &l);
        l.rlim_cur = rlim_t(oldSoft_);
        ::setrlimit(RLIMIT_FSIZE, &l);
    }
    if (oldHandler_ != SIG_ERR)
        std::signal(SIGXFSZ, oldHandler_);
}

QString sampleProgramFolder()
{
    const char* d = std::getenv("TRAINER_SAMPLE_DIR");
    return d ? QString::fromLocal8Bit(d) : QString();
}

QString sampleDataPath()
{
    const QString program = sampleProgramFolder();
    if (program.isEmpty())
        return {};
    const TextFile ver = textfile::read(program + "/ver.txt");
    // An unreadable ver.txt, or one with fewer than three lines, gives an empty path.
    if (!ver.ok() || ver.count() < 3)
        return {};
    return program + "/" + digitpacked::unpackLine(ver.line(3)).trimmed() + "/";
}

std::vector<int> questionSetsIn(const QString& dataPath)
{
    std::vector<int> sets;
    if (dataPath.isEmpty())
        return sets;
    // Set numbers 0 to 49 are tried; a set counts only when both its step file and its question
    // file exist.
    for (int nn = 0; nn <= 49; ++nn) {
        if (QFile::exists(questionset::stepFilePath(dataPath, nn, 0)) &&
            QFile::exists(questionset::questionFilePath(dataPath, nn, 0)))
            sets.push_back(nn);
    }
    return sets;
}

QString copySampleProgram(const TempFolder& folder)
{
    const QString from = sampleProgramFolder();
    if (from.isEmpty())
        return {};
    const QString to = folder.file(QStringLiteral("app"));
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        // The relative part keeps its leading "/" as long as the folder path has no trailing
        // slash, which the ksdata check below relies on.
        const QString relative = f.mid(from.size());
        // Every ksdata file except 170100.mxy is skipped, so the copy starts with no user records.
        if (relative.startsWith(QStringLiteral("/ksdata/")) && relative != QStringLiteral("/ksdata/170100.mxy"))
            continue;
        const QString target = to + relative;
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(f, target);
    }
    // ksdata is made even when nothing in it was copied.
    QDir().mkpath(to + QStringLiteral("/ksdata"));
    return to;
}

std::map<QString, QString> lookOf(const QString& folder, const QString& leaveOut)
{
    std::map<QString, QString> look;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        // leaveOut matches the path itself or the path plus "/", so "a/b" leaves out "a/b/c" but
        // not "a/bc".
        if (!leaveOut.isEmpty() && (p == leaveOut || p.startsWith(leaveOut + QLatin1Char('/'))))
            continue;
        struct stat st {};
        // lstat reads a link itself rather than its target; an entry removed between listing and
        // lstat gets a marker instead of a mode.
        if (::lstat(QFile::encodeName(p).constData(), &st) != 0) {
            look[p] = QStringLiteral("gone while looked at");
            continue;
        }
        // The octal mode includes the type bits: a 0644 regular file gives "100644", a 0755 folder
        // "40755".
        QString entry = QString::number(st.st_mode, 8);
        if (S_ISREG(st.st_mode)) {
            QFile f(p);
            entry += QLatin1Char(' ') + QString::fromLatin1(f.open(QIODevice::ReadOnly) ? f.readAll().toHex() : "?");
        }
        look[p] = entry;
    }
    return look;
}

int errorNumberOf(const std::function<void()>& f)
{
    // Only RunError is caught; any other exception passes on to the caller.
    try {
        f();
    } catch (const RunError& e) {
        return e.number;
    }
    return 0;
}

SessionState markedUnitPractice()
{
    SessionState s;
    beginSession(s, unitPractice, practice);
    s.questionCount = 2;
    s.questionCodes[0] = 1;
    s.questionCodes[1] = 2;
    s.questionStatus[0] = 4;
    s.questionStatus[1] = 6;
    s.unitCount = 1;
    return s;
}

SessionState paperExam(const QString& programFolder, int16_t sessionMode, int slot, const QString& started)
{
    SessionState s;
    s.programFolder = programFolder;
    beginSession(s, sessionMode, exam);
    s.sourceIndex = int16_t(slot);
    // A fixed paper's offset is its slot (slot 3 gives 3); any other mode gives 11.
    s.fileOffset = int16_t(sessionMode == fixedPaper ? slot : 11);
    s.questionCount = 40;
    s.examStartTime = started;
    return s;
}

} // namespace testsupport
