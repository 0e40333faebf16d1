#pragma once
// File download, the stand-in for the desktop's download-to-file call: fetches one address
// into a local file and blocks until it ends. The body goes to a temporary file in the target's
// folder that is renamed over the target only when the whole answer has arrived, so a failed,
// refused or cut-off download never replaces a file that is there.

#include <QString>

class Downloader {
public:
    virtual ~Downloader() = default;
    // True when the whole answer (HTTP status 2xx) was stored under localPath. The target's
    // folder must exist; it is not created.
    virtual bool download(const QString& url, const QString& localPath) = 0;
};

// The downloader on Qt Network. The wait runs a nested event loop that takes no user input,
// so the windows are blocked as with the desktop call, while timers and sockets still run.
// A transfer that stays silent longer than the stall limit is abandoned as failed.
class QtDownloader final : public Downloader {
public:
    explicit QtDownloader(int stallLimitMs = 30000) : stallLimitMs_(stallLimitMs) {}
    bool download(const QString& url, const QString& localPath) override;

private:
    int stallLimitMs_;
};
