// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Pausing, single steps and slow motion of the diode and the transistor window
// change when their timers tick, never what a tick does.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <cstring>
#include <string>

#include "Diode.h"

namespace trelvano {
namespace {

// Copies the raw object bytes, so two lists compare equal only when they match bit for bit, with
// no rounding tolerance. T has to be trivially copyable for this.
template <typename T>
std::string Bytes(const std::vector<T>& v) {
    std::string s(v.size() * sizeof(T), '\0');
    // An empty vector may return a null data pointer, which memcpy must not receive even for zero
    // bytes.
    if (!v.empty()) std::memcpy(s.data(), v.data(), s.size());
    return s;
}

// A diode window whose timer runs on a test clock, formed junction, forward current.
struct DiodeBench {
    TDiodeForm f;
    TManualClock clock;
    // The fixed seed gives each bench the same sequence of numbers; without it the pair lists of
    // two benches could not be compared.
    TRandom random{99};
    std::vector<std::string> states;  // the pairs after every tick
    std::vector<double> ticks;
    DiodeBench() {
        f.resize(700, 520);
        f.show();
        QCoreApplication::sendPostedEvents();
        f.Random = &random;
        f.Time.SetBaseClock(clock);
        f.Time.SetManualDrive(true);
        // Switched off and on again after the clock swap, so that the interval starts anew on the
        // test clock.
        f.DrawTimer->SetEnabled(false);
        f.DrawTimer->SetEnabled(true);
        f.StartBtn->SetDown(true);
        f.TBSpannung->SetPosition(6);
        f.TBSpannungChange();
        f.Time.OnTick = [this](const TTimer&) { ticks.push_back(f.Time.NowMs()); };
        // The form's own handler is kept and called first, so the recorded state is the one after
        // the tick.
        auto tick = f.DrawTimer->OnTimer;
        f.DrawTimer->OnTimer = [this, tick] {
            tick();
            states.push_back(Bytes(f.Pairs) + std::to_string(f.Phase));
        };
    }
    // The limit is in the window's time, not the base clock's: at slowdown 4, reaching 2500 takes
    // 10000 advances of 1 ms.
    void Run(int slowdown, double until) {
        f.Time.SetSlowdown(slowdown);
        while (f.Time.NowMs() < until) {
            clock.Advance(1);
            f.Time.RunDue();
            // Comes after RunDue, so the tick due at 1000 still sees the old slider positions.
            // Steps keeps the same order and meets 1000 after 20 steps of 50.
            if (f.Time.NowMs() == 1000) Edit();
        }
    }
    void Steps(double until) {
        f.Time.SetPaused(true);
        while (f.Time.NowMs() < until) {
            f.Time.Step(50);
            if (f.Time.NowMs() == 1000) Edit();
        }
    }
    // Holds time still while both sliders change, then restores the earlier pause state, so a
    // stepped bench stays paused.
    void Edit() {
        const bool was = f.Time.Paused();
        f.Time.SetPaused(true);
        f.TBTemperatur->SetPosition(14);
        f.TBTemperaturChange();
        f.TBSpannung->SetPosition(-4);
        f.TBSpannungChange();
        f.Time.SetPaused(was);
    }
};

TEST(DiodeTimeControl, NormalQuarterSpeedAndSingleStepsGiveTheSameTicksAndPairs) {
    DiodeBench normal, quarter, steps;
    normal.Run(1, 2500);
    quarter.Run(4, 2500);
    steps.Steps(2500);
    ASSERT_EQ(normal.ticks.size(), 50u);
    EXPECT_EQ(normal.ticks, quarter.ticks);
    EXPECT_EQ(normal.ticks, steps.ticks);
    EXPECT_TRUE(normal.states == quarter.states);
    EXPECT_TRUE(normal.states == steps.states);
    // Guards against a match that holds merely because no pairs were ever created.
    EXPECT_FALSE(normal.f.Pairs.empty());
}

TEST(DiodeTimeControl, PausedTheJunctionStandsAndAControlChangeShowsAtOnce) {
    DiodeBench b;
    b.Run(1, 3000);
    b.f.TimeControls->SetPaused(true);
    EXPECT_EQ(b.f.windowTitle(), QStringLiteral("Diode (angehalten)"));
    EXPECT_TRUE(b.f.TimeControls->PauseButton->Down());
    const std::size_t ticks = b.ticks.size();
    const std::string pairs = Bytes(b.f.Pairs);
    const double phase = b.f.Phase;
    // Moves the base clock on by 5000 ms, enough for 100 ticks if time were running.
    for (int i = 0; i < 100; ++i) {
        b.clock.Advance(50);
        b.f.Time.RunDue();
    }
    EXPECT_EQ(b.ticks.size(), ticks);
    EXPECT_EQ(Bytes(b.f.Pairs), pairs);
    EXPECT_EQ(b.f.Phase, phase);
    const QImage before = b.f.PBDiode->Canvas().Image().copy();
    b.f.TBSpannung->SetPosition(-8);
    b.f.TBSpannungChange();
    b.f.ShowPausedFrame();
    EXPECT_NE(b.f.PBDiode->Canvas().Image(), before);
    EXPECT_EQ(Bytes(b.f.Pairs), pairs);
    // One step: exactly one tick, 50 ms on.
    const double at = b.f.Time.NowMs();
    b.f.TimeControls->Step();
    EXPECT_EQ(b.ticks.size(), ticks + 1);
    EXPECT_EQ(b.f.Time.NowMs(), at + 50);
    b.f.TimeControls->SetPaused(false);
    EXPECT_EQ(b.f.windowTitle(), QStringLiteral("Diode"));
}

TEST(DiodeTimeControl, OnTheRealClockAPausedDiodeRunsNoTick) {
    TDiodeForm f;
    f.resize(700, 520);
    f.show();
    int ticks = 0;
    auto tick = f.DrawTimer->OnTimer;
    f.DrawTimer->OnTimer = [&] {
        ++ticks;
        tick();
    };
    QTest::qWait(200);
    EXPECT_GT(ticks, 0);
    f.TimeControls->PauseItem->trigger();
    // Reset after pausing, so that earlier ticks don't count.
    ticks = 0;
    QTest::qWait(300);
    EXPECT_EQ(ticks, 0);
    f.TimeControls->StepItem->trigger();
    // No event loop runs in between, so the step must tick within the trigger call itself.
    EXPECT_EQ(ticks, 1);
    f.TimeControls->PauseItem->trigger();
    QTest::qWait(200);
    EXPECT_GT(ticks, 1);
}

}  // namespace
}  // namespace trelvano
