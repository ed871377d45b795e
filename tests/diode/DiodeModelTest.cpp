// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "DiodeModel.h"
#include "Random.h"

namespace trelvano {
namespace {

TEST(DiodeQuantities, VoltageFractionIsZeroWhileTheSwitchIsOpen) {
    EXPECT_DOUBLE_EQ(VoltageFraction(true, 10, 10), 1.0);
    EXPECT_DOUBLE_EQ(VoltageFraction(true, -3, 10), -0.3);
    for (int p : {-10, -1, 0, 7, 10}) EXPECT_EQ(VoltageFraction(false, p, 10), 0.0) << p;
    EXPECT_DOUBLE_EQ(TemperatureFraction(5, 20), 0.25);
    EXPECT_DOUBLE_EQ(SpeedFraction(6, 20), 0.3);
    EXPECT_EQ(SpeedFraction(0, 20), 0.0);
}

TEST(DiodeQuantities, CurrentDriveBranches) {
    struct Case {
        int position;  // voltage slider, switch closed
        double t;
        double drive;
    };
    const Case cases[] = {
        {10, 0.0, 1.0},    {10, 1.0, 1.0},    {3, 0.5, 0.3},  // forward: the voltage alone
        {0, 1.0, 0.0},                                        // no voltage, no drive
        {-1, 0.25, -0.05}, {-8, 0.25, -0.05},                 // reverse down to -0.8: heat alone
        {-8, 0.0, 0.0},    {-5, 0.0, 0.0},                    // ... and nothing at 0 K
        {-9, 0.0, -0.5},   {-9, 1.0, -0.5},                   // breakdown: steep, heat no longer counts
        {-10, 0.0, -1.0},  {-10, 0.7, -1.0},
    };
    for (const Case& c : cases) {
        const double u = VoltageFraction(true, c.position, 10);
        EXPECT_NEAR(CurrentDrive(u, c.t), c.drive, 1e-12) << "position " << c.position << " T " << c.t;
    }
    // The slider's -0.8 is exactly the boundary and takes the temperature branch.
    EXPECT_EQ(VoltageFraction(true, -8, 10), -0.8);
}

TEST(DiodeQuantities, ZoneWidthAndItsFloor) {
    EXPECT_DOUBLE_EQ(ZoneWidth(0, 0), 0.25);
    EXPECT_NEAR(ZoneWidth(0, 0.25), 0.225, 1e-12);
    EXPECT_NEAR(ZoneWidth(-1, 0), 0.45, 1e-12);
    EXPECT_NEAR(ZoneWidth(1, 0.3), 0.02, 1e-12);
    for (double t : {0.35, 0.5, 1.0}) EXPECT_EQ(ZoneWidth(1, t), 0.02) << t;
    EXPECT_EQ(ZoneWidth(0.9, 1.0), 0.02);
    EXPECT_NEAR(ZoneWidth(0.9, 0.2), 0.05, 1e-12);
}

TEST(DiodeAssembly, TickCountsOfTheTwoStages) {
    double phase = 0;
    int ticks = 0;
    while (phase < 1) {
        phase = NextPhase(phase, true);
        ++ticks;
    }
    EXPECT_EQ(ticks, 67);
    EXPECT_NEAR(phase, 1.005, 1e-9);
    int hiddenAt = 0;
    while (phase < kPhaseFormed) {
        phase = NextPhase(phase, true);
        ++ticks;
        if (!hiddenAt && phase > kPhaseHideStart) hiddenAt = ticks;
    }
    EXPECT_EQ(ticks, 92);
    EXPECT_EQ(hiddenAt, 92);  // the button goes in the tick that completes the junction
    EXPECT_NEAR(phase, 2.005, 1e-9);
}

TEST(DiodeAssembly, ReleasedButtonPausesThePhase) {
    for (double phase : {0.0, 0.5, 1.0, 1.7}) EXPECT_EQ(NextPhase(phase, false), phase);
    EXPECT_DOUBLE_EQ(NextPhase(0.985, true), 1.0);
    EXPECT_DOUBLE_EQ(NextPhase(1.0, true), 1.04);  // exactly 1 already forms the zone
}

TEST(DiodePairs, NoDriveNoSpeedNoPairs) {
    TRandom random(7);
    TPairList pairs;
    for (int i = 0; i < 200; ++i) {
        CreatePairs(pairs, 0.0, 0.5, 0.3, random);   // switch open or voltage 0
        CreatePairs(pairs, -0.5, 0.0, 0.3, random);  // reverse at 0 K
        CreatePairs(pairs, 1.0, 0.25, 0.0, random);  // speed slider at 0
    }
    EXPECT_TRUE(pairs.empty());
}

TEST(DiodePairs, CreationPlacesPairsInsideTheZone) {
    TRandom random(11);
    TPairList forward, reverse;
    for (int i = 0; i < 300; ++i) {
        CreatePairs(forward, 0.6, 0.25, 0.3, random);
        CreatePairs(reverse, -1.0, 0.25, 0.3, random);
    }
    ASSERT_GT(forward.size(), 200u);
    ASSERT_GT(reverse.size(), 200u);
    const double zf = ZoneWidth(0.6, 0.25), zr = ZoneWidth(-1.0, 0.25);
    for (const TPair& p : forward) {
        EXPECT_LE(std::abs(p.Center), zf);
        EXPECT_GE(p.Level, 0.0);
        EXPECT_LT(p.Level, 1.0);
        // Forward pairs start with each carrier at or beyond its edge (up to rounding).
        EXPECT_EQ(p.Spread, std::abs(p.Center) + 1);
        EXPECT_GE(p.Center + p.Spread, 1.0 - 1e-12);
        EXPECT_LE(p.Center - p.Spread, -1.0 + 1e-12);
    }
    for (const TPair& p : reverse) {
        EXPECT_LE(std::abs(p.Center), zr);
        EXPECT_EQ(p.Spread, 0.0);
    }
}

// A random source that hands out a fixed list of numbers.
class TScripted : public IRandom {
public:
    explicit TScripted(std::deque<double> values) : values_(std::move(values)) {}
    std::int32_t RandInt(std::int32_t) override { return 0; }
    double RandReal() override {
        const double v = values_.front();
        values_.pop_front();
        return v;
    }
    std::size_t Left() const { return values_.size(); }

private:
    std::deque<double> values_;
};

TEST(DiodePairs, OneNumberPerTickAndTwoPerPair) {
    // U = 1, S = 0.3: 3 pairs expected; r = 0.5 makes 3.5, truncated to 3.
    TScripted random({0.5, 0.0, 0.1, 0.5, 0.2, 0.999, 0.3, 42.0});
    TPairList pairs;
    CreatePairs(pairs, 1.0, 0.0, 0.3, random);
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(random.Left(), 1u);
    const double z = ZoneWidth(1.0, 0.0);
    EXPECT_DOUBLE_EQ(pairs[0].Center, z);       // r1 = 0: the right edge of the zone
    EXPECT_DOUBLE_EQ(pairs[0].Level, 0.1);
    EXPECT_DOUBLE_EQ(pairs[1].Center, 0.0);     // r1 = 0.5: the junction
    EXPECT_NEAR(pairs[2].Center, -0.998 * z, 1e-15);
    EXPECT_DOUBLE_EQ(pairs[2].Level, 0.3);
}

TEST(DiodePairs, MoveTogetherForwardApartReverse) {
    TPairList pairs{{0.1, 0.5, 1.1}, {-0.2, 0.5, 0.0}};
    MovePairs(pairs, 1.0, 0.3);  // each carrier moves 0.045 half-widths per tick
    EXPECT_NEAR(pairs[0].Spread, 1.055, 1e-12);
    EXPECT_NEAR(pairs[1].Spread, -0.045, 1e-12);  // a reverse pair turns round
    MovePairs(pairs, -0.5, 0.3);
    EXPECT_NEAR(pairs[0].Spread, 1.085, 1e-12);
    MovePairs(pairs, 0.0, 0.3);
    MovePairs(pairs, 1.0, 0.0);
    EXPECT_NEAR(pairs[0].Spread, 1.085, 1e-12);
}

TEST(DiodePairs, RemovalOnlyStrictlyPastEitherBound) {
    TPairList pairs{
        {0.25, 0.1, 0.0},             // carriers exactly met: stays
        {-0.25, 0.2, 1.25},           // both exactly at the edges: stays
        {0.25, 0.3, -1e-12},          // met: goes
        {-0.25, 0.4, 1.25 + 1e-12},   // past the edges: goes
        {0.1, 0.5, 0.5},              // in between: stays
    };
    RemovePairs(pairs);
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].Level, 0.1);
    EXPECT_EQ(pairs[1].Level, 0.2);
    EXPECT_EQ(pairs[2].Level, 0.5);  // order kept: it decides which carrier is on top
}

// Runs the three steps like the timer and returns the mean number of pairs.
double SteadyPairs(double u, double s, int ticks) {
    TRandom random(2024);
    TPairList pairs;
    double sum = 0;
    int counted = 0;
    for (int i = 0; i < ticks; ++i) {
        CreatePairs(pairs, u, 0.25, s, random);
        MovePairs(pairs, CurrentDrive(u, 0.25), s);
        RemovePairs(pairs);
        if (i >= ticks / 2) {
            sum += static_cast<double>(pairs.size());
            ++counted;
        }
    }
    return sum / counted;
}

TEST(DiodePairs, SteadyStateStaysSmallAndHardlyDependsOnSpeed) {
    for (double u : {1.0, -1.0}) {
        const double slow = SteadyPairs(u, 0.3, 4000), fast = SteadyPairs(u, 1.0, 4000);
        EXPECT_LT(slow, 100) << u;
        EXPECT_LT(fast, 100) << u;
        EXPECT_GT(slow, 30) << u;
        EXPECT_NEAR(slow / fast, 1.0, 0.15) << u;
    }
}

}  // namespace
}  // namespace trelvano
