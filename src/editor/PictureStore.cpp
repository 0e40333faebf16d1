#include "PictureStore.h"

#include "core/PictureCache.h"

#include <QCoreApplication>
#include <QEvent>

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
    // Below the normal events: the window's paint of the step (an update request posted while
    // the step was laid out) goes first, so the helper threads do not compete with it.
    QCoreApplication::postEvent(&later_, new QEvent(QEvent::User), Qt::LowEventPriority);
}

bool FilePictureStore::Later::event(QEvent* event)
{
    if (event->type() != QEvent::User)
        return QObject::event(event);
    if (run)
        run();
    return true;
}
