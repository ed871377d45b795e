// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "Simulation.h"

namespace trelvano {
namespace {

// Hands out scripted numbers, then fixed ones: RandReal 0.5 is a zero thermal kick.
class TScriptedRandom : public IRandom {
public:
    std::deque<std::int32_t> Ints;
    std::deque<double> Reals;
    double DefaultReal = 0.5;
    int IntsDrawn = 0;
    // Draws beyond the script return 0 but still count in IntsDrawn, so a test can tell exactly
    // how many numbers a tick asked for.
    std::int32_t RandInt(std::int32_t n) override {
        ++IntsDrawn;
        if (Ints.empty()) return 0;
        const std::int32_t v = Ints.front();
        Ints.pop_front();
        // A scripted value outside the requested range means the script has got out of step with
        // the order in which the simulation draws.
        EXPECT_LT(v, n);
        return v;
    }
    double RandReal() override {
        if (Reals.empty()) return DefaultReal;
        const double v = Reals.front();
        Reals.pop_front();
        return v;
    }
};

// Fields not set here keep the defaults of TSimControls. The wrap tests that don't touch
// SwitchClosed rely on the switch being closed by default.
TSimControls Controls(TVisibleRange range, std::int32_t t = 0) {
    TSimControls c;
    c.Range = range;
    c.Temperature = t;
    return c;
}

// One window's model without the window.
struct Crystal {
    TGitter Gitter;
    TElektronen Elektronen;
    TManualClock Clock;
    // Clock has to stay declared above this member: members are constructed in declaration order,
    // and the effects take their start times from it.
    TFadings Fadings{Clock};
    // Cells the model asked to have redrawn, in call order. Tests use it to check both that a
    // redraw was requested and that none was.
    std::vector<std::pair<std::int32_t, std::int32_t>> Redrawn;
    // Columns and rows 0 to 10. The carrier and reach formulas use the differences, so this counts
    // as 10 x 10 cells although 11 x 11 atoms lie in it.
    TSimControls Ctl = Controls({0, 10, 0, 10});

    // Built anew for each call, so changes a test makes to Ctl take effect on the next one. The
    // callback captures this, so the Crystal must stay where it is while a world made from it is
    // in use.
    TSimWorld World() {
        return {&Gitter, &Elektronen, &Fadings, [this](std::int32_t x, std::int32_t y) { Redrawn.emplace_back(x, y); },
                Ctl};
    }
    // Touching an atom outside the present bounds widens the lattice, which some tests do on
    // purpose without using the result.
    TAtom& Atom(std::int32_t x, std::int32_t y) { return Gitter.GetAtom(x, y); }
    // Ends every running effect, as the frames would once they have run.
    void EndAllFadings() {
        // Goes from the last effect to the first, so that one leaving the list can't shift those
        // still to be ended. The empty callback keeps these redraws out of Redrawn, which then
        // holds just what the tested call requested.
        for (int i = Fadings.Count() - 1; i >= 0; --i) EndFading(Fadings, i, Elektronen, [](std::int32_t, std::int32_t) {});
    }
    TTickResult Tick(TSimulation& sim, IRandom& random) {
        TNoPause pause;
        return Tick(sim, random, pause);
    }
    TTickResult Tick(TSimulation& sim, IRandom& random, IMessagePause& pause) {
        return sim.ElektronTick(World(), TSimServices{random, pause, nullptr, nullptr});
    }
};

// Compares doubles more strictly than ==, which takes 0.0 and -0.0 for equal.
std::uint64_t Bits(double d) { return std::bit_cast<std::uint64_t>(d); }

// ---------------------------------------------------------------- bond breaking

TEST(BindungAufbrechen, OpensTheBondAndSendsTheElectronOnItsWay) {
    struct Case {
        std::int32_t richtung;
        std::int8_t dotierung;
        // The landing point is the place the electron leaves plus the flight. For direction 0 that
        // is (0, -0.35) + (0.2, -1.8) = (0.2, -2.15), for direction 4 (0.28, -0.28) + (1, -1) =
        // (1.28, -1.28). Y grows downwards.
        TRealPoint flight, landing;  // landing relative to the atom centre
    };
    const Case cases[] = {
        {0, 0, {0.2, -1.8}, {0.2, -2.15}}, {1, 0, {1.8, -0.2}, {2.15, -0.2}}, {2, -1, {-0.2, 1.8}, {-0.2, 2.15}},
        {3, 0, {-1.8, 0.2}, {-2.15, 0.2}}, {4, 1, {1, -1}, {1.28, -1.28}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.richtung);
        Crystal k;
        TAtom& a = k.Atom(2, 3);
        a.Dotierung = c.dotierung;
        BindungAufbrechen(k.World(), 2, 3, c.richtung);
        // Fehlstelle holds the number of the place that lost its electron, the same 0 to 4 as the
        // direction; -1 means that nothing is missing.
        EXPECT_EQ(a.Fehlstelle, c.richtung);
        EXPECT_TRUE(a.Busy);
        ASSERT_EQ(k.Fadings.Count(), 2);
        EXPECT_EQ(k.Fadings.Items(0).Kind, fkBreakElectron);
        // Compared exactly because the flight is stored as given. The landing positions further
        // down are sums and need a tolerance.
        EXPECT_EQ(k.Fadings.Items(0).Vel.X, c.flight.X);
        EXPECT_EQ(k.Fadings.Items(0).Vel.Y, c.flight.Y);
        EXPECT_EQ(k.Fadings.Items(1).Kind, fkBreakAtom);
        // One break makes two effects, but just one of them carries an electron that will join the
        // free ones. Pending counts that one, so that the carrier quota can include it.
        EXPECT_EQ(k.Fadings.Pending(), 1);
        EXPECT_EQ(k.Redrawn, (decltype(k.Redrawn){{2, 3}}));
        // The electron joins Elektronen and the atom stops being busy when the effects end, not
        // when the bond breaks.
        k.EndAllFadings();
        ASSERT_EQ(k.Elektronen.Count(), 1);
        EXPECT_NEAR(k.Elektronen.Items(0).Pos.X, 2 + c.landing.X, 1e-12);
        EXPECT_NEAR(k.Elektronen.Items(0).Pos.Y, 3 + c.landing.Y, 1e-12);
        EXPECT_FALSE(a.Busy);
    }
}

TEST(BindungAufbrechen, AnAtomAlreadyMissingAnElectronIsLeftAlone) {
    // Covers a missing bond electron at either end of the range 0 to 3 and the missing fifth
    // electron, 4. The requested direction 2 differs from all three, so an overwrite would show.
    for (const std::int32_t missing : {0, 3, 4}) {
        Crystal k;
        k.Atom(1, 1).Fehlstelle = missing;
        BindungAufbrechen(k.World(), 1, 1, 2);
        EXPECT_EQ(k.Atom(1, 1).Fehlstelle, missing);
        EXPECT_FALSE(k.Atom(1, 1).Busy);
        EXPECT_EQ(k.Fadings.Count(), 0);
        EXPECT_TRUE(k.Redrawn.empty());
    }
}

// The real sequence: an electron falls into a hole, and while the capture still
// plays, the same atom's bond is broken (by heat or the mouse). The atom must
// keep its electrons until the capture has ended; afterwards a break works again.
TEST(BindungAufbrechen, WaitsUntilACaptureOfTheSameAtomHasEnded) {
    Crystal k;
    TAtom& a = k.Atom(5, 5);
    a.Fehlstelle = 0;
    k.Elektronen.Add({5, 4.65}, ZeroPoint);  // on the top-bond hole
    // Asserted because the rest of the test means nothing unless the capture is running and the
    // atom is busy.
    ASSERT_TRUE(ElektronEinfangen(k.World(), 0));
    ASSERT_TRUE(a.Busy);
    const int effects = k.Fadings.Count();
    for (const std::int32_t richtung : {0, 2, 4}) {
        BindungAufbrechen(k.World(), 5, 5, richtung);
        // The capture has already set Fehlstelle back to -1, so by that field alone the atom looks
        // intact. Busy is what has to hold the break off.
        EXPECT_EQ(a.Fehlstelle, -1) << "direction " << richtung;
        EXPECT_EQ(k.Fadings.Count(), effects) << "no second effect on a busy atom";
        EXPECT_TRUE(k.Redrawn.empty());
    }
    k.EndAllFadings();
    EXPECT_FALSE(a.Busy);
    // Taken after the effects were ended, so the last check measures the new break and not what
    // the capture had added.
    const int ended = k.Fadings.Count();
    BindungAufbrechen(k.World(), 5, 5, 2);
    EXPECT_EQ(a.Fehlstelle, 2);
    EXPECT_TRUE(a.Busy);
    EXPECT_GT(k.Fadings.Count(), ended);
}

TEST(BindungAufbrechen, RefusesADirectionOutsideZeroToFour) {
    for (const std::int32_t richtung : {-1, 5}) {
        Crystal k;
        // The direction has to be checked before the atom is touched: after the throw the atom is
        // still intact and no effect has started.
        EXPECT_THROW(BindungAufbrechen(k.World(), 0, 0, richtung), ERangeError);
        EXPECT_EQ(k.Atom(0, 0).Fehlstelle, -1);
        EXPECT_EQ(k.Fadings.Count(), 0);
    }
}

// ---------------------------------------------------------------- capture

TEST(ElektronEinfangen, CapturesWithinReachOfASuitableHoleOnly) {
    struct Case {
        const char* what;
        std::int8_t dotierung, fehlstelle;
        bool busy;
        TRealPoint electron;
        bool captured;
    };
    // The hole of the first two cases lies at (5, 4.65), 0.35 above the atom's centre, so
    // distances count from there and not from (5, 5). Place 4 lies at (5.28, 4.72). On a donor
    // even an electron right on the hole is refused, whichever place is empty.
    const Case cases[] = {
        {"0.5 above a top-bond hole (Dist2 0.25)", 0, 0, false, {5, 4.15}, true},
        {"0.6 above it (Dist2 0.36)", 0, 0, false, {5, 4.05}, false},
        {"on the hole of a busy atom", 0, 0, true, {5, 4.65}, false},
        {"on a donor ion's empty place", 1, 4, false, {5.28, 4.72}, false},
        {"on a hole of a donor", 1, 1, false, {5.35, 5}, false},
        {"on an acceptor's open bond", -1, 1, false, {5.4, 5}, true},
        {"on an undoped atom that kept place 4", 0, 4, false, {5.28, 4.72}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Crystal k;
        TAtom& a = k.Atom(5, 5);
        a.Dotierung = c.dotierung;
        a.Fehlstelle = c.fehlstelle;
        a.Busy = c.busy;
        // Read before the call, because a capture resets Fehlstelle and with it the place this
        // function works from.
        const TRealPoint hole = FehlstellenPos(a);
        // The electron under test stands between two others far from the hole. This shows that the
        // index passed in is the one removed and that the one behind it closes the gap.
        k.Elektronen.Add({1, 1}, ZeroPoint);
        k.Elektronen.Add(c.electron, ZeroPoint);
        k.Elektronen.Add({9, 9}, ZeroPoint);
        EXPECT_EQ(ElektronEinfangen(k.World(), 1), c.captured);
        if (c.captured) {
            EXPECT_EQ(a.Fehlstelle, -1);
            EXPECT_TRUE(a.Busy);
            ASSERT_EQ(k.Elektronen.Count(), 2);
            EXPECT_EQ(k.Elektronen.Items(1).Pos.X, 9);  // the one behind moved down
            ASSERT_EQ(k.Fadings.Count(), 2);
            EXPECT_EQ(k.Fadings.Items(0).Kind, fkCaptureElectron);
            EXPECT_TRUE(SamePoint(k.Fadings.Items(0).Pos, hole));
            EXPECT_EQ(k.Fadings.Items(1).Kind, fkCaptureAtom);
            EXPECT_TRUE(SamePoint(k.Fadings.Items(1).Pos, MakeRealPoint(5, 5)));
        } else {
            EXPECT_EQ(a.Fehlstelle, c.fehlstelle);
            EXPECT_EQ(a.Busy, c.busy);
            EXPECT_EQ(k.Elektronen.Count(), 3);
            EXPECT_EQ(k.Fadings.Count(), 0);
        }
        EXPECT_TRUE(k.Redrawn.empty());  // the background changes when the effect ends
    }
}

TEST(ElektronEinfangen, TheFirstHoleInColumnOrderWins) {
    Crystal k;
    k.Atom(0, 0).Fehlstelle = 1;  // hole at (0.35, 0)
    k.Atom(1, 0).Fehlstelle = 3;  // hole at (0.65, 0)
    // Both holes are 0.15 away, so distance can't decide; column 0 is searched before column 1.
    k.Elektronen.Add({0.5, 0}, ZeroPoint);
    EXPECT_TRUE(ElektronEinfangen(k.World(), 0));
    EXPECT_EQ(k.Atom(0, 0).Fehlstelle, -1);
    EXPECT_EQ(k.Atom(1, 0).Fehlstelle, 3);
}

// ---------------------------------------------------------------- outside the view

TEST(AussenRekombinieren, AnElectronOutsideFillsAHoleOutsideOrStays) {
    Crystal k;
    // Touching these two corners stretches the lattice to -4 .. 14, so that there are atoms
    // outside the view to search.
    k.Atom(-4, -4);
    k.Atom(14, 14);  // the lattice reaches beyond the view 0..10
    k.Atom(3, 3).Fehlstelle = 0;   // visible: never used
    k.Atom(-2, 7).Fehlstelle = 2;  // off screen
    k.Elektronen.Add({-3, 5}, ZeroPoint);     // outside, left
    k.Elektronen.Add({5, 5}, ZeroPoint);      // inside
    // The view ends half a cell beyond its last row, at 10.5, so 10.6 is just outside.
    k.Elektronen.Add({5, 10.6}, ZeroPoint);   // outside, below
    AussenRekombinieren(k.World());
    // The last electron outside comes first and takes the only hole outside.
    EXPECT_EQ(k.Atom(-2, 7).Fehlstelle, -1);
    EXPECT_EQ(k.Atom(3, 3).Fehlstelle, 0);
    ASSERT_EQ(k.Elektronen.Count(), 2);
    EXPECT_EQ(k.Elektronen.Items(0).Pos.X, -3);
    EXPECT_EQ(k.Elektronen.Items(1).Pos.X, 5);
    // Nothing of this is visible, so the electron is dropped and the hole filled at once, without
    // an effect or a redraw.
    EXPECT_EQ(k.Fadings.Count(), 0);
    EXPECT_TRUE(k.Redrawn.empty());
}

TEST(AussenRekombinieren, TheScanFindsHolesAboveAndBelowTheViewInAVisibleColumn) {
    for (const std::int32_t y : {-3, 12}) {
        Crystal k;
        // Both rows are touched in either round, so the lattice reaches equally far above and
        // below and just the hole moves. A scan that skipped visible columns as a whole would miss
        // it in column 5.
        k.Atom(5, -3);
        k.Atom(5, 12);
        k.Atom(5, y).Fehlstelle = 0;
        k.Elektronen.Add({11, 4}, ZeroPoint);
        AussenRekombinieren(k.World());
        EXPECT_EQ(k.Atom(5, y).Fehlstelle, -1) << y;
        EXPECT_EQ(k.Elektronen.Count(), 0) << y;
    }
}

TEST(AussenRekombinieren, ElectronsOnTheEdgeCountAsInside) {
    Crystal k;
    k.Atom(-3, -3).Fehlstelle = 1;
    // One electron on each edge. Cells are centred on whole numbers, so the view spans -0.5 to
    // 10.5 both ways, and the limits themselves belong to it.
    for (const TRealPoint p : {TRealPoint{-0.5, 3}, {10.5, 3}, {4, -0.5}, {4, 10.5}}) k.Elektronen.Add(p, ZeroPoint);
    AussenRekombinieren(k.World());
    EXPECT_EQ(k.Elektronen.Count(), 4);
    EXPECT_EQ(k.Atom(-3, -3).Fehlstelle, 1);
}

TEST(ElectronTick, AnElectronLeftOutsideWithoutAHoleIsBroughtToTheEdge) {
    Crystal k;
    // With the switch open the ends reflect. Closed, an electron beyond the left end would come
    // back in on the right.
    k.Ctl.SwitchClosed = false;
    k.Elektronen.Add({-6, 4.2}, ZeroPoint);
    TScriptedRandom random;
    TSimulation sim;
    k.Tick(sim, random);
    ASSERT_EQ(k.Elektronen.Count(), 1);
    // Clamped onto the left end, it bounces with its (zero) velocity.
    EXPECT_EQ(k.Elektronen.Items(0).Pos.X, -0.5);
    EXPECT_EQ(k.Elektronen.Items(0).Pos.Y, 4.2);
}

// ---------------------------------------------------------------- generation

TEST(ElectronTick, NoBondBreaksAtTemperatureZeroButElectronsStillMoveAndFall) {
    Crystal k;
    k.Atom(5, 5).Fehlstelle = 0;
    k.Elektronen.Add({5, 4.5}, ZeroPoint);  // within reach of the hole
    k.Elektronen.Add({2, 2}, ZeroPoint);
    TRandom random(7);
    TSimulation sim;
    for (int i = 0; i < 40; ++i) {
        // The temperature stays at its default of 0 here, so the quota of carriers is 0 and no
        // tick may break a bond, while the kicks from the real generator keep the electrons
        // moving.
        k.Tick(sim, random);
        k.Clock.Advance(10000);
        // Ends the capture effect as well, so the atom is no longer busy and could be broken again
        // if a tick wrongly tried to.
        k.EndAllFadings();
    }
    EXPECT_EQ(k.Atom(5, 5).Fehlstelle, -1);
    // Two electrons and one hole at the start leave one electron: the capture used up exactly one
    // of each.
    ASSERT_EQ(k.Elektronen.Count(), 1);
    EXPECT_FALSE(SamePoint(k.Elektronen.Items(0).Pos, MakeRealPoint(2, 2)));
    for (std::int32_t x = 0; x <= 10; ++x)
        for (std::int32_t y = 0; y <= 10; ++y) EXPECT_EQ(k.Atom(x, y).Fehlstelle, -1);
}

// The quota is cells times temperature over 100, here 10 * 10 * 3 / 100 = 3. Free electrons and
// those still flying out both count towards it, otherwise each tick would break more bonds while
// earlier electrons are on their way.
TEST(ElectronTick, BreaksBondsOnlyUpToTheCarriersTheTemperatureAsksFor) {
    // 10 x 10 cells at temperature 3 ask for 3 carriers.
    struct Case {
        const char* what;
        int free, flying;
        bool targetHasHole;
        int newBreaks;
    };
    const Case cases[] = {
        {"two free and one flying out", 2, 1, false, 0},
        {"three free", 3, 0, false, 0},
        {"one free and one flying out", 1, 1, false, 1},
        {"two free, the attempt hits a hole", 2, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Crystal k;
        k.Ctl.Temperature = 3;
        for (int i = 0; i < c.free; ++i) k.Elektronen.Add({1.0 + i, 9}, ZeroPoint);
        // Real breaks supply the flying electrons. Their atoms in column 8 are far from the free
        // electrons in row 9, so no capture disturbs the count.
        for (int i = 0; i < c.flying; ++i) BindungAufbrechen(k.World(), 8, 1 + 2 * i, 0);
        if (c.targetHasHole) k.Atom(4, 5).Fehlstelle = 2;
        // Counted after the setup, since the breaks above have already added two effects each.
        const int before = k.Fadings.Count();
        TScriptedRandom random;
        // The order of the draws is column, row, direction. Changing it in the simulation would
        // make this script pick another cell.
        random.Ints = {4, 5, 1};  // cell (4, 5), right bond
        TSimulation sim;
        k.Tick(sim, random);
        EXPECT_EQ(k.Fadings.Count() - before, 2 * c.newBreaks);
        if (c.newBreaks == 1) {
            EXPECT_EQ(k.Atom(4, 5).Fehlstelle, 1);
        }
        // A lost attempt draws no direction.
        EXPECT_EQ(random.IntsDrawn, c.newBreaks == 1 ? 3 : (c.targetHasHole ? 2 : 0));
    }
}

TEST(ElectronTick, TheDopingDecidesWhichElectronsCanLeave) {
    // RandInt(Dotierung + 4): an acceptor opens bonds 0..2, a donor also its fifth electron.
    for (const std::int8_t d : {-1, 0, 1}) {
        Crystal k;
        k.Ctl = Controls({0, 2, 0, 1}, 50);  // 2 x 1 cells at 50: one carrier
        k.Atom(1, 1).Dotierung = d;
        TScriptedRandom random;
        // d + 3 is the largest value RandInt(d + 4) can return: 2 for an acceptor, 3 for an
        // undoped atom, 4 for a donor. A narrower range would fail the check in RandInt, and the
        // place opened tells which electron left.
        random.Ints = {1, 1, d + 3};
        TSimulation sim;
        k.Tick(sim, random);
        EXPECT_EQ(k.Atom(1, 1).Fehlstelle, d + 3);
    }
}

TEST(ElectronTick, CarriersRiseToTheTemperatureAndNeverBeyond) {
    Crystal k;
    k.Ctl = Controls({-10, 10, -6, 6}, 20);  // 20 x 12 cells: 48 carriers
    TRandom random(11);
    TSimulation sim;
    int most = 0;
    for (int i = 0; i < 60; ++i) {
        k.Tick(sim, random);
        // Electrons in flight are added because they are missing from Elektronen until their
        // effect ends.
        const int carriers = k.Elektronen.Count() + k.Fadings.Pending();
        EXPECT_LE(carriers, 48);
        most = std::max(most, carriers);
        // Time jumps in every third round, so effects from several ticks are still running
        // together and Pending takes a real part in the sum. The loop below then ends those older
        // than 1500 ms.
        k.Clock.Advance(i % 3 == 0 ? 2000 : 0);
        for (int j = k.Fadings.Count() - 1; j >= 0; --j)
            if (k.Clock.NowMs() - k.Fadings.Items(j).StartTime > 1500)
                EndFading(k.Fadings, j, k.Elektronen, [](std::int32_t, std::int32_t) {});
    }
    // Without a lower bound, a simulation that broke hardly any bonds would pass the check against
    // 48.
    EXPECT_GE(most, 44);
}

// ---------------------------------------------------------------- motion

TEST(ElectronTick, DriftWrapAndBounce) {
    // Drift moves X by U * G * 0.01 to the left, here 5 * 6 * 0.01 = 0.3, and the velocity adds G
    // * Vel * 0.0125. An electron that bounces is put on the edge and then 0.4 back inside: from
    // 0.2 a step of -1 gives -0.8, and the result is -0.5 + 0.4 = -0.1, not the mirrored -0.2.
    struct Case {
        const char* what;
        TRealPoint pos, vel;
        bool closed;
        std::int32_t u, g;
        TRealPoint wantPos, wantVel;
        // Counts passages through the closed circuit with their sign. It stays 0 for bounces, and
        // a wrap without any voltage counts too.
        std::int64_t wantCarried = 0;  // through the ammeter, + for out on the left
    };
    // Zero kicks (RandReal 0.5) and no charges: only the velocity and the drift move.
    const Case cases[] = {
        {"closed, U 5: drifts left", {5.3, 5.2}, {0, 0}, true, 5, 6, {5.3 - 30 * 0.01, 5.2}, {0, 0}},
        {"open, U 10: no drift", {5.3, 5.2}, {0, 0}, false, 10, 6, {5.3, 5.2}, {0, 0}},
        {"velocity step", {5, 5}, {2, -1}, false, 0, 10, {5 + 10 * 2 * 0.0125, 5 - 10 * 0.0125}, {2, -1}},
        {"velocity cut to 4", {5, 5}, {0, 10}, false, 0, 20, {5, 6}, {0, 4}},
        {"closed: out on the left, in on the right", {0.5, 3}, {0, 0}, true, 10, 20, {10.5, 3}, {0, 0}, 1},
        {"closed: out on the right, in on the left", {9.5, 3}, {0, 0}, true, -10, 20, {-0.5, 3}, {0, 0}, -1},
        {"closed, no voltage: wanders out on the right", {10.4, 3}, {4, 0}, true, 0, 20, {-0.5, 3}, {4, 0}, -1},
        {"open: bounces off the left end", {0.2, 3}, {-4, 0}, false, 10, 20, {-0.5 + 0.4, 3}, {4, 0}},
        {"closed: bounces off the top", {4, 0.2}, {0, -4}, true, 0, 20, {4, -0.5 + 0.4}, {0, 4}},
        {"closed: bounces off the bottom", {4, 10.2}, {0, 4}, true, 0, 20, {4, 10.5 - 0.4}, {0, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Crystal k;
        k.Ctl.SwitchClosed = c.closed;
        k.Ctl.Voltage = c.u;
        k.Ctl.Speed = c.g;
        k.Elektronen.Add(c.pos, c.vel);
        TScriptedRandom random;
        TSimulation sim;
        k.Tick(sim, random);
        ASSERT_EQ(k.Elektronen.Count(), 1);
        const TElektron& e = k.Elektronen.Items(0);
        EXPECT_NEAR(e.Pos.X, c.wantPos.X, 1e-12);
        EXPECT_NEAR(e.Pos.Y, c.wantPos.Y, 1e-12);
        EXPECT_NEAR(e.Vel.X, c.wantVel.X, 1e-12);
        EXPECT_NEAR(e.Vel.Y, c.wantVel.Y, 1e-12);
        EXPECT_EQ(k.Elektronen.CarriedRound, c.wantCarried);
    }
}

TEST(ElectronTick, TheKickTakesXFromTheFirstNumberAndYFromTheSecond) {
    Crystal k;
    k.Ctl.SwitchClosed = false;
    k.Ctl.Speed = 10;
    k.Elektronen.Add({5, 5}, {0.25, 0});
    TScriptedRandom random;
    // A kick is the number minus 0.5, so 0.9 gives +0.4 and 0.2 gives -0.3. The position uses the
    // velocity after the kick: 5 + 10 * 0.65 * 0.0125 = 5.08125.
    random.Reals = {0.9, 0.2};
    TSimulation sim;
    k.Tick(sim, random);
    const TElektron& e = k.Elektronen.Items(0);
    EXPECT_NEAR(e.Vel.X, 0.25 + 0.4, 1e-12);
    EXPECT_NEAR(e.Vel.Y, -0.3, 1e-12);
    EXPECT_NEAR(e.Pos.X, 5 + 10 * 0.65 * 0.0125, 1e-12);
    EXPECT_NEAR(e.Pos.Y, 5 - 10 * 0.3 * 0.0125, 1e-12);
}

TEST(ElectronTick, AWrappedElectronAppearsExactlyAtTheOtherEnd) {
    Crystal k;
    k.Ctl.Voltage = 5;
    k.Ctl.Speed = 6;
    k.Elektronen.Add({-0.4, 3}, ZeroPoint);  // one drift step of 0.3 takes it past -0.5
    TScriptedRandom random;
    TSimulation sim;
    k.Tick(sim, random);
    // Bit equality holds only if the edge is assigned. Adding the width to -0.7 would carry the
    // overshoot of 0.2 along and give 10.3.
    EXPECT_EQ(Bits(k.Elektronen.Items(0).Pos.X), Bits(10.5));
}

TEST(ElectronTick, ChargesPullAndElectronsPush) {
    struct Case {
        const char* what;
        std::int8_t dotierung, fehlstelle;  // of the atom at (5, 5)
        TRealPoint electron;
        int signX, signY;  // of the velocity afterwards
    };
    // Each electron stands in line with the charge, so one component should stay zero. The hole
    // acts from (5, 4.65), the donor ion from (5.28, 4.72), which is why that electron is at Y
    // 4.72, and the acceptor ion from the atom's centre.
    const Case cases[] = {
        {"a hole pulls", 0, 0, {5, 6.6}, 0, -1},
        {"a donor ion pulls", 1, 4, {6.5, 4.72}, -1, 0},
        {"an acceptor ion pushes", -1, -1, {5, 6.5}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Crystal k;
        // The lowest speed keeps the electron almost in place over the three ticks, out of reach
        // of a capture.
        k.Ctl.Speed = 1;
        TAtom& a = k.Atom(5, 5);
        a.Dotierung = c.dotierung;
        a.Fehlstelle = c.fehlstelle;
        k.Elektronen.Add(c.electron, ZeroPoint);
        TScriptedRandom random;
        TSimulation sim;
        for (int i = 0; i < 3; ++i) k.Tick(sim, random);
        ASSERT_EQ(k.Elektronen.Count(), 1);  // a donor ion never captures
        const TRealPoint v = k.Elektronen.Items(0).Vel;
        // Reduces the velocity to its sign and treats anything up to 1e-9 as rounding noise.
        EXPECT_EQ(v.X > 1e-9 ? 1 : v.X < -1e-9 ? -1 : 0, c.signX);
        EXPECT_EQ(v.Y > 1e-9 ? 1 : v.Y < -1e-9 ? -1 : 0, c.signY);
    }
    Crystal k;
    k.Elektronen.Add({5, 5}, ZeroPoint);
    k.Elektronen.Add({5.5, 5}, ZeroPoint);
    TScriptedRandom random;
    TSimulation sim;
    k.Tick(sim, random);
    EXPECT_LT(k.Elektronen.Items(0).Vel.X, 0);
    EXPECT_GT(k.Elektronen.Items(1).Vel.X, 0);
    // At distance 0.5 the pull would be 1 / 0.25 = 4. It is cut to 1.5, and a third of it goes
    // into the velocity.
    EXPECT_NEAR(k.Elektronen.Items(0).Vel.X, -0.5, 1e-12);  // pull cut to 1.5, a third of it
}

TEST(Feld, InverseSquarePullOfUnitCharges) {
    struct Case {
        const char* what;
        std::int8_t dotierung, fehlstelle;  // of the atom at (5, 5)
        std::vector<TRealPoint> electrons;
        TRealPoint p;
        TRealPoint want;
    };
    // The vector is the force on an electron, so it points towards holes and donor ions and away
    // from electrons and acceptor ions. In the last case the ion at distance 1 pushes down with 1
    // and the electron at distance 2 pushes up with 0.25, leaving 0.75.
    const Case cases[] = {
        {"an acceptor ion 2 to the right pushes with 1/4", -1, -1, {}, {3, 5}, {-0.25, 0}},
        {"an acceptor ion 4 below p pushes it up with 1/16", -1, -1, {}, {5, 1}, {0, -0.0625}},
        {"a hole on the right bond pulls from 0.35 right of the centre", 0, 1, {}, {5.35, 7}, {0, -0.25}},
        {"a hole on the top bond pulls from 0.35 above the centre", 0, 0, {}, {3, 4.65}, {0.25, 0}},
        {"a donor ion pulls from its fifth electron's place", 1, 4, {}, {5.28, 2.72}, {0, 0.25}},
        {"an electron 2 to the left pushes with 1/4", 0, -1, {{4, 3}}, {6, 3}, {0.25, 0}},
        {"an electron on the box edge counts", 0, -1, {{8, 3}}, {6, 3}, {-0.25, 0}},
        {"an electron just outside the box counts for nothing", 0, -1, {{8.001, 3}}, {6, 3}, {0, 0}},
        {"an electron on p itself counts for nothing", 0, -1, {{6, 3}}, {6, 3}, {0, 0}},
        {"charges add up", -1, -1, {{5, 8}}, {5, 6}, {0, 1.0 - 0.25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Crystal k;
        k.Atom(5, 5).Dotierung = c.dotierung;
        k.Atom(5, 5).Fehlstelle = c.fehlstelle;
        for (const TRealPoint& e : c.electrons) k.Elektronen.Add(e, ZeroPoint);
        // The box is given as left, top, right, bottom, whereas TVisibleRange lists both columns
        // before both rows. Mixing the two orders up compiles without complaint.
        const TRealPoint f = Feld(k.Gitter, k.Elektronen, c.p, 0, 0, 8, 8);
        EXPECT_NEAR(f.X, c.want.X, 1e-12);
        EXPECT_NEAR(f.Y, c.want.Y, 1e-12);
    }
}

TEST(ElectronTick, ThePullReachesAsFarAsTheVisibleCellsAllow) {
    // 20 x 20 visible cells: R = 500 / 400 = 1.25. From X = 10.4 the box ends at
    // column Round(11.65) = 12; a neighbour on the same row inside it pushes.
    struct Case {
        double neighbourX, wantVelX;
    };
    // The box ends on a whole column and not at the exact reach. The neighbour at 12.0 is 1.6 away
    // and still counts although R is 1.25, while the one at 12.05 is left out. The force is a
    // third of the inverse square, as 1 / 1.5² / 3 for the first.
    for (const Case c : {Case{11.9, -1.0 / (1.5 * 1.5) / 3}, Case{12.0, -1.0 / (1.6 * 1.6) / 3}, Case{12.05, 0.0}}) {
        SCOPED_TRACE(c.neighbourX);
        // The grid and the plain sum have to agree on which electrons belong to the box, so both
        // go through the same numbers.
        for (const bool grid : {true, false}) {
            Crystal k;
            k.Ctl = Controls({0, 20, 0, 20});
            k.Elektronen.Add({10.4, 10}, ZeroPoint);
            k.Elektronen.Add({c.neighbourX, 10}, ZeroPoint);
            TScriptedRandom random;
            TSimulation sim;
            sim.UseElectronGrid = grid;
            k.Tick(sim, random);
            EXPECT_NEAR(k.Elektronen.Items(0).Vel.X, c.wantVelX, 1e-12) << grid;
            EXPECT_NEAR(k.Elektronen.Items(0).Vel.Y, 0.0, 1e-12) << grid;
        }
    }
}

// ---------------------------------------------------------------- the grid gives the same bits

// A crowded crystal with every kind of charge, electrons on cell borders, on the
// same spot, outside the view and on the view's edges.
void Populate(Crystal& k, TRandom& r, int electrons) {
    const TVisibleRange& v = k.Ctl.Range;
    for (std::int32_t x = v.ColMin; x <= v.ColMax; ++x)
        for (std::int32_t y = v.RowMin; y <= v.RowMax; ++y) {
            TAtom& a = k.Atom(x, y);
            // Three of the eight values make a charge: a bond hole, a donor that has lost its
            // fifth electron, and an acceptor with its bonds filled. The other atoms stay neutral.
            const int kind = r.RandInt(8);
            if (kind == 0) a.Fehlstelle = r.RandInt(4);
            if (kind == 1) a.Dotierung = 1, a.Fehlstelle = 4;
            if (kind == 2) a.Dotierung = -1;
        }
    for (int i = 0; i < electrons; ++i) {
        // Spreads the electrons from one column left of the view to one column right of it, so
        // some start outside.
        const double x = v.ColMin - 1 + r.RandReal() * (v.ColMax - v.ColMin + 2);
        const double y = v.RowMin - 1 + r.RandReal() * (v.RowMax - v.RowMin + 2);
        switch (i % 7) {
            case 0:
                k.Elektronen.Add({std::round(x), y}, {r.RandReal() - 0.5, r.RandReal() - 0.5});
                break;
            case 1:
                // Halfway between two rows, where rounding decides which cell the electron belongs
                // to.
                k.Elektronen.Add({x, std::round(y) + 0.5}, ZeroPoint);
                break;
            case 2:
                // Repeats the position of an earlier electron. Each pass adds exactly one, so i /
                // 2 is below the count.
                if (k.Elektronen.Count() > 0) k.Elektronen.Add(k.Elektronen.Items(i / 2).Pos, ZeroPoint);
                break;
            case 3:
                k.Elektronen.Add({v.ColMax + 0.5, y}, ZeroPoint);
                break;
            default:
                k.Elektronen.Add({x, y}, {r.RandReal() - 0.5, r.RandReal() - 0.5});
        }
    }
}

TEST(ElectronGrid, GivesBitIdenticalPullsForEveryBox) {
    Crystal k;
    k.Ctl.Range = {-7, 8, -4, 5};
    TRandom r(3);
    Populate(k, r, 400);
    TElectronGrid grid;
    grid.Build(k.Elektronen, k.Ctl.Range);
    const TVisibleRange& v = k.Ctl.Range;
    // The first round checks the grid as Build made it, the second after every electron has been
    // moved through Move.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < k.Elektronen.Count(); ++i) {
            const TRealPoint p = k.Elektronen.Items(i).Pos;
            // From a box that can be a single cell to one that covers the whole view from wherever
            // the electron stands.
            for (const double reach : {0.02, 0.7, 2.9, 20.0}) {
                // Clamped to the view. For an electron outside, the box can come out empty: X =
                // -7.7 with reach 0.02 gives x1 = -7 and x2 = -8, and both sums have to cope with
                // that.
                const std::int32_t x1 = std::max(v.ColMin, chk::Round(p.X - reach));
                const std::int32_t y1 = std::max(v.RowMin, chk::Round(p.Y - reach));
                const std::int32_t x2 = std::min(v.ColMax, chk::Round(p.X + reach));
                const std::int32_t y2 = std::min(v.RowMax, chk::Round(p.Y + reach));
                const TRealPoint want = Feld(k.Gitter, k.Elektronen, p, x1, y1, x2, y2);
                const TRealPoint got = grid.Feld(k.Gitter, p, x1, y1, x2, y2);
                // Floating-point sums depend on the order of the terms. Equal bits therefore mean
                // that the grid adds the same charges in the same order as the plain loop, not
                // just nearly the same total.
                ASSERT_EQ(Bits(got.X), Bits(want.X)) << i << " reach " << reach;
                ASSERT_EQ(Bits(got.Y), Bits(want.Y)) << i << " reach " << reach;
            }
        }
        // Move every electron somewhere else, some out of the view and back in.
        for (int i = 0; i < k.Elektronen.Count(); ++i) {
            TRealPoint& p = k.Elektronen.Items(i).Pos;
            p = {p.X + (r.RandReal() - 0.5) * 3, p.Y + (r.RandReal() - 0.5) * 3};
            // The grid has to be told of each new position; otherwise it would go on working with
            // the old one.
            grid.Move(i, p);
        }
    }
}

TEST(ElectronGrid, CatchesUpWithWhatHappenedDuringAPause) {
    struct Case {
        const char* what;
        std::function<void(TElektronen&)> change;
    };
    // Deleting number 7 shifts the index of every later electron, so a grid sorted by index must
    // renumber them. Turning 0.0 into -0.0 is a change that a comparison with == does not notice.
    const Case cases[] = {
        {"electrons freed at the end", [](TElektronen& e) { e.Add({3.2, 1.1}, ZeroPoint), e.Add({-2, 2}, ZeroPoint); }},
        {"an electron dropped", [](TElektronen& e) { e.Delete(7); }},
        {"an electron dragged", [](TElektronen& e) { e.Items(12).Pos = {0.25, -1.5}; }},
        {"a zero turned negative", [](TElektronen& e) { e.Items(3).Pos.X = -0.0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Crystal k;
        k.Ctl.Range = {-4, 5, -3, 3};
        TRandom r(8);
        Populate(k, r, 60);
        // Gives the last case its positive zero to start from; the other cases run with it too.
        k.Elektronen.Items(3).Pos.X = 0.0;
        TElectronGrid grid;
        grid.Build(k.Elektronen, k.Ctl.Range);
        // The list is changed behind the grid's back, as a pause allows. Sync has to find out for
        // itself what is different.
        c.change(k.Elektronen);
        grid.Sync(k.Elektronen, k.Ctl.Range);
        for (int i = 0; i < k.Elektronen.Count(); ++i) {
            const TRealPoint p = k.Elektronen.Items(i).Pos;
            const TRealPoint want = Feld(k.Gitter, k.Elektronen, p, -4, -3, 5, 3);
            const TRealPoint got = grid.Feld(k.Gitter, p, -4, -3, 5, 3);
            ASSERT_EQ(Bits(got.X), Bits(want.X)) << i;
            ASSERT_EQ(Bits(got.Y), Bits(want.Y)) << i;
        }
    }
}

// A message pause in which, now and then, the mouse drops, frees or drags an electron.
class TEditingPause : public IMessagePause {
public:
    explicit TEditingPause(TElektronen& e) : e_(e) {}
    bool Pause() override {
        // The edits depend on the number of calls and on the list alone. Two pauses called equally
        // often on equal lists therefore make the same edits, first at calls 4, 11 and 17, then
        // again every 23 calls.
        switch (++calls_ % 23) {
            case 4:
                if (e_.Count() > 2) e_.Delete(e_.Count() / 3);
                // The answer is true even when the list was too short to edit; it is false just
                // for the calls that leave the list alone.
                return true;
            case 11:
                e_.Add({0.25 * (calls_ % 40) - 5, 1.5}, {0.5, -0.25});
                return true;
            case 17:
                if (e_.Count() > 0) e_.Items(calls_ % e_.Count()).Pos = {-3.75, 0.5 * (calls_ % 12) - 3};
                return true;
            default:
                return false;
        }
    }

private:
    TElektronen& e_;
    int calls_ = 0;
};

TEST(ElectronGrid, WholeTicksMatchTheAllPairsSumBitForBit) {
    Crystal fast, slow;
    // Both crystals are filled from a generator seeded alike, so they start out equal.
    for (Crystal* k : {&fast, &slow}) {
        k->Ctl = Controls({-12, 12, -7, 7}, 20);  // R = 500 / 336: boxes of up to 4 x 4 cells
        k->Ctl.Voltage = 4;
        TRandom r(5);
        Populate(*k, r, 250);
    }
    TSimulation simFast, simSlow;
    simSlow.UseElectronGrid = false;
    // Two generators with one seed instead of a shared one: each simulation has to draw the same
    // numbers in the same order for the runs to stay together.
    TRandom rFast(9), rSlow(9);
    // The same edits in the pauses of both: the grid must catch up after each.
    TEditingPause pFast(fast.Elektronen), pSlow(slow.Elektronen);
    for (int tick = 0; tick < 25; ++tick) {
        fast.Tick(simFast, rFast, pFast);
        slow.Tick(simSlow, rSlow, pSlow);
        for (Crystal* k : {&fast, &slow}) {
            k->Clock.Advance(3000);
            // Lets the electrons in flight join the list and frees the busy atoms, so later ticks
            // also work with electrons that were added and removed on the way.
            k->EndAllFadings();
        }
        // Has to hold before the loop, which uses one index for both lists.
        ASSERT_EQ(fast.Elektronen.Count(), slow.Elektronen.Count()) << tick;
        for (int i = 0; i < fast.Elektronen.Count(); ++i) {
            const TElektron &a = fast.Elektronen.Items(i), &b = slow.Elektronen.Items(i);
            ASSERT_EQ(Bits(a.Pos.X), Bits(b.Pos.X)) << tick << " " << i;
            ASSERT_EQ(Bits(a.Pos.Y), Bits(b.Pos.Y)) << tick << " " << i;
            ASSERT_EQ(Bits(a.Vel.X), Bits(b.Vel.X)) << tick << " " << i;
            ASSERT_EQ(Bits(a.Vel.Y), Bits(b.Vel.Y)) << tick << " " << i;
        }
    }
    // Guards against a run in which most electrons vanished and the comparison had little left to
    // compare.
    EXPECT_GT(fast.Elektronen.Count(), 100);
}

}  // namespace
}  // namespace trelvano
