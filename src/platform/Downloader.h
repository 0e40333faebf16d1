#pragma once
// File download, the stand-in for the desktop's download-to-file call: fetches one address
// into a local file and blocks until it ends. The body is streamed into a temporary file in
// the target's folder that is renamed over the target only when the whole answer has arrived
// and has been flushed, so a failed, refused, cut-off or abandoned download never replaces a
// file that is there.

#include <QString>

// How much a download may take. A body over maxBytes is abandoned as soon as that is seen
// (at once when its announced length is already over); the whole transfer ends after
// deadlineMs whatever the server sends; a transfer silent for stallMs ends earlier.
struct DownloadLimits {
    qint64 maxBytes = 0;
    int deadlineMs = 0;
    int stallMs = 30000;

    // Short texts: the update manifest and the notice banner.
    static DownloadLimits smallFile() { return {4 * 1024 * 1024, 30000, 30000}; }
    // A question-bank file or a new copy of the program.
    static DownloadLimits bankFile() { return {qint64(256) * 1024 * 1024, 600000, 30000}; }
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
        Write,      // the target's folder is missing or the file could not be written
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
    virtual DownloadResult download(const QString& url, const QString& localPath, const DownloadLimits& limits) = 0;
};

// The downloader on Qt Network. The wait runs a nested event loop that takes no user input,
// so the windows are blocked as with the desktop call, while timers, sockets and repaints
// still run.
class QtDownloader final : public Downloader {
public:
    DownloadResult download(const QString& url, const QString& localPath, const DownloadLimits& limits) override;
};
