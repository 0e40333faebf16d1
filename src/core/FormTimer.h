#pragma once
// A window timer with the classic rules: enabling an enabled timer does not restart it,
// disabling stops it, an interval of 0 never ticks, changing the interval of a running timer
// restarts its count, and a tick handler may disable its own timer.

#include <QObject>
#include <QTimer>
#include <functional>

class FormTimer : public QObject {
    Q_OBJECT
public:
    explicit FormTimer(QObject* parent = nullptr, int intervalMs = 0, bool enabled = false);

    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    void setInterval(int ms);
    int interval() const { return interval_; }

    // The tick handler (also emitted as the signal tick()).
    std::function<void()> onTick;

signals:
    void tick();
    // The timer was switched on or off.
    void enabledChanged(bool on);

private:
    void apply();
    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = false;
};
