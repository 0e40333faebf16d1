#pragma once
// File download, the stand-in for the desktop's download-to-file call: fetches one address
// into a local file and blocks until it ends. The body is streamed into a temporary file in
// the target's folder that is renamed over the target only when the whole answer has arrived
// and has been flushed, so a failed, refused, cut-off or abandoned download never replaces a
// file that is there (formats/AtomicFile.h).

#include <QString>
#include <functional>

class QWidget;

// How much a download may take. A body over maxBytes is abandoned as soon as that is seen
// (at once when its announced length is already over); the whole transfer ends after
// deadlineMs whatever the server sends (no deadline when it is 0); a transfer silent for
// stallMs ends earlier. A transfer that keeps trickling is judged by its rate: in every span
// of progressWindowMs at least minProgressBytes must arrive (or the rest of the announced
// body, when less is left), or it is given up; 0 in either turns the rate check off.
struct DownloadLimits {
    qint64 maxBytes = 0;
    int deadlineMs = 0;
    int stallMs = 30000;
    int progressWindowMs = 0;
    qint64 minProgressBytes = 0;

    // Short texts: the update manifest and the notice banner. A trickle is given up after 10 s.
    static DownloadLimits smallFile() { return {4 * 1024 * 1024, 30000, 30000, 10000, 1024}; }
    // A question-bank file or a new copy of the program: no deadline of its own (the update
    // sets one for all its files); slower than 1 KiB/s over 15 s is given up.
    static DownloadLimits bankFile() { return {qint64(256) * 1024 * 1024, 0, 30000, 15000, 15 * 1024}; }
};

// What the caller sees of a running download and may do to it. Every member may be empty.
struct DownloadWatch {
    // After each piece of a success answer's body: bytes so far and the announced length (-1
    // unknown).
    std::function<void(qint64 received, qint64 total)> progress;
    // Asked every 100 ms; true ends the download as cancelled.
    std::function<bool()> cancelled;
    // The one window that keeps taking mouse and keyboard input during the wait (its button,
    // its drag band); input to every other window is dropped. Without one, input waits until
    // the download has ended.
    QWidget* answering = nullptr;
    // Asked once the whole answer is stored, with the path of the file that holds it, before
    // it replaces the target: false drops it (Refused) and the target stays as it was.
    std::function<bool(const QString& storedPath)> accept;
};

struct DownloadResult {
    enum class Failure {
        None,
        BadAddress, // not an http or https address
        Network,    // refused, reset, silent past the stall limit
        Status,     // the answer's status is not 2xx
        TooLarge,   // the body is over the size limit
        CutOff,     // the connection closed before the announced length
        TimedOut,   // the deadline passed
        TooSlow,    // less than the minimum arrived within a progress window
        Cancelled,  // the caller cancelled it
        Write,      // the target's folder is missing or the file could not be written
        FolderInPlace, // a folder has the target's name
        NameTooLong,   // the file system takes no name as long as the target's
        Refused,       // the watch did not accept what arrived
    };
    bool ok = false;
    Failure failure = Failure::None;
    int status = 0;            // the answer's HTTP status, 0 when none came
    qint64 bytesReceived = 0;  // body bytes taken from the network
};

class Downloader {
public:
    virtual ~Downloader() = default;
    // ok when the whole answer (HTTP status 2xx) was stored under localPath. The target's
    // folder must exist; it is not created.
    virtual DownloadResult download(const QString& url, const QString& localPath, const DownloadLimits& limits,
                                    const DownloadWatch& watch = {}) = 0;
};

// The downloader on Qt Network. The wait runs a nested event loop in which timers, sockets and
// repaints run and only the watch's answering window takes input, so the other windows are
// blocked as with the desktop call.
class QtDownloader final : public Downloader {
public:
    DownloadResult download(const QString& url, const QString& localPath, const DownloadLimits& limits,
                            const DownloadWatch& watch = {}) override;
};
