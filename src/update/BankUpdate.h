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
    // Download into a local file, true when the whole answer replaced it (the Qt Network
    // downloader).
    std::function<bool(const QString& address, const QString& localPath, const DownloadLimits& limits)> download;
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
};

Services& services();
void resetServices();

// The one download of the update window and the update: the update server's host followed by
// path, into localPath. The result says whether the file was replaced.
bool downloadFromServer(const QString& path, const QString& localPath, const DownloadLimits& limits);

// How a run of the update ended.
enum class Outcome {
    CheckFailed,  // no usable answer: no connection, an error status, a bad answer, or the
                  // fresh manifest could not be downloaded; nothing was changed
    UpToDate,     // the server's bank is not newer than the installed one
    Abandoned,    // the window was closed while the manifest was awaited
    Declined,     // the user answered No (the window is hidden)
    NotInstalled, // accepted, but the downloaded file list could not be read (reported)
    Ended,        // accepted: the files were worked through and the program was ended
};

// The update. hideWindow hides the update window before the question; abandoned, asked once
// the manifest's first reading is back, ends the update there when it is true (the window was
// closed during the wait). Errors are reported under "tkup" and the routine goes on with its
// next statement.
Outcome TKUP(const std::function<void()>& hideWindow, const std::function<bool()>& abandoned = {});

} // namespace bankupdate
