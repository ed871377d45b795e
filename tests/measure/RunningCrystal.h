// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A crystal window with its measurements, driven on a test clock with a seeded
// random source: every timer runs when due, ten milliseconds at a time.
#include <QCoreApplication>
#include <QSize>

#include "HL.h"
#include "Messwerte.h"

namespace trelvano {

struct TRunningCrystal {
    THalbleiterForm f;
    TManualClock clock;
    TRandom random;
    TNoPause pause;
    explicit TRunningCrystal(std::uint32_t seed, QSize size = {600, 460}) : random(seed) {
        f.resize(size);
        f.show();
        QCoreApplication::sendPostedEvents();
        f.SetClock(clock);
        f.SetSimulationServices(random, pause);
        f.Time.SetManualDrive(true);
    }
    // Runs ms of the window's time in steps of 10 ms, calling check after each.
    template <class Check>
    void Run(double ms, Check&& check) {
        for (double t = 0; t < ms; t += 10) {
            clock.Advance(10);
            f.Time.RunDue();
            check();
        }
    }
    void Run(double ms) {
        Run(ms, [] {});
    }
};

}  // namespace trelvano
