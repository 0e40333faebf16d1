#pragma once
// Answers the modal windows that a test's action opens: while the watcher lives, a short
// repeating timer hands the active modal window to the test's handler, which reads it and
// clicks one of its buttons. Modal loops run the timer, so the action returns once every
// window it opened has been answered.

#include <QApplication>
#include <QWidget>
#include <QObject>
#include <QTimer>
#include <functional>

class ModalWatcher : public QObject {
public:
    explicit ModalWatcher(std::function<void(QWidget* modal)> handler) : handler_(std::move(handler))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
                handler_(modal);
        });
        timer_.start();
    }

private:
    std::function<void(QWidget*)> handler_;
    QTimer timer_;
};
