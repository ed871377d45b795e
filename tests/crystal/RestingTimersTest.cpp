// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A crystal at rest lets its electron and hole timers sleep on the real clock:
// only ticks that would do nothing are left out, and anything that gives them
// work wakes them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <algorithm>
#include <array>
#include <functional>

#include "CrystalState.h"
#include "CrystalTicks.h"
#include "HL.h"
#include "Indicators.h"
#include "Measurements.h"
#include "MouseEditing.h"

namespace trelvano {
namespace {

// The seeded sources, counting what the ticks take from them.
struct TCountingServices : IRandom, IMessagePause {
    TRandom random{11};
    int draws = 0, pauses = 0;
    std::int32_t RandInt(std::int32_t n) override {
        ++draws;
        return random.RandInt(n);
    }
    double RandReal() override {
        ++draws;
        return random.RandReal();
    }
    bool Pause() override {
        ++pauses;
        return false;
    }
};

// A pause that lets "messages" run at every cell, as the program's own does at
// least once in a sweep of a large view; what they do is given.
struct TBusyPause : IMessagePause {
    std::function<void()> Messages;
    bool Pause() override {
        if (Messages) Messages();
        return true;
    }
};

// Messages during a sweep are no reason to sweep a crystal without holes again,
// unless they touched the lattice: a hole made behind the sweep is found next time.
TEST(RestingTimers, TheHoleSweepRestsAfterMessagesThatChangedNothingAndNotAfterAHoleMadeBehindIt) {
    TGitter gitter;
    TElektronen elektronen;
    TManualClock clock;
    TFadings fadings(clock);
    std::uint64_t cellsDrawn = 0;  // the window's count of redrawn cells
    TSimWorld world{&gitter, &elektronen, &fadings, nullptr, TSimControls{}, cellsDrawn};
    world.Controls.Range = {-6, 6, -3, 4};
    TRandom random(5);
    TBusyPause pause;
    const TSimServices services{random, pause, nullptr, [&](TSimWorld& w) { w.CellsDrawn = cellsDrawn; }};
    TSimulation sim;
    auto sweep = [&] {
        TSimWorld w = world;
        w.CellsDrawn = cellsDrawn;
        sim.LueckenTick(std::move(w), services);
        w = world;
        w.CellsDrawn = cellsDrawn;
        return sim.LueckenTickIdle(w);
    };
    EXPECT_TRUE(sweep()) << "messages that changed nothing";
    EXPECT_TRUE(sweep()) << "skipped";
    // A cell redrawn: the sweep runs again, and its messages put a hole into the
    // first column, which it has passed by then.
    ++cellsDrawn;
    int calls = 0;
    pause.Messages = [&] {
        if (++calls != 20) return;
        gitter.GetAtom(-6, 0).Fehlstelle = 1;
        ++cellsDrawn;
    };
    EXPECT_FALSE(sweep()) << "a hole made behind the sweep";
    pause.Messages = nullptr;
    EXPECT_FALSE(sweep()) << "the next sweep finds the hole";
}

// Skipping a tick changes nothing only if the tick itself would have changed nothing:
// every tick run while its timer says it may rest is checked for that, through cold,
// hot, cooling and edited states, on a test clock that runs every tick.
TEST(RestingTimers, ATickWhoseTimerMayRestChangesNothingAndDrawsNoRandomNumber) {
    THalbleiterForm f;
    f.resize(420 + 2 * TCircuitFrame::kSide, 260 + TCircuitFrame::kTop + THalbleiterForm::kBottom);
    f.show();
    QCoreApplication::sendPostedEvents();
    TManualClock clock;
    TCountingServices s;
    f.SetClock(clock);
    f.SetSimulationServices(s, s);
    f.Time.SetManualDrive(true);
    const char* kNames[2] = {"electron tick", "hole sweep"};
    std::array<int, 2> resting{}, busy{};
    for (int k = 0; k < 2; ++k) {
        TTimer* t = k == 0 ? f.ElektronTimer : f.LueckenTimer;
        ASSERT_TRUE(t->AtRest);
        t->OnTimer = [&, t, k, tick = t->OnTimer] {
            const bool rest = t->AtRest();
            const std::string before = ModelState(f);
            const int draws = s.draws, pauses = s.pauses;
            tick();
            if (!rest) {
                ++busy[k];
                return;
            }
            ++resting[k];
            EXPECT_TRUE(ModelState(f) == before) << kNames[k] << " at " << f.Time.NowMs() << " ms changed the model";
            EXPECT_EQ(s.draws, draws) << kNames[k] << " at " << f.Time.NowMs() << " ms";
            EXPECT_EQ(s.pauses, pauses) << kNames[k] << " at " << f.Time.NowMs() << " ms";
        };
    }
    auto run = [&](double ms) {
        for (const double end = f.Time.NowMs() + ms; f.Time.NowMs() < end && !HasFailure();) {
            clock.Advance(1);
            f.Time.RunDue();
        }
    };
    const TCrystalView& v = f.View;

    run(300);  // cold and undoped
    EXPECT_GT(resting[0], 0);
    EXPECT_GT(resting[1], 0);
    // An acceptor's hole hops while the electrons have nothing to do.
    const std::array<int, 2> beforeAcceptor = resting;
    f.ClickX = v.ColMin + 2;
    f.ClickY = v.RowMin + 2;
    f.Mouse->DotierungItemClick(-1);
    run(600);
    EXPECT_GT(resting[0], beforeAcceptor[0]);
    EXPECT_GT(busy[1], 0);
    // Heat, then cold again, with a bond broken by hand while the last carriers go.
    f.TBTemperatur->SetPosition(16);
    run(2500);
    EXPECT_GT(f.Elektronen->Freed, 0u);
    f.TBTemperatur->SetPosition(0);
    run(2000);
    BindungAufbrechen(SimWorldOf(f), v.ColMin + 4, v.RowMin + 1, 2);
    run(3000);
    EXPECT_GT(busy[0], 0);
}

// On the real clock a crystal at rest has all three timers sleep, and whatever
// gives one of them work wakes it at once.
TEST(RestingTimers, OnTheRealClockACrystalAtRestSleepsUntilSomethingGivesItWork) {
    THalbleiterForm f;
    f.resize(420 + 2 * TCircuitFrame::kSide, 260 + TCircuitFrame::kTop + THalbleiterForm::kBottom);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    std::array<int, 3> ticks{};  // electrons, holes, frames
    const std::array<TTimer*, 3> timers{f.ElektronTimer, f.LueckenTimer, f.DrawTimer};
    for (std::size_t k = 0; k < 3; ++k)
        timers[k]->OnTimer = [&ticks, k, tick = timers[k]->OnTimer] {
            ++ticks[k];
            tick();
        };
    auto allRest = [&] { return std::all_of(timers.begin(), timers.end(), [](TTimer* t) { return t->Resting(); }); };
    ASSERT_TRUE(QTest::qWaitFor(allRest, 3000));
    ticks = {};
    QTest::qWait(300);
    EXPECT_EQ(ticks, (std::array<int, 3>{}));
    // Resting is not switched off: the buttons and the menu still say the motion is on.
    EXPECT_TRUE(f.ElektronTimer->Enabled() && f.LueckenTimer->Enabled() && f.DrawTimer->Enabled());
    EXPECT_TRUE(f.ElektronItem->isChecked() && f.LueckenItem->isChecked());

    // The voltage: the frames show the new arrow and rest again.
    const QImage arrow = f.Frame.PBSpannung->Canvas().Image().copy();
    f.TBSpannung->setValue(5);
    EXPECT_FALSE(f.DrawTimer->Resting());
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Frame.PBSpannung->Canvas().Image() != arrow; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor(allRest, 2000));
    // The switch: the current triangle.
    f.Frame.SchalterButton->Click();
    EXPECT_FALSE(f.DrawTimer->Resting());
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.LastStrom == CurrentState(false, 5); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor(allRest, 2000));

    // A hole by the doping menu wakes the sweep and the frames; the sweep moves the hole.
    ticks = {};
    f.ClickX = f.View.ColMin + 2;
    f.ClickY = f.View.RowMin + 2;
    f.Mouse->DotierungItemClick(-1);
    EXPECT_FALSE(f.LueckenTimer->Resting());
    EXPECT_FALSE(f.DrawTimer->Resting());
    EXPECT_TRUE(f.ElektronTimer->Resting());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks[1] >= 5 && ticks[2] >= 2; }, 3000));

    // Heat from the slider wakes the electrons; bonds break and set electrons free.
    f.TBTemperatur->setValue(10);
    EXPECT_FALSE(f.ElektronTimer->Resting());
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Elektronen->Count() > 0; }, 5000));
    EXPECT_GT(ticks[0], 0);
}

// Heat straight from full rest, nothing else happening: the slider alone must set
// electrons free within seconds, as a user sees it, whatever the timers do inside.
TEST(RestingTimers, HeatingACrystalAtRestSetsElectronsFreeWithinSeconds) {
    THalbleiterForm f;
    f.resize(420 + 2 * TCircuitFrame::kSide, 260 + TCircuitFrame::kTop + THalbleiterForm::kBottom);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.ElektronTimer->Resting() && f.LueckenTimer->Resting() && f.DrawTimer->Resting(); }, 3000));
    QTest::qWait(200);
    ASSERT_EQ(f.Elektronen->Count(), 0);
    f.TBTemperatur->setValue(10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Elektronen->Count() > 0; }, 3000));
    // And the picture shows them: frames follow.
    EXPECT_TRUE(QTest::qWaitFor([&] { return CountCarriers(f.CarriersShown()).Electrons > 0; }, 2000));
}

}  // namespace
}  // namespace trelvano
