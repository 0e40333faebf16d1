#include "PictureStore.h"

#include "core/PictureCache.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// The step's frame goes to the X server first, and the server takes it while no helper thread
// competes with it for a processor: the decodes start a little later, early in the candidate's
// reading time.
constexpr int kAfterFrameMs = 30;

} // namespace

FilePictureStore::~FilePictureStore()
{
    pictures::PictureCache::shared().setGroup({});
}

std::optional<QSize> FilePictureStore::load(const QString& path)
{
    return pictures::PictureCache::shared().size(path);
}

void FilePictureStore::prepareSoon(std::function<PictureRequest()> request)
{
    pending_ = std::move(request);
    // Without an event loop there is no "later": nothing is prepared.
    if (!pending_ || posted_ || !QCoreApplication::instance())
        return;
    posted_ = true;
    later_.run = [this] {
        posted_ = false;
        const std::function<PictureRequest()> request = std::exchange(pending_, {});
        if (!request)
            return;
        const PictureRequest wanted = request();
        pictures::PictureCache::shared().setGroup(wanted.question);
        pictures::PictureCache::shared().prepare(wanted.next);
    };
    QTimer::singleShot(kAfterFrameMs, Qt::PreciseTimer, &later_, [this] { later_.run(); });
}
