// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A workbench's own time: it runs with the real clock, slower for slow motion,
// stands still while the workbench is paused and advances frame by frame on
// single steps. Every timer of the workbench is scheduled in this time, so
// pausing and slowing change when ticks happen, never what they do.
#include <cstdint>
#include <functional>
#include <vector>

#include "Clock.h"

namespace trelvano {

class TTimer;

class TWorkbenchTime : public IClock {
public:
    explicit TWorkbenchTime(IClock& base = GlobalClock());
    ~TWorkbenchTime() override;
    TWorkbenchTime(const TWorkbenchTime&) = delete;
    TWorkbenchTime& operator=(const TWorkbenchTime&) = delete;

    // The workbench's time in milliseconds. While a tick runs from Step or
    // RunDue it reads the tick's due time.
    double NowMs() const override;
    // Follows another clock from now on; the workbench time takes its reading.
    void SetBaseClock(IClock& base);

    bool Paused() const { return paused_; }
    void SetPaused(bool paused);
    // 1 normal, 2 half and 4 quarter speed: every interval lasts that many times longer.
    int Slowdown() const { return slowdown_; }
    void SetSlowdown(int factor);
    // While paused: moves the time on by ms and runs the ticks falling due on the
    // way, in the order of their due times (equal times in the order they were set).
    void Step(double ms);

    // Tests drive the timers themselves: no real timer runs, and RunDue runs
    // every tick the base clock has brought due.
    void SetManualDrive(bool manual);
    void RunDue();

    // Told of every tick before it runs.
    std::function<void(const TTimer&)> OnTick;

    // --- for TTimer ---
    void Attach(TTimer* t);
    void Detach(TTimer* t);
    // Whether the timers run on real timers now.
    bool RealDrive() const { return !paused_ && !manual_; }
    std::uint64_t NextSequence() { return ++sequence_; }
    void Ticking(const TTimer& t) {
        if (OnTick) OnTick(t);
    }

private:
    double Running() const;  // the time by the base clock
    void Reanchor();
    void RunUntil(double target);
    void RescheduleAll();

    IClock* base_;
    double anchorTime_ = 0, anchorBase_ = 0;
    bool paused_ = false;
    bool manual_ = false;
    int slowdown_ = 1;
    bool stepping_ = false;
    double frozen_ = 0;  // the due time of the tick that runs from a step
    std::uint64_t sequence_ = 0;
    std::vector<TTimer*> timers_;
};

}  // namespace trelvano
