#pragma once
// P_Cls_Tick: paces a loop that must do a step every so many milliseconds while the windows
// stay responsive. The owner calls DoTickEvents in its loop; TickOk is raised whenever the
// interval has passed; the loop can be held while the owner sets oPause.
//
// Tick counts are a 32-bit millisecond counter that wraps (as the desktop's tick count does);
// differences are taken modulo 2^32, so a wrap between two readings costs nothing.

#include <QObject>
#include <cstdint>
#include <functional>

class P_Cls_Tick : public QObject {
    Q_OBJECT
public:
    using TickSource = std::function<uint32_t()>;

    // tickSource empty: milliseconds of the monotonic clock, cut to 32 bits.
    explicit P_Cls_Tick(TickSource tickSource = {}, QObject* parent = nullptr);

    // Milliseconds since the start tick (CrossedTicks is the same value).
    qint64 CrossedTick() const;
    qint64 CrossedTicks() const { return CrossedTick(); }

    // Starts a timed run. Returns false, changing nothing, while a run is busy.
    bool InitTick(bool bResetPauseAndStop);
    // Ends the run: busy = false, raises Busy(false).
    void OverTick();
    // While paused and not stopped, waits lWaitTime ms (window events running) and tests again.
    void WaitPauseOrStop(int32_t lWaitTime);
    // The tick step: false at once when fewer than lTicks ms have passed since the last tick;
    // otherwise raises TickOk, optionally holds while paused, dispatches pending events and
    // returns true.
    bool DoTickEvents(int32_t lTicks, bool bWaitPauseOrStopForOver, int32_t lWaitPauseOrStopWaitTime);

    bool oPause() const { return paused_; }
    void setOPause(bool vNewValue);
    bool oStop() const { return stopped_; }
    void setOStop(bool vNewValue);
    bool isBusy() const { return busy_; }

signals:
    void TickOk();
    void Busy(bool busy);
    void HavePause(bool paused);
    void HaveStop(bool stopped);

private:
    // Waits lWaitTime ms in slices of at most 10 ms, dispatching window events; with 0 it
    // dispatches the pending events once and returns.
    bool WaitTicks(int32_t lWaitTime);
    uint32_t now() const;
    static qint64 since(uint32_t from, uint32_t to) { return qint64(uint32_t(to - from)); }

    TickSource tickSource_;
    uint32_t startTick_ = 0;
    uint32_t lastTick_ = 0;
    bool paused_ = false;
    bool stopped_ = false;
    bool busy_ = false;
};
