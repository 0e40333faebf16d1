#pragma once
// Fixtures shared by the tests.

#include "InSight.h"
#include "core/SessionState.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace testsupport {

// The limit of a wait on work done by the event loop or by other threads (a timer, a helper
// thread, a window opening): generous, so that a busy machine does not fail a test, since the
// wait ends as soon as its condition holds.
constexpr int LongWaitMs = 60000;

// How long the event loop was kept from running while one lives: the time a busy machine
// withheld the processor from a wait that runs the event loop (a 10 ms timer's ticks that came
// late, added up). A wall-clock bound on such a wait adds it, so that the bound judges the
// program's own waiting, not the machine's load.
class EventLoopDelay {
public:
    EventLoopDelay();
    ~EventLoopDelay();
    EventLoopDelay(const EventLoopDelay&) = delete;
    EventLoopDelay& operator=(const EventLoopDelay&) = delete;
    qint64 ms() const;

private:
    struct Clock;
    std::unique_ptr<Clock> clock_;
};

// Runs the event loop until every timer started before the call with an interval of at most
// `intervalMs` has come due and what it ran has returned, however late a busy machine runs the
// loop: a marker timer started now, due after all of them, ends the wait, and the loop runs due
// timers in the order they come due (a coarse timer may come up to a twentieth late; the marker
// leaves a tenth). A test that checks that a timer did NOT act again waits on this marker, not
// on a fixed sleep that a loaded machine may cut short.
void waitPastTimers(int intervalMs);

// A temporary folder removed at the end of the test.
class TempFolder {
public:
    TempFolder();
    QString path() const { return dir_.path(); }
    // Absolute path of a file inside the folder.
    QString file(const QString& name) const { return dir_.filePath(name); }
    // Writes raw bytes / CP936 lines with CRLF (parent folders created).
    void writeBytes(const QString& name, const QByteArray& bytes) const;
    void writeLines(const QString& name, const QStringList& lines) const;
    QByteArray readBytes(const QString& name) const;
    void mkdir(const QString& name) const;

private:
    QTemporaryDir dir_;
};

// The tests' copy of the program folder with the sample bank (set by CTest): written by the
// build for the tests alone, never the folder the program is started from.
QString sampleProgramFolder();

// The sample program folder's data folder (ver.txt line 3), ending in "/"; empty without one.
QString sampleDataPath();

// Question-set numbers NN of a data folder whose step and question files both exist.
std::vector<int> questionSetsIn(const QString& dataPath);

// Copies the sample program folder into folder/app, with a ksdata that holds only the notice
// banner the bank comes with: a user who has no record yet (whatever a run from the build
// folder may have left there). Returns the copy's path, or "" when the sample folder is not
// known.
QString copySampleProgram(const TempFolder& folder);

// While it lives, writing a file past the given size fails (EFBIG) as on a full disk: the
// process's file-size limit is lowered and the signal it would raise ignored.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    bool active_ = false;
    quint64 oldSoft_ = 0;
    void (*oldHandler_)(int) = nullptr;
};

// The number of the RunError that f throws; 0 when it throws none.
int errorNumberOf(const std::function<void()>& f);

// Every name below a folder, links not followed, with its kind and mode (octal) and, for a
// plain file, its content in hex; a name under leaveOut (a folder below) is left out. Two
// looks compare equal when nothing there was written, renamed, removed or had its mode changed.
std::map<QString, QString> lookOf(const QString& folder, const QString& leaveOut = {});

// A unit practice of unit 0 in a bank of one unit: question 1 completed, question 2 completed
// and marked (its leave writes the unit progress and the marked book).
SessionState markedUnitPractice();

// The exam of the paper in the slot (a fixed paper's slot is its index, random papers are
// 20-29) begun at `started`, in the program folder: its 40 questions, whose codes and statuses
// the test sets.
SessionState paperExam(const QString& programFolder, int16_t sessionMode, int slot, const QString& started);

} // namespace testsupport
