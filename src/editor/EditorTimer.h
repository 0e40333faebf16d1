#pragma once
// The editor's timers (Timer2, the one-shot layout timer; Timer3, the timed-step timer) behind
// a small interface, so the engine runs with real timers in the window and with hand-ticked
// ones in tests. Enabling an enabled timer does not restart it.

#include "core/SessionTimers.h"

#include <functional>

class EditorTimer {
public:
    virtual ~EditorTimer() = default;
    virtual void setEnabled(bool on) = 0;
    virtual bool isEnabled() const = 0;
    // Set by the engine: what a tick does.
    std::function<void()> onTick;
};

// A timer ticked by hand.
class ManualTimer : public EditorTimer {
public:
    void setEnabled(bool on) override { enabled_ = on; }
    bool isEnabled() const override { return enabled_; }
    // One tick, when enabled. Returns whether it ticked.
    bool tick()
    {
        if (!enabled_ || !onTick)
            return false;
        onTick();
        return true;
    }

private:
    bool enabled_ = false;
};

// A window timer of the given interval, on the session's list of timers (the editor's and the
// demonstration player's timers act for the session and stop at its end).
class FormEditorTimer : public EditorTimer {
public:
    FormEditorTimer(int intervalMs, const QString& name);
    void setEnabled(bool on) override { timer_.setEnabled(on); }
    bool isEnabled() const override { return timer_.isEnabled(); }

private:
    SessionTimer timer_;
};
