// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "Simulation.h"

namespace trelvano {
namespace {

// RandReal from a script, then a fixed value; the sweep never asks for integers.
class TRealsRandom : public IRandom {
public:
    explicit TRealsRandom(std::deque<double> reals, double then = 0.5) : Reals(std::move(reals)), Then(then) {}
    std::int32_t RandInt(std::int32_t) override {
        // Marks the test as failed but lets the sweep go on, so its other checks still report.
        ADD_FAILURE() << "the hole sweep draws no integers";
        return 0;
    }
    // Numbers are used up in the order the sweep asks: for each hole that may move, first one for
    // its chance and, if that passes, one for the direction.
    double RandReal() override {
        if (Reals.empty()) return Then;
        const double v = Reals.front();
        Reals.pop_front();
        return v;
    }
    // Public so that a test can count what was left unused or load a second script between two
    // sweeps.
    std::deque<double> Reals;
    double Then;
};

struct Lattice {
    TGitter Gitter;
    TElektronen Elektronen;  // only its count of charges carried round
    // Cells in the order the sweep asked for them to be drawn. The list grows from sweep to sweep
    // and is not cleared here.
    std::vector<std::pair<std::int32_t, std::int32_t>> Redrawn;
    TSimControls Ctl;

    // The defaults are no voltage, full speed and a closed switch, so a test names only what it
    // departs from.
    explicit Lattice(TVisibleRange range, std::int32_t u = 0, std::int32_t g = 20, bool closed = true) {
        Ctl.Range = range;
        Ctl.Voltage = u;
        Ctl.Speed = g;
        Ctl.SwitchClosed = closed;
    }
    TAtom& Atom(std::int32_t x, std::int32_t y) { return Gitter.GetAtom(x, y); }
    // The world is built anew for each call but points to this object's grid and electrons, so
    // holes and counts carry on from one sweep to the next.
    TTickResult Sweep(TSimulation& sim, IRandom& random) {
        TNoPause pause;
        TSimWorld w{&Gitter, &Elektronen, nullptr,
                    [this](std::int32_t x, std::int32_t y) { Redrawn.emplace_back(x, y); }, Ctl, std::nullopt};
        return sim.LueckenTick(std::move(w), TSimServices{random, pause, nullptr, nullptr});
    }
};

using Cells = std::vector<std::pair<std::int32_t, std::int32_t>>;

TEST(HopWeights, FollowTheBondAndTheVoltage) {
    // w0 belongs to the hop to the next bond clockwise, w1 to the one counterclockwise, w2 to the
    // hop across into the neighbouring atom.
    struct Case {
        int f;
        std::int32_t u;
        double w0, w1, w2;
    };
    // Bonds count clockwise from the top: 0 top, 1 right, 2 bottom, 3 left. At positive voltage
    // holes tend to the right, so from bond 1 crossing gets 2/3, from bond 3 it gets 0, and from
    // bond 0 turning clockwise to 1 gets 2/3.
    const Case cases[] = {
        {0, 0, 1.0 / 3, 1.0 / 3, 1.0 / 3},  {1, 10, 1.0 / 6, 1.0 / 6, 2.0 / 3}, {3, 10, 0.5, 0.5, 0},
        {1, -10, 0.5, 0.5, 0},              {3, -10, 1.0 / 6, 1.0 / 6, 2.0 / 3}, {0, 10, 2.0 / 3, 0, 1.0 / 3},
        {2, 10, 0, 2.0 / 3, 1.0 / 3},       {4, 10, 1.0 / 3, 1.0 / 3, 1.0 / 3},  {-1, -7, 1.0 / 3, 1.0 / 3, 1.0 / 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "F " << c.f << " U " << c.u);
        const THopWeights w = HopWeights(c.f, c.u);
        EXPECT_NEAR(w.W[0], c.w0, 1e-15);
        EXPECT_NEAR(w.W[1], c.w1, 1e-15);
        EXPECT_NEAR(w.W[2], c.w2, 1e-15);
    }
    // Covers each place from -1 to 4 at voltages from -10 to 10. The weights must add up to 1, or
    // a drawn number near 1 would belong to no hop.
    for (int f = -1; f <= 4; ++f)
        for (std::int32_t u = -10; u <= 10; ++u) {
            const THopWeights w = HopWeights(f, u);
            EXPECT_NEAR(w.W[0] + w.W[1] + w.W[2], 1, 1e-12);
            for (const double x : w.W) EXPECT_TRUE(x >= 0 && x <= 2.0 / 3 + 1e-12);
        }
    // Place 4 is the last one that has weights.
    EXPECT_THROW(HopWeights(5, 0), ERangeError);
}

TEST(HopWeights, TheDrawnNumberPicksTheHop) {
    const THopWeights w = HopWeights(1, 10);  // 1/6, 1/6, 2/3
    EXPECT_EQ(ChooseHop(w, 0), 0);
    // The ranges are half open: below 1/6 is hop 0, from 1/6 up to 1/3 hop 1, from there hop 2.
    // The limits are taken from the weights themselves because a literal could be rounded
    // differently.
    EXPECT_EQ(ChooseHop(w, std::nextafter(w.W[0], 0)), 0);
    EXPECT_EQ(ChooseHop(w, w.W[0]), 1);
    EXPECT_EQ(ChooseHop(w, w.W[0] + w.W[1]), 2);
    EXPECT_EQ(ChooseHop(HopWeights(3, 10), 0.999999), 1);  // weight 0: never across
}

TEST(HoleSweep, HopsOccurWithTheirWeights) {
    struct Case {
        int f;
        std::int32_t u;
    };
    const Case cases[] = {{0, 0}, {1, 10}, {3, 10}, {1, -10}, {3, -10}, {0, 10}};
    constexpr int kSweeps = 30000;
    // The fixed seed makes the counts repeatable, so the tolerances cannot fail by chance on some
    // runs.
    TRandom random(2024);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "F " << c.f << " U " << c.u);
        // The centre atom has a visible neighbour on all four sides, so no hop is refused at an
        // edge and the shares stay undistorted.
        Lattice l({-1, 1, -1, 1}, c.u, 20);
        TSimulation sim;
        int counts[3] = {0, 0, 0};
        for (int i = 0; i < kSweeps; ++i) {
            // A hole that crossed over in the previous sweep would still sit in a neighbour and
            // could move back or block the next hop. All nine atoms are therefore emptied first.
            for (std::int32_t x = -1; x <= 1; ++x)
                for (std::int32_t y = -1; y <= 1; ++y) l.Atom(x, y).Fehlstelle = -1;
            l.Atom(0, 0).Fehlstelle = c.f;
            l.Sweep(sim, random);
            const int now = l.Atom(0, 0).Fehlstelle;
            // Read from the centre atom alone: bond 1 turning into 2 is hop 0, into 0 is hop 1,
            // and an emptied atom means the hole crossed. A hole still on its bond counts as no
            // hop.
            if (now == (c.f + 1) % 4) ++counts[0];
            if (now == (c.f + 3) % 4) ++counts[1];
            if (now == -1) ++counts[2];
        }
        const int hops = counts[0] + counts[1] + counts[2];
        // 70 % per sweep at speed 20; 21000 hops give a standard deviation below 0.0035
        // for every share, so 0.035 is ten of them.
        EXPECT_NEAR(hops / double(kSweeps), 0.7, 0.02);
        const THopWeights w = HopWeights(c.f, c.u);
        for (int k = 0; k < 3; ++k) {
            // A weight of zero must give no hop at all, not merely few, so no tolerance is allowed
            // here.
            if (w.W[k] == 0)
                EXPECT_EQ(counts[k], 0) << "hop " << k;
            else
                EXPECT_NEAR(counts[k] / double(hops), w.W[k], 0.035) << "hop " << k;
        }
    }
}

TEST(HoleSweep, ManyHolesDriftWithTheVoltage) {
    for (const std::int32_t u : {10, -10}) {
        Lattice l({0, 29, 0, 9}, u, 20);
        // Four rows of six columns give 24 holes, placed evenly about column 14.5, which is the
        // mean the drift is measured from.
        for (std::int32_t y = 0; y <= 9; y += 3)
            for (std::int32_t x = 12; x <= 17; ++x) l.Atom(x, y).Fehlstelle = x % 4;
        TRandom random(77);
        TSimulation sim;
        for (int i = 0; i < 300; ++i) l.Sweep(sim, random);
        double sum = 0;
        int holes = 0;
        for (std::int32_t x = 0; x <= 29; ++x)
            for (std::int32_t y = 0; y <= 9; ++y)
                if (l.Atom(x, y).Fehlstelle >= 0) sum += x, ++holes;
        EXPECT_EQ(holes, 24);  // holes neither vanish nor leave the view
        // Multiplying by the voltage lets one check serve both directions: at 10 the mean must
        // have moved right by more than 0.3 columns, at -10 left by as much.
        EXPECT_GT(u * (sum / holes - 14.5), 3);
    }
}

TEST(HoleSweep, AHopAcrossIsRefusedAtTheEdgeAndIntoBusyOrHoledAtoms) {
    struct Case {
        const char* what;
        std::int32_t x, y;
        int f;
        std::int32_t nx, ny;  // the neighbour across bond f
        std::int8_t nDotierung, nFehlstelle;
        bool nBusy, allowed;
        // The neighbour's place after the sweep. A hole that crosses sits on the same bond seen
        // from the other side, two places on: 3 becomes 1, 0 becomes 2, 2 becomes 0.
        int nAfter;
    };
    const Case cases[] = {
        {"top, first row", 2, 0, 0, 2, -1, 0, -1, false, false, -1},
        {"right, last column", 4, 2, 1, 5, 2, 0, -1, false, false, -1},
        {"bottom, last row", 2, 4, 2, 2, 5, 0, -1, false, false, -1},
        {"left, first column", 0, 2, 3, -1, 2, 0, -1, false, false, -1},
        {"into an atom with a hole", 2, 2, 1, 3, 2, 0, 0, false, false, 0},
        {"into a busy atom", 2, 2, 1, 3, 2, 0, -1, true, false, -1},
        {"into an acceptor ion", 2, 2, 3, 1, 2, -1, -1, false, true, 1},
        {"into a neutral donor", 2, 2, 0, 2, 1, 1, -1, false, true, 2},
        {"down into an intact atom", 2, 2, 2, 2, 3, 0, -1, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lattice l({0, 4, 0, 4}, 0, 20, false);  // open: the left and right ends lead nowhere
        // In the edge cases this neighbour lies outside the visible range. The grid still supplies
        // the atom, so the test can see that nothing was put there.
        TAtom& n = l.Atom(c.nx, c.ny);
        n.Dotierung = c.nDotierung;
        n.Fehlstelle = c.nFehlstelle;
        n.Busy = c.nBusy;
        TAtom& a = l.Atom(c.x, c.y);
        a.Fehlstelle = c.f;
        // A chance of 0 passes; 0.99 chooses the hop across (weights 1/3 each). A hole
        // met later in the sweep gets 0.9, which is no chance at speed 20.
        TRealsRandom random({0.0, 0.99}, 0.9);
        TSimulation sim;
        l.Sweep(sim, random);
        EXPECT_EQ(a.Fehlstelle, c.allowed ? -1 : c.f);
        EXPECT_EQ(n.Fehlstelle, c.nAfter);
        // An accepted hop redraws the target first and then the atom left behind. A refused one
        // still redraws the hole's own atom, though its bond is unchanged.
        const Cells redrawn = c.allowed ? Cells{{c.nx, c.ny}, {c.x, c.y}} : Cells{{c.x, c.y}};
        EXPECT_EQ(l.Redrawn, redrawn);
    }
}

TEST(HoleSweep, AnOpenSwitchLeavesTheHopsUnbiasedWhateverTheVoltage) {
    TRandom random(606);
    for (const std::int32_t u : {10, -10}) {
        SCOPED_TRACE(u);
        Lattice l({-1, 1, -1, 1}, u, 20, false);
        TSimulation sim;
        int counts[3] = {0, 0, 0};
        for (int i = 0; i < 30000; ++i) {
            for (std::int32_t x = -1; x <= 1; ++x)
                for (std::int32_t y = -1; y <= 1; ++y) l.Atom(x, y).Fehlstelle = -1;
            l.Atom(0, 0).Fehlstelle = 1;
            l.Sweep(sim, random);
            const int now = l.Atom(0, 0).Fehlstelle;
            // The last 0 is just an index for a hole that stayed on bond 1; the condition on the
            // right then adds nothing.
            counts[now == 2 ? 0 : now == 0 ? 1 : now == -1 ? 2 : 0] += now != 1;
        }
        const int hops = counts[0] + counts[1] + counts[2];
        // With the switch closed, bond 1 at voltage 10 would give 1/6, 1/6 and 2/3, far outside
        // this tolerance.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(counts[k] / double(hops), 1.0 / 3, 0.035) << "hop " << k;
    }
}

TEST(HoleSweep, TheClosedCircuitCarriesAHoleRoundFromOneEndToTheOther) {
    struct Case {
        const char* what;
        std::int32_t x;
        int f;
        bool closed;
        bool otherEndBusy;
        std::int32_t lands;  // column it lands in, or x when it stays
        int after;           // its bond there
        std::int64_t carried;
    };
    // Leaving column 4 over bond 1 the hole enters column 0 on bond 3 and counts as 1; the
    // opposite way counts as -1. An open switch or a busy atom at the far end keeps it in place.
    const Case cases[] = {
        {"right end, closed", 4, 1, true, false, 0, 3, 1},
        {"left end, closed", 0, 3, true, false, 4, 1, -1},
        {"right end, open", 4, 1, false, false, 4, 1, 0},
        {"left end, open", 0, 3, false, false, 0, 3, 0},
        {"right end, the other end's atom is busy", 4, 1, true, true, 4, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lattice l({0, 4, 0, 4}, 0, 20, c.closed);
        l.Atom(c.x, 2).Fehlstelle = c.f;
        const std::int32_t other = c.x == 4 ? 0 : 4;
        l.Atom(other, 2).Busy = c.otherEndBusy;
        // A chance of 0 passes, 0.99 chooses the hop across; every later cell gets
        // 0.0 for its chance too and 0.5 for its hop, so a hole met again would move.
        std::deque<double> reals{0.0, 0.99};
        // 120 further numbers are more than two for each of the 25 cells, so the script does not
        // run out before the sweep ends.
        for (int i = 0; i < 60; ++i) reals.insert(reals.end(), {0.0, 0.5});
        TRealsRandom random(reals);
        TSimulation sim;
        l.Sweep(sim, random);
        EXPECT_EQ(l.Atom(c.lands, 2).Fehlstelle, c.after);
        // When the hole stays, both columns are the same, and this check would contradict the one
        // above.
        if (c.lands != c.x) {
            EXPECT_EQ(l.Atom(c.x, 2).Fehlstelle, -1);
        }
        EXPECT_EQ(l.Elektronen.CarriedRound, c.carried);
        // Through the meter: the hop's way, 0.3 of a cell, over the crystal's 5 cells.
        EXPECT_NEAR(l.Elektronen.Carried, c.carried * 0.3 / 5, 1e-12);
    }
}

TEST(HoleSweep, PlaceFourOfAnUndopedAtomTurnsIntoABondHoleAndNeverCrosses) {
    struct Case {
        double r;
        int after;
    };
    // From place 4 all three weights are 1/3. 0.1 picks hop 0 and gives (4 + 1) % 4 = 1, 0.5 picks
    // hop 1 and gives (4 + 3) % 4 = 3, and 0.9 picks the hop across, which leaves the hole at 4.
    for (const Case c : {Case{0.1, 1}, Case{0.5, 3}, Case{0.9, 4}}) {
        Lattice l({0, 2, 0, 2}, 0, 20);
        l.Atom(1, 1).Fehlstelle = 4;
        TRealsRandom random({0.0, c.r});
        TSimulation sim;
        l.Sweep(sim, random);
        EXPECT_EQ(l.Atom(1, 1).Fehlstelle, c.after) << c.r;
        EXPECT_EQ(l.Redrawn, (Cells{{1, 1}}));
    }
}

TEST(HoleSweep, HolesOfDonorsAndBusyAtomsStayAndDrawNoChance) {
    Lattice l({0, 2, 0, 2}, 10, 20);
    TAtom& donor = l.Atom(0, 1);
    donor.Dotierung = 1;
    donor.Fehlstelle = 2;
    TAtom& ion = l.Atom(1, 1);
    ion.Dotierung = 1;
    ion.Fehlstelle = 4;
    TAtom& busy = l.Atom(2, 1);
    busy.Fehlstelle = 1;
    busy.Busy = true;
    TRealsRandom random({0.0, 0.99});
    TSimulation sim;
    l.Sweep(sim, random);
    EXPECT_EQ(donor.Fehlstelle, 2);
    EXPECT_EQ(ion.Fehlstelle, 4);
    EXPECT_EQ(busy.Fehlstelle, 1);
    // Both numbers are still there, so the three atoms were passed over before a chance was drawn,
    // not refused after it.
    EXPECT_EQ(random.Reals.size(), 2u);
    EXPECT_TRUE(l.Redrawn.empty());
}

TEST(HoleSweep, TheSpeedGivesTheChanceOfAHop) {
    for (const std::int32_t g : {1, 10, 20}) {
        const double chance = g * 0.035;  // 3.5 % a sweep per step of the speed
        for (const bool pass : {true, false}) {
            Lattice l({0, 2, 0, 2}, 0, g);
            l.Atom(1, 1).Fehlstelle = 0;
            // The limit itself still passes and the next larger double does not. At speed 10 the
            // limit is 0.35.
            TRealsRandom random({pass ? chance : std::nextafter(chance, 1.0), 0.0});
            TSimulation sim;
            l.Sweep(sim, random);
            EXPECT_EQ(l.Atom(1, 1).Fehlstelle, pass ? 1 : 0) << g;
            // The 0.0 for the direction is used only when the chance passes; otherwise it stays in
            // the script.
            EXPECT_EQ(random.Reals.size(), pass ? 0u : 1u);
        }
    }
}

TEST(HoleSweep, AHoleThatMovedAheadOfTheSweepIsNotMovedAgain) {
    // Scripted: the first hole hops across (0.0, 0.99); any later chance passes and hops clockwise.
    {
        Lattice l({0, 3, 0, 3}, 0, 20);
        l.Atom(1, 1).Fehlstelle = 1;  // crosses to (2, 1), which the sweep reaches later
        l.Atom(3, 1).Fehlstelle = 0;  // same row further on: the mark is spent by then
        TRealsRandom random({0.0, 0.99}, 0.0);
        TSimulation sim;
        l.Sweep(sim, random);
        EXPECT_EQ(l.Atom(1, 1).Fehlstelle, -1);
        // Crossing from bond 1 leads to bond 3. A second move in the same sweep would have turned
        // it on to 0.
        EXPECT_EQ(l.Atom(2, 1).Fehlstelle, 3);
        EXPECT_EQ(l.Atom(3, 1).Fehlstelle, 1);
    }
    {
        Lattice l({0, 3, 0, 3}, 0, 20);
        l.Atom(1, 1).Fehlstelle = 2;  // crosses down into (1, 2), the very next cell
        l.Atom(2, 2).Fehlstelle = 2;  // same row, next column: moves
        TRealsRandom random({0.0, 0.99}, 0.0);
        TSimulation sim;
        l.Sweep(sim, random);
        // Crossing down from bond 2 leads to bond 0; moved again it would be on 1. The hole at (2,
        // 2) does take its turn, from 2 to 3.
        EXPECT_EQ(l.Atom(1, 2).Fehlstelle, 0);
        EXPECT_EQ(l.Atom(2, 2).Fehlstelle, 3);
    }
    {
        // Marks do not outlive their sweep: the next sweep moves the hole again.
        Lattice l({0, 3, 0, 3}, 0, 20);
        l.Atom(1, 1).Fehlstelle = 1;
        TRealsRandom random({0.0, 0.99});
        TSimulation sim;
        l.Sweep(sim, random);
        ASSERT_EQ(l.Atom(2, 1).Fehlstelle, 3);
        // The first sweep used up the script. These two numbers pass the chance and choose the
        // clockwise hop, which takes bond 3 to 0.
        random.Reals = {0.0, 0.0};
        l.Sweep(sim, random);
        EXPECT_EQ(l.Atom(2, 1).Fehlstelle, 0);
    }
}

}  // namespace
}  // namespace trelvano
