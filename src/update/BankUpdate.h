#pragma once
// TKUP, the question-bank update: reads the server's manifest, and when it names a newer bank
// and the user agrees, downloads the out-of-date files, hands a freshly downloaded copy of the
// executable to the self-update program, records the new bank version once every listed file
// is in place, and ends the program.

#include "platform/Downloader.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace bankupdate {

// What the update asks of the world. Every member has a working default; tests replace them.
struct Services {
    // GET with a time-out in whole seconds (getHtmlStr).
    std::function<QString(const QString& address, int16_t seconds)> httpGet;
    // Download into a local file (the Qt Network downloader); ok when the whole answer
    // replaced it.
    std::function<DownloadResult(const QString& address, const QString& localPath, const DownloadLimits& limits,
                                 const DownloadWatch& watch)>
        download;
    // Yes/No question with the question icon, Yes the default; true for Yes.
    std::function<bool(const QString& prompt, const QString& title)> askYesNo;
    // OK-only message without icon.
    std::function<void(const QString& text, const QString& title)> tell;
    // Starts a program without waiting for it; false when it could not be started.
    std::function<bool(const QString& program, const QString& workingFolder)> startProgram;
    // The running program's file name ("" = the real one).
    QString executableName;
    // Limits of the manifest's copy and the notice banner, and of each bank file.
    DownloadLimits smallFile = DownloadLimits::smallFile();
    DownloadLimits bankFile = DownloadLimits::bankFile();
    // All the files of one update, from the user's Yes: the files not done by then are given
    // up (30 minutes).
    int updateDeadlineMs = 30 * 60 * 1000;
};

Services& services();
void resetServices();

// The one download of the update window and the update: the update server's host followed by
// path, into localPath. The result says whether the file was replaced.
DownloadResult downloadFromServer(const QString& path, const QString& localPath, const DownloadLimits& limits,
                                  const DownloadWatch& watch = {});

// How a run of the update ended.
enum class Outcome {
    CheckFailed,  // no usable answer: no connection, an error status, a bad answer, or the
                  // fresh manifest could not be downloaded; nothing was changed
    NotStored,    // the fresh manifest arrived but could not be stored in ksdata (told to
                  // the user with the folder); nothing was changed
    UpToDate,     // the server's bank is not newer than the installed one
    Abandoned,    // the window was closed while the manifest was awaited
    Declined,     // the user answered No (the window is hidden)
    NotInstalled, // accepted, but the downloaded file list could not be read (reported)
    Cancelled,    // accepted, then cancelled before any file was replaced: the bank is as it
                  // was, the user was told, and the program goes on
    Unchanged,    // accepted, but no file could be replaced: the user was told which and why,
                  // the bank is as it was, and the program goes on
    Ended,        // accepted: files were replaced (or the version recorded) and the program
                  // was ended
};

// Where the downloads of the update are.
struct Progress {
    int file = 0;         // 1-based number of the file being fetched
    int files = 0;        // files to fetch in all
    qint64 received = 0;  // bytes of this file so far
    qint64 total = -1;    // its announced length, -1 while unknown
};

// What the update window lends the update. Every member may be empty.
struct WindowHooks {
    // Hides the window before the question.
    std::function<void()> hideWindow;
    // Asked once the manifest's first reading is back: true ends the update there (the window
    // was closed during the wait).
    std::function<bool()> abandoned;
    // What the update waits for, before the manifest's first reading and before its copy's
    // download: a line for the window.
    std::function<void(const QString& line)> waiting;
    // The newer version the server offers, once it is known.
    std::function<void(const QString& version)> newerFound;
    // During the downloads, at the start of each file and as its bytes arrive.
    std::function<void(const Progress& progress)> progress;
    // Asked during the downloads: true cancels the update; the files not yet in place are
    // given up as failed ones are.
    std::function<bool()> cancelled;
    // The window that keeps taking input while a file downloads.
    QWidget* window = nullptr;
};

// The update. Errors are reported under "tkup" and the routine goes on with its next statement.
Outcome TKUP(const WindowHooks& hooks);

} // namespace bankupdate
