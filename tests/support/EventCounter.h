/*
 * Counts the events of the given types that reach the given objects while the counter lives. The
 * constructor installs the counter as an event filter on each target, and the filter adds one for
 * each matching event but lets every event through. The destructor removes the filter only from
 * those targets still alive, which the QPointer entries track.
 */
#pragma once
// Counts the events of some types that reach some objects while it lives.

#include <QEvent>
#include <QObject>
#include <QPointer>

#include <initializer_list>
#include <vector>

namespace testsupport {

class EventCounter : public QObject {
public:
    EventCounter(std::initializer_list<QObject*> targets, std::initializer_list<QEvent::Type> types)
        : types_(types)
    {
        for (QObject* t : targets) {
            targets_.emplace_back(t);
            t->installEventFilter(this);
        }
    }
    EventCounter(std::initializer_list<QObject*> targets, QEvent::Type type) : EventCounter(targets, {type}) {}
    ~EventCounter() override
    {
        for (const QPointer<QObject>& t : targets_)
            if (t)
                t->removeEventFilter(this);
    }
    int count() const { return count_; }
    void reset() { count_ = 0; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // If a type is listed twice, each matching event is counted twice.
        for (QEvent::Type t : types_)
            if (event->type() == t)
                ++count_;
        return false;
    }

private:
    std::vector<QPointer<QObject>> targets_;
    std::vector<QEvent::Type> types_;
    int count_ = 0;
};

} // namespace testsupport
