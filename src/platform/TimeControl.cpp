// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimeControl.h"

#include <algorithm>

#include "Controls.h"

namespace trelvano {

TWorkbenchTime::TWorkbenchTime(IClock& base) : base_(&base) {
    anchorTime_ = anchorBase_ = base.NowMs();
}

TWorkbenchTime::~TWorkbenchTime() {
    for (TTimer* t : timers_) t->ReleaseTime();
}

double TWorkbenchTime::Running() const {
    if (paused_) return anchorTime_;
    return anchorTime_ + (base_->NowMs() - anchorBase_) / slowdown_;
}

double TWorkbenchTime::NowMs() const { return stepping_ ? frozen_ : Running(); }

void TWorkbenchTime::Reanchor() {
    anchorTime_ = Running();
    anchorBase_ = base_->NowMs();
}

void TWorkbenchTime::SetBaseClock(IClock& base) {
    const double before = Running();
    base_ = &base;
    anchorTime_ = anchorBase_ = base.NowMs();
    // The timers keep what was left of their intervals.
    for (TTimer* t : timers_) t->ShiftDue(anchorTime_ - before);
    RescheduleAll();
}

void TWorkbenchTime::SetPaused(bool paused) {
    if (paused == paused_) return;
    if (paused && !stepping_) {
        // Ticks already due when the pause comes run first, so that the next
        // single step runs just the ticks of its own frame.
        const double now = Running();
        RunUntil(now);
        anchorTime_ = now;
        anchorBase_ = base_->NowMs();
        paused_ = true;
        RescheduleAll();
        return;
    }
    Reanchor();
    paused_ = paused;
    anchorBase_ = base_->NowMs();
    RescheduleAll();
}

void TWorkbenchTime::SetSlowdown(int factor) {
    factor = std::max(1, factor);
    if (factor == slowdown_) return;
    Reanchor();
    slowdown_ = factor;
    RescheduleAll();
}

void TWorkbenchTime::SetManualDrive(bool manual) {
    manual_ = manual;
    RescheduleAll();
}

void TWorkbenchTime::Step(double ms) {
    // A step asked for from inside a tick's message pause waits for the next key repeat.
    if (!paused_ || stepping_) return;
    RunUntil(anchorTime_ + ms);
}

void TWorkbenchTime::RunDue() {
    if (paused_ || stepping_) return;
    const double target = Running();
    RunUntil(target);
    // The ticks ran at their due times; the base clock goes on from the target.
    anchorTime_ = target;
    anchorBase_ = base_->NowMs();
}

void TWorkbenchTime::RunUntil(double target) {
    stepping_ = true;
    for (;;) {
        TTimer* next = nullptr;
        for (TTimer* t : timers_) {
            if (!t->Enabled() || t->Due() > target) continue;
            if (!next || t->Due() < next->Due() || (t->Due() == next->Due() && t->Sequence() < next->Sequence()))
                next = t;
        }
        if (!next) break;
        frozen_ = next->Due();
        next->Fire();
    }
    stepping_ = false;
    if (paused_) anchorTime_ = target;
}

void TWorkbenchTime::RescheduleAll() {
    for (TTimer* t : timers_) t->Reschedule();
}

void TWorkbenchTime::Attach(TTimer* t) {
    if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) timers_.push_back(t);
}

void TWorkbenchTime::Detach(TTimer* t) { timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end()); }

}  // namespace trelvano
