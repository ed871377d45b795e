// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <set>

#include "TransistorCharges.h"
#include "TransistorModel.h"

namespace trelvano {
namespace {

// Hands out the reals it was given, in order.
class TScriptedRandom : public IRandom {
public:
    // Counts on being given exactly as many reals as the code under test draws; the tests compare
    // Left() with 0 to notice one drawn too few.
    explicit TScriptedRandom(std::deque<double> reals) : reals_(std::move(reals)) {}
    std::int32_t RandInt(std::int32_t) override {
        // An integer draw would put the script out of step, so it fails the test; the 0 only lets
        // the call return.
        ADD_FAILURE() << "no integers expected";
        return 0;
    }
    double RandReal() override {
        // front() on an empty deque is undefined, so a draw too many is reported and answered with
        // 0.
        if (reals_.empty()) {
            ADD_FAILURE() << "script exhausted";
            return 0;
        }
        // Copied before pop_front(), which destroys the element that front() refers to.
        const double r = reals_.front();
        reals_.pop_front();
        return r;
    }
    std::size_t Left() const { return reals_.size(); }

private:
    std::deque<double> reals_;
};

// r1, r2 and r3 are the random reals in the order they are drawn; the fields after them are the
// expected results. r1 places ElectronX at 0.35 + 0.4 * r1, r2 places HoleY at 0.45 + 0.1 * r2,
// and r3 picks MeetY within the zone.
struct CreateCase {
    const char* name;
    double emitterWidth;
    double r1, r2, r3;
    double electronX, holeY, meetX, meetY, holePath, electronPath;
};

// Y grows downwards and the base spans 0.45 to 0.55. MeetY runs from 0.55 - width, or from HoleY
// if that is lower down, to 0.55 + width / 2. For "mid zone" that is 0.5125 + 0.0175 = 0.53, which
// is 0.4 of the way along the slant, so MeetX = 0.35 + 0.4 * 0.2 = 0.43. For "below base" the
// range starts at HoleY: 0.54 + 0.99 * 0.02875 = 0.5684625.
TEST(TransistorCreateElOb, MeetingPointAndPathLengths) {
    const CreateCase cases[] = {
        // HoleY above the zone: the meeting point lies on the slant from (0.35, 0.55) to (ElectronX, HoleY).
        {"inside base", 0.0375, 0.5, 0.5, 0.0, 0.55, 0.5, 0.5, 0.5125, 0.3, 0.4},
        {"mid zone", 0.0375, 0.5, 0.5, 0.0175 / 0.05625, 0.55, 0.5, 0.43, 0.53, 0.23, 0.47},
        // HoleY inside the zone and MeetY below the junction: straight under the electron's column.
        {"below base", 0.0375, 0.25, 0.9, 0.99, 0.45, 0.54, 0.45, 0.5684625, 0.2684625, 0.3315375},
        {"narrow zone", 0.0125, 0.0, 0.0, 0.0, 0.35, 0.45, 0.35, 0.5375, 0.15, 0.35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TScriptedRandom rnd({c.r1, c.r2, c.r3});
        TElObList list;
        const TElOb& ev = CreateElOb(list, c.emitterWidth, rnd);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(rnd.Left(), 0u);
        EXPECT_NEAR(ev.ElectronX, c.electronX, 1e-12);
        EXPECT_NEAR(ev.HoleY, c.holeY, 1e-12);
        EXPECT_NEAR(ev.MeetY, c.meetY, 1e-9);
        EXPECT_NEAR(ev.MeetX, c.meetX, 1e-9);
        // Inside the base only the sideways distance counts, so the hole's path is MeetX - 0.2, as
        // in 0.43 - 0.2 = 0.23. Below the base the drop is added: 0.25 + 0.0184625 = 0.2684625.
        EXPECT_NEAR(ev.HolePath, c.holePath, 1e-9);
        // The electron starts at Y 0.9. Inside the base its path is 0.35 up to the edge plus the
        // way sideways, 0.35 + 0.12 = 0.47 for "mid zone"; below the base it is just 0.9 - MeetY.
        EXPECT_NEAR(ev.ElectronPath, c.electronPath, 1e-9);
        EXPECT_EQ(ev.Progress, 0.0);
        EXPECT_FALSE(ev.Recombines);
    }
}

// Checks the ranges over many random draws, where the table above checks single points. The 1e-12
// margins allow for rounding at the ends of the ranges.
TEST(TransistorCreateElOb, EveryEventMeetsInsideTheBaseEmitterZone) {
    TRandom rnd(7);
    for (double uB : {0.0, 0.5, 1.0}) {
        const double wE = EmitterJunctionWidth(uB);
        TElObList list;
        for (int i = 0; i < 2000; ++i) CreateElOb(list, wE, rnd);
        for (const TElOb& ev : list) {
            ASSERT_GE(ev.ElectronX, 0.35);
            ASSERT_LT(ev.ElectronX, 0.75);
            ASSERT_GE(ev.HoleY, 0.45);
            ASSERT_LE(ev.HoleY, 0.55);
            ASSERT_GE(ev.MeetY, ev.HoleY);
            ASSERT_GE(ev.MeetY, 0.55 - wE - 1e-12);
            ASSERT_LE(ev.MeetY, 0.55 + wE / 2);
            ASSERT_GE(ev.MeetX, 0.35 - 1e-12);
            ASSERT_LE(ev.MeetX, ev.ElectronX + 1e-12);
            // Compared exactly: below the base the meeting point takes over the electron's column
            // and is not interpolated along the slant.
            if (ev.MeetY > 0.55) {
                ASSERT_EQ(ev.MeetX, ev.ElectronX);
            }
            ASSERT_GT(ev.HolePath, 0.0);
            ASSERT_GT(ev.ElectronPath, 0.0);
        }
    }
}

TEST(TransistorMoveCharges, NoEventsWithoutBaseVoltageButRunningOnesFinish) {
    TRandom rnd(1);
    for (double uC : {0.0, 0.5, 1.0}) {
        TElObList list;
        for (int i = 0; i < 200; ++i) MoveCharges(list, 0.0, uC, rnd);
        EXPECT_TRUE(list.empty()) << "uC " << uC;
    }
    TElObList list;
    CreateElOb(list, EmitterJunctionWidth(1), rnd);
    CreateElOb(list, EmitterJunctionWidth(1), rnd);
    int ticks = 0;
    // The limit of 100 ticks ends the loop even if an event never finishes; the check after it
    // then fails instead of the test hanging.
    while (!list.empty() && ticks < 100) {
        MoveCharges(list, 0.0, 0.3, rnd);
        ++ticks;
    }
    EXPECT_TRUE(list.empty());
}

// Each tick makes six attempts to create an event, and at full voltages all of them succeed. The
// first events are still under way after the second tick, hence 12.
TEST(TransistorMoveCharges, FullVoltagesCreateSixEventsEveryTick) {
    TRandom rnd(3);
    TElObList list;
    MoveCharges(list, 1.0, 1.0, rnd);
    EXPECT_EQ(list.size(), 6u);
    MoveCharges(list, 1.0, 1.0, rnd);
    EXPECT_EQ(list.size(), 12u);
    for (int tick = 0; tick < 100; ++tick) {
        MoveCharges(list, 1.0, 1.0, rnd);
        // New events are the only ones whose clock has not advanced.
        EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const TElOb& e) { return e.Progress == 0; }), 6);
    }
}

TEST(TransistorMoveCharges, CreationRateFollowsBothVoltages) {
    struct Case {
        double uB, uC;
    };
    for (const Case c : {Case{0.5, 0.5}, Case{1.0, 0.0}, Case{0.2, 1.0}}) {
        // A generator with a fixed seed for each case keeps the result repeatable and independent
        // of the other cases.
        TRandom rnd(11);
        TElObList list;
        long created = 0;
        const int ticks = 4000;
        for (int tick = 0; tick < ticks; ++tick) {
            MoveCharges(list, c.uB, c.uC, rnd);
            // New events must be counted after every tick, because the next one advances their
            // clocks. The list's size would not do, since finished events leave it.
            created += std::count_if(list.begin(), list.end(), [](const TElOb& e) { return e.Progress == 0; });
        }
        const double p = CreationProbability(c.uB, c.uC);
        // The count is binomial over 6 * 4000 = 24000 attempts. With p = 0.5, for example, 12000
        // events are expected with a sigma of about 77, and the margin of five sigma is about 387.
        const double expected = 6.0 * p * ticks, sigma = std::sqrt(6.0 * ticks * p * (1 - p));
        EXPECT_NEAR(created, expected, 5 * sigma) << "uB " << c.uB << " uC " << c.uC;
    }
}

// Runs one event alone (no base voltage, so nothing new appears) and collects what is drawn of it.
struct Trace {
    // One entry for each call of MoveCharges, including the call that removes the event.
    std::vector<std::vector<TChargeStamp>> ticks;
    bool removed = false;
    TElOb last;
};

Trace RunAlone(TElOb ev, double uC, int maxTicks = 200) {
    TRandom rnd(5);
    TElObList list{ev};
    Trace t;
    for (int i = 0; i < maxTicks && !list.empty(); ++i) {
        // Saved before the tick, since the tick may remove the event. For a removed event, last is
        // therefore its state before the final tick; for one that outlives maxTicks it is replaced
        // below by the final state.
        t.last = list.front();
        t.ticks.push_back(MoveCharges(list, 0.0, uC, rnd));
    }
    t.removed = list.empty();
    if (!list.empty()) t.last = list.front();
    return t;
}

// Turns the placement formulas round to get an event at a chosen spot: ElectronX 0.55 needs the
// real 0.5 and HoleY 0.54 needs 0.9. electronX must lie in 0.35 to 0.75 and holeY in 0.45 to 0.55.
// The event is returned by value, so it outlives the local list.
TElOb MakeEvent(double electronX, double holeY, double r3, double uB = 0) {
    TScriptedRandom rnd({(electronX - 0.35) / 0.4, (holeY - 0.45) / 0.1, r3});
    TElObList list;
    return CreateElOb(list, EmitterJunctionWidth(uB), rnd);
}

// An electron above the base's upper edge at 0.45 has crossed the base.
bool ReachesCollector(const Trace& t) {
    for (const auto& tick : t.ticks)
        for (const TChargeStamp& s : tick)
            if (s.Kind == TChargeKind::Electron && s.Y < 0.45) return true;
    return false;
}

bool ShowsHole(const Trace& t) {
    for (const auto& tick : t.ticks)
        for (const TChargeStamp& s : tick)
            if (s.Kind == TChargeKind::Hole) return true;
    return false;
}

// Events to the left of the limit recombine. At uC = 1 that is one sixth of the 0.4 wide range, a
// limit of 0.35 + 0.4 / 6 = 0.4167, which the columns 0.41 and 0.42 enclose.
TEST(TransistorMoveCharges, RecombinationLimitDecidesWhichEventsRecombine) {
    struct Case {
        double uC, electronX;
        bool recombines;
    };
    const Case cases[] = {
        {0.0, 0.36, true}, {0.0, 0.6, true}, {0.0, 0.7499, true},  // everything recombines at uC = 0
        {1.0, 0.41, true}, {1.0, 0.42, false}, {1.0, 0.7, false},
        {0.5, 0.45, true}, {0.5, 0.47, false},  // limit 0.4642857
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "uC " << c.uC << " ElectronX " << c.electronX);
        const Trace t = RunAlone(MakeEvent(c.electronX, 0.5, 0.5), c.uC);
        EXPECT_TRUE(t.removed);
        EXPECT_EQ(ShowsHole(t), c.recombines);
        EXPECT_EQ(ReachesCollector(t), !c.recombines);
    }
}

TEST(TransistorMoveCharges, ShareOfRecombiningEvents) {
    // At full collector voltage one event in six recombines on average: run the
    // events to their end and count those whose hole came in.
    TRandom rnd(21);
    TElObList list;
    const int events = 6000;
    for (int i = 0; i < events; ++i) CreateElOb(list, EmitterJunctionWidth(1), rnd);
    // Positions in the list shift as events are removed, so the column serves as the key; the set
    // counts an event once however many ticks it is seen in.
    std::set<double> withHole;  // the events, by their (distinct) electron columns
    int holeStamps = 0;
    for (int tick = 0; tick < 200 && !list.empty(); ++tick) {
        // No base voltage: no new events.
        for (const TChargeStamp& s : MoveCharges(list, 0.0, 1.0, rnd)) holeStamps += s.Kind == TChargeKind::Hole;
        for (const TElOb& e : list)
            if (e.Recombines) withHole.insert(e.ElectronX);
    }
    EXPECT_TRUE(list.empty());
    // A hole is drawn over several ticks, so there are more stamps than events.
    EXPECT_GT(holeStamps, static_cast<int>(withHole.size()));
    // The standard deviation of the share is sqrt(1/6 * 5/6 / 6000), about 0.0048, so the margin
    // is about three of them.
    EXPECT_NEAR(static_cast<double>(withHole.size()) / events, 1.0 / 6, 0.015);
}

TEST(TransistorMoveCharges, ClockMeetsAfterThirtyFourOrSeventeenTicks) {
    struct Case {
        double uC, electronX;
        int ticksToMeet;
    };
    // At uC = 0 the clock gains 0.03 a tick: 0.99 after 33 ticks and past 1 on the 34th. At uC = 1
    // the column has to be left of 0.4167 for the event to recombine at all, hence 0.38.
    for (const Case c : {Case{0.0, 0.6, 34}, Case{1.0, 0.38, 17}}) {
        SCOPED_TRACE(testing::Message() << "uC " << c.uC);
        TRandom rnd(2);
        TElObList list{MakeEvent(c.electronX, 0.5, 0.5)};
        std::size_t drawn = 0;
        for (int i = 1; i < c.ticksToMeet; ++i) drawn = MoveCharges(list, 0, c.uC, rnd).size();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_LT(list[0].Progress, 1.0);
        EXPECT_TRUE(list[0].Recombines);
        EXPECT_EQ(drawn, 2u);
        // The tick whose clock reaches 1 drops the pair before drawing anything.
        EXPECT_TRUE(MoveCharges(list, 0, c.uC, rnd).empty());
        EXPECT_TRUE(list.empty());
    }
}

TEST(TransistorMoveCharges, ElectronAndHoleArriveTogetherAtTheMeetingPoint) {
    struct Case {
        double electronX, holeY, r3;
    };
    // Two meetings inside the base and one below its lower edge.
    for (const Case c : {Case{0.6, 0.47, 0.3}, Case{0.4, 0.52, 0.2}, Case{0.55, 0.54, 0.9}}) {
        const TElOb ev = MakeEvent(c.electronX, c.holeY, c.r3);
        SCOPED_TRACE(testing::Message() << "MeetY " << ev.MeetY);
        const Trace t = RunAlone(ev, 0.0);
        // The tick before the clock reaches 1 (0.99 at uC = 0) shows both next to the meeting point.
        ASSERT_EQ(t.ticks.size(), 34u);
        // Index 32 is the 33rd tick; the 34th removes the pair and draws nothing. Each charge
        // still has 1% of its own path to go, at most about 0.006 here, which fits the margin of
        // 0.01.
        const auto& near = t.ticks[32];
        ASSERT_EQ(near.size(), 2u);
        for (const TChargeStamp& s : near) {
            EXPECT_NEAR(s.X, ev.MeetX, 0.01);
            EXPECT_NEAR(s.Y, ev.MeetY, 0.01);
        }
    }
}

TEST(TransistorMoveCharges, BelowTheBaseTheElectronRisesStraightAndTheHoleComesDown) {
    const TElOb ev = MakeEvent(0.55, 0.54, 0.9);
    ASSERT_GT(ev.MeetY, 0.55);
    ASSERT_EQ(ev.MeetX, ev.ElectronX);
    const Trace t = RunAlone(ev, 0.0);
    bool holeCameDown = false;
    // Starts above every possible position, so the first hole stamp passes. The ticks have to be
    // read in order for the comparison to mean anything.
    double lastHoleY = 0;
    for (const auto& tick : t.ticks) {
        for (const TChargeStamp& s : tick) {
            if (s.Kind == TChargeKind::Electron) {
                EXPECT_EQ(s.X, ev.ElectronX);
                EXPECT_GE(s.Y, ev.MeetY - 1e-9);
            } else {
                EXPECT_LE(s.X, ev.ElectronX);
                EXPECT_GE(s.Y, lastHoleY - 1e-12) << "the hole never climbs";
                // The hole has turned down only once it is in the electron's column and past the
                // base's lower edge.
                if (s.X == ev.ElectronX && s.Y > 0.55) holeCameDown = true;
                lastHoleY = s.Y;
            }
        }
    }
    EXPECT_TRUE(holeCameDown);
}

TEST(TransistorMoveCharges, ElectronAtTheCollectorContactIsNeitherDrawnNorRemoved) {
    // The contact is a single exact value: the neighbouring double on either side already gives a
    // different fate.
    EXPECT_EQ(ElectronFateAt(0.1), TElectronFate::Hidden);
    EXPECT_EQ(ElectronFateAt(std::nextafter(0.1, 1.0)), TElectronFate::Drawn);
    EXPECT_EQ(ElectronFateAt(std::nextafter(0.1, 0.0)), TElectronFate::Gone);

    // A lone crossing electron whose way is as long as the common clock: it has risen Progress.
    auto lone = [](double progressAfterTick) {
        TElOb ev;
        ev.ElectronX = 0.7;
        ev.MeetX = 0.7;
        ev.MeetY = 0.55;
        ev.HolePath = 0.5;
        ev.ElectronPath = 1.0;
        // Set one step back, because MoveCharges advances the clock before it places the electron.
        // The step is the one for uC = 1, so the call below has to pass 1.0. A progress of 0.79
        // then puts the electron at 0.9 - 0.79 = 0.11, just short of the contact.
        ev.Progress = progressAfterTick - ProgressStep(1);
        return ev;
    };
    struct Case {
        const char* name;
        double progress;
        std::size_t stamps, left;
    };
    const Case cases[] = {
        {"below the contact", 0.79, 1, 1},
        {"a hair past the contact", 0.8, 0, 0},  // 0.9 - 0.8 is just under 0.1 in binary
        {"past the contact", 0.85, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRandom rnd(1);
        TElObList list{lone(c.progress)};
        const auto stamps = MoveCharges(list, 0.0, 1.0, rnd);
        EXPECT_EQ(stamps.size(), c.stamps);
        EXPECT_EQ(list.size(), c.left);
    }
}

TEST(TransistorMoveCharges, LoweringTheCollectorVoltageNeverPullsAnElectronBack) {
    // At uC = 1 an event at ElectronX 0.6 crosses to the collector; at uC = 0 it would recombine.
    TRandom rnd(4);
    const TElOb ev = MakeEvent(0.6, 0.5, 0.5);
    // One switch while the electron is still below the base, one inside it and one beyond it.
    for (const double switchBelowY : {0.6, 0.5, 0.3}) {
        SCOPED_TRACE(testing::Message() << "voltage lowered with the electron at " << switchBelowY);
        TElObList list{ev};
        double lastY = 1;
        double uC = 1.0;
        bool sawElectron = false;
        for (int i = 0; i < 200 && !list.empty(); ++i) {
            for (const TChargeStamp& s : MoveCharges(list, 0.0, uC, rnd)) {
                if (s.Kind != TChargeKind::Electron) continue;
                sawElectron = true;
                // The stamps being read are already computed, so the lower voltage takes effect
                // from the next tick.
                if (uC == 1.0 && s.Y < switchBelowY) uC = 0.0;
                if (switchBelowY > 0.55) continue;  // still below the base: it may yet turn
                EXPECT_EQ(s.X, ev.ElectronX);
                EXPECT_LT(s.Y, lastY);
                lastY = s.Y;
            }
        }
        // Without any electron stamp the checks in the loop would not have run, and the test would
        // pass without testing anything.
        EXPECT_TRUE(sawElectron);
        EXPECT_TRUE(list.empty());
    }
    // Still below the base when the voltage drops: the event turns into a recombination.
    TElObList list{ev};
    // Five ticks bring the clock to about 0.3. The path is at most 0.6 long, so the electron has
    // risen by less than 0.2 from 0.9 and is well short of the base edge at 0.55.
    for (int i = 0; i < 5; ++i) MoveCharges(list, 0.0, 1.0, rnd);
    ASSERT_FALSE(list[0].Recombines);
    MoveCharges(list, 0.0, 0.0, rnd);
    EXPECT_TRUE(list[0].Recombines);
}

}  // namespace
}  // namespace trelvano
