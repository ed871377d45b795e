// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>

namespace trelvano {

// Milliseconds on a monotonic scale; tests step a manual clock instead.
class IClock {
public:
    virtual ~IClock() = default;
    virtual double NowMs() const = 0;
};

class TSteadyClock : public IClock {
public:
    double NowMs() const override {
        using namespace std::chrono;
        return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
    }
};

class TManualClock : public IClock {
public:
    double NowMs() const override { return now_; }
    void Set(double ms) { now_ = ms; }
    void Advance(double ms) { now_ += ms; }

private:
    double now_ = 0;
};

IClock& GlobalClock();

// Lets the platform handle pending messages from inside a long handler.
class IMessagePause {
public:
    virtual ~IMessagePause() = default;
    // Returns true when pending messages were actually processed.
    virtual bool Pause() = 0;
};

class TNoPause : public IMessagePause {
public:
    bool Pause() override { return false; }
};

}  // namespace trelvano
