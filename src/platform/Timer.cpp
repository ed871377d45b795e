// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Timers that are switched on and off, on the real clock or a workbench's time.
#include "Controls.h"

#include <QDateTime>
#include <QPointer>
#include <cmath>

#include "Handler.h"

namespace trelvano {

TTimer::TTimer(QObject* parent, int intervalMs) : QObject(parent), interval_(intervalMs) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(intervalMs);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
        // Without a workbench time timer_ repeats by itself; with one it is single shot, and Fire
        // arms each following tick.
        if (time_)
            Fire();
        else if (OnTimer)
            Guarded(OnTimer);
    });
}

TTimer::~TTimer() {
    if (time_) time_->Detach(this);
}

// Stopping and clearing enabled_ before the switch lets SetEnabled see a change, so a running
// timer starts a full interval under the new time.
void TTimer::SetTime(TWorkbenchTime* time) {
    const bool on = Enabled();
    if (time_) time_->Detach(this);
    timer_.stop();
    time_ = time;
    enabled_ = false;
    if (time_) {
        time_->Attach(this);
        timer_.setSingleShot(true);
    } else {
        timer_.setSingleShot(false);
        timer_.setInterval(interval_);
    }
    SetEnabled(on);
}

// Unlike SetTime, this drops the time without calling Detach on it.
void TTimer::ReleaseTime() {
    timer_.stop();
    time_ = nullptr;
    enabled_ = false;
    resting_ = false;
}

void TTimer::SetEnabled(bool on) {
    if (on == Enabled()) return;
    if (time_) {
        enabled_ = on;
        if (on) {
            Arm(time_->NowMs() + interval_);
        } else {
            timer_.stop();
            resting_ = false;
        }
        return;
    }
    if (on)
        timer_.start(interval_);
    else
        timer_.stop();
}

void TTimer::SetInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    if (time_) {
        // A new interval counts in full from now; the part already waited is lost.
        if (enabled_) Arm(time_->NowMs() + ms);
        return;
    }
    timer_.setInterval(ms);
    if (timer_.isActive()) timer_.start(ms);
}

// The fresh sequence number marks this schedule, which is how Fire notices that a handler armed
// the timer itself.
void TTimer::Arm(double due) {
    due_ = due;
    sequence_ = time_->NextSequence();
    Reschedule();
}

void TTimer::Reschedule() {
    resting_ = false;
    if (!time_ || !enabled_ || !time_->RealDrive()) {
        timer_.stop();
        return;
    }
    // A resting timer keeps enabled_ and due_, from which WakeIfNeeded finds the beat again.
    if (AtRest && AtRest()) {
        resting_ = true;
        timer_.stop();
        return;
    }
    // 100 ms of workbench time at slowdown 4 wait 400 real ms. Rounding up avoids firing early; an
    // overdue tick waits 0.
    const double wait = std::max(0.0, (due_ - time_->NowMs()) * time_->Slowdown());
    timer_.start(static_cast<int>(std::ceil(wait)));
}

void TTimer::WakeIfNeeded() {
    if (!resting_ || (AtRest && AtRest())) return;
    // Back on its beat: the first of its due times that has not passed.
    const double now = time_->NowMs();
    double due = due_;
    // With due 100, interval 50 and now 230, three intervals are added, giving 250.
    if (due < now && interval_ > 0) due += std::ceil((now - due) / interval_) * interval_;
    Arm(due);
}

void TTimer::Fire() {
    if (!time_ || !enabled_) return;
    // The handler may delete this timer; self is then null and no member may be touched.
    QPointer<TTimer> self(this);
    TWorkbenchTime* time = time_;
    const std::uint64_t armed = sequence_;
    const double due = due_;
    time->Ticking(*this);
    if (OnTimer) Guarded(OnTimer);
    // A handler that switched its timer off and on has set its own interval.
    if (!self || !time_ || !enabled_ || sequence_ != armed) return;
    // Counting from due keeps lateness from adding up: due 100, interval 50, now 104 gives 150. At
    // now 180 it gives 180, so missed ticks are not made up one by one.
    Arm(std::max(due + interval_, time_->NowMs()));
}

}  // namespace trelvano
