#pragma once
// Counts the presses (a press close to the one before comes as a double-click) and the releases
// that reach a widget past the application's event filters.

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace testsupport {

class PressCounter : public QObject {
public:
    explicit PressCounter(QWidget* target) : target_(target) { target->installEventFilter(this); }
    ~PressCounter() override
    {
        if (target_)
            target_->removeEventFilter(this);
    }
    int presses = 0;
    int releases = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            ++presses;
        else if (type == QEvent::MouseButtonRelease)
            ++releases;
        return false;
    }

private:
    QPointer<QWidget> target_;
};

} // namespace testsupport
