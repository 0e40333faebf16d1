#pragma once
// The player's timers on a virtual clock, so a test sees them tick in the order and at the
// times real window timers would: an enabled timer is due one interval after it was enabled
// (enabling an enabled timer does not restart it) and, after each tick, one interval later.

#include "editor/EditorTimer.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

class VirtualClock {
public:
    class Timer : public EditorTimer {
    public:
        Timer(VirtualClock& clock, int intervalMs) : clock_(clock), interval_(intervalMs) { clock_.timers_.push_back(this); }
        ~Timer() override { std::erase(clock_.timers_, this); }
        void setEnabled(bool on) override
        {
            if (on && !enabled_)
                due_ = clock_.now_ + interval_;
            enabled_ = on;
        }
        bool isEnabled() const override { return enabled_; }
        int interval() const { return interval_; }

    private:
        friend class VirtualClock;
        VirtualClock& clock_;
        int interval_;
        bool enabled_ = false;
        int64_t due_ = 0;
    };

    // A factory for DemoEngine and FrmYanShi: every timer made runs on this clock.
    std::function<std::unique_ptr<EditorTimer>(int)> factory()
    {
        return [this](int ms) { return std::unique_ptr<EditorTimer>(new Timer(*this, ms)); };
    }

    // Moves the clock to the next moment a timer is due and ticks every timer due then, in the
    // order they were made. False when no timer runs.
    bool step()
    {
        int64_t next = std::numeric_limits<int64_t>::max();
        for (const Timer* t : timers_)
            if (t->enabled_)
                next = std::min(next, t->due_);
        if (next == std::numeric_limits<int64_t>::max())
            return false;
        now_ = next;
        const std::vector<Timer*> due = timers_;
        for (Timer* t : due) {
            if (std::find(timers_.begin(), timers_.end(), t) == timers_.end())
                continue; // destroyed by an earlier tick of this moment
            if (!t->enabled_ || t->due_ > now_)
                continue;
            t->due_ = now_ + t->interval_;
            if (t->onTick)
                t->onTick();
        }
        return true;
    }

    int64_t now() const { return now_; }

private:
    int64_t now_ = 0;
    std::vector<Timer*> timers_;
};
