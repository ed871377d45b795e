// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Which carriers count as in view: electrons on every edge, electrons still
// flying out of their bonds, holes, and doping atoms with their charge.
#include <gtest/gtest.h>

#include <algorithm>

#include "CarriersShown.h"
#include "Measurements.h"

namespace trelvano {
namespace {

// A view of columns 0..2 and rows 0..1 over a hand-made lattice.
struct Lattice {
    TGitter g;
    TElektronen e;
    TManualClock clock;
    TFadings f{clock};
    TFrameControls open{10, 0, false};
    TCarriersInView In(const TFrameControls& c) { return CarriersInView(g, e, f, c, clock.NowMs(), 0, 2, 0, 1); }
    TCarriersInView In() { return In(open); }
    // A bond of (x, y) breaks, as the simulation does it.
    void Break(std::int32_t x, std::int32_t y, std::int8_t bond, TRealPoint vel) {
        TAtom& a = g.GetAtom(x, y);
        a.Fehlstelle = bond;
        a.Busy = true;
        f.AddBreak(a, vel);
    }
};

const TElectronInView* Find(const TCarriersInView& v, bool flying) {
    auto it = std::find_if(v.Electrons.begin(), v.Electrons.end(), [&](const TElectronInView& e) { return e.Flying == flying; });
    return it == v.Electrons.end() ? nullptr : &*it;
}

TEST(CarriersInView, FreeElectronsCountInTheCellTheyAreDrawnOverEdgesIncluded) {
    struct Case {
        TRealPoint pos;
        bool counted;
        std::int32_t col, row;
    } cases[] = {
        {{0.4, 0.2}, true, 0, 0},
        {{1.49, 1.0}, true, 1, 1},
        {{1.5, 1.0}, true, 2, 1},    // a tie is drawn over the next cell
        {{2.5, 0.0}, true, 2, 0},    // right border, where the motion keeps it
        {{-0.5, 1.5}, true, 0, 1},   // left and bottom borders at once
        {{1.0, -0.5}, true, 1, 0},   // top border
        {{2.51, 0.0}, false, 0, 0},  // beyond: held there by the mouse, or left by a smaller view
        {{1.0, -0.51}, false, 0, 0},
        {{4.2, 0.0}, false, 0, 0},
        {{-3.0, 1.0}, false, 0, 0},
        {{1.0, 3.5}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pos.X << ", " << c.pos.Y);
        Lattice l;
        l.e.Add(c.pos, {0.5, -0.25});
        const TCarriersInView v = l.In();
        ASSERT_EQ(v.Electrons.size(), c.counted ? 1u : 0u);
        if (!c.counted) continue;
        const TElectronInView& el = v.Electrons[0];
        EXPECT_EQ(el.Col, c.col);
        EXPECT_EQ(el.Row, c.row);
        EXPECT_FALSE(el.Flying);
        EXPECT_EQ(el.Index, 0);
        EXPECT_EQ(el.Vel.X, 0.5);
        EXPECT_EQ(el.Vel.Y, -0.25);
    }
}

TEST(CarriersInView, AFlyingElectronCountsWithItsHoleFromTheBreakToTheCapture) {
    Lattice l;
    l.Break(2, 1, 1, {1.8, -0.2});  // the right bond of a corner atom: it flies out of view
    // On its bond place while it turns free, and counted from the start.
    TCarriersInView v = l.In();
    ASSERT_EQ(v.Electrons.size(), 1u);
    ASSERT_EQ(v.Holes.size(), 1u);
    EXPECT_TRUE(v.Electrons[0].Flying);
    EXPECT_EQ(v.Electrons[0].Index, -1);
    EXPECT_DOUBLE_EQ(v.Electrons[0].Pos.X, 2.35);
    EXPECT_EQ(v.Electrons[0].Vel.X, 1.8);
    EXPECT_EQ(v.Holes[0].Col, 2);
    EXPECT_EQ(v.Holes[0].Bond, 1);
    // Halfway through its flight (progress 0.75 at speed 10 is 750 ms), drifting
    // with the circuit closed as the picture draws it.
    l.clock.Advance(750);
    const TFrameControls closed{10, 10, true};
    v = l.In(closed);
    ASSERT_EQ(v.Electrons.size(), 1u);
    EXPECT_DOUBLE_EQ(v.Electrons[0].Pos.X, 2.35 + 0.9 - 10 * 10 * 0.5 * 0.05);
    EXPECT_DOUBLE_EQ(v.Electrons[0].Pos.Y, 1 - 0.1);
    EXPECT_EQ(v.Electrons[0].Col, 1);
    // Past its time but not yet ended by a frame: at the end of its flight, which
    // stops at the edge of the crystal, where it can be seen.
    l.clock.Advance(5000);
    v = l.In();
    ASSERT_EQ(v.Electrons.size(), 1u);
    EXPECT_DOUBLE_EQ(v.Electrons[0].Pos.X, 2.5);
    EXPECT_DOUBLE_EQ(v.Electrons[0].Pos.Y, 0.8);
    EXPECT_EQ(v.Electrons[0].Col, 2);
    // The frame ends it: a free electron at the same place, counted once.
    EndFading(l.f, 0, l.e, [](std::int32_t, std::int32_t) {}, true, TElectronBox::AroundCells(0, 2, 0, 1));
    EXPECT_DOUBLE_EQ(l.e.Items(0).Pos.X, 2.5);
    v = l.In();
    ASSERT_EQ(v.Electrons.size(), 1u);
    EXPECT_FALSE(v.Electrons[0].Flying);
    EXPECT_EQ(CountCarriers(v), (TCarrierCounts{1, 1, 0, 0}));
    // Captured: both go at once, although the capture is still being shown.
    l.e.Delete(0);
    TAtom& a = l.g.GetAtom(2, 1);
    l.f.AddCapture(a, FehlstellenPos(a));
    a.Fehlstelle = -1;
    EXPECT_EQ(CountCarriers(l.In()), (TCarrierCounts{0, 0, 0, 0}));
}

TEST(CarriersInView, AFlightCountsOnlyWhileItsAtomIsInView) {
    Lattice l;
    l.Break(3, 0, 3, {-1.8, 0.2});  // flies into view, but its hole is outside
    l.Break(1, 0, 0, {0.2, -1.8});
    const TCarriersInView v = l.In();
    EXPECT_EQ(CountCarriers(v), (TCarrierCounts{1, 1, 0, 0}));
    ASSERT_NE(Find(v, true), nullptr);
    EXPECT_EQ(Find(v, true)->Col, 1);
}

TEST(CarriersInView, DopingAtomsTellWhetherTheyAreIonised) {
    Lattice l;
    l.g.GetAtom(0, 0).Dotierung = 1;
    l.g.GetAtom(0, 0).Fehlstelle = 4;  // gave its fifth electron: charged, no hole
    l.g.GetAtom(1, 0).Dotierung = 1;   // still holds it
    l.g.GetAtom(2, 0).Dotierung = -1;
    l.g.GetAtom(2, 0).Fehlstelle = 1;  // its own open bond: a hole, not yet charged
    l.g.GetAtom(2, 1).Dotierung = -1;  // took an electron
    l.g.GetAtom(5, 1).Dotierung = 1;   // outside
    l.g.GetAtom(5, 1).Fehlstelle = 2;
    l.e.Add({0.4, 0.2}, ZeroPoint);
    const TCarriersInView v = l.In();
    EXPECT_EQ(CountCarriers(v), (TCarrierCounts{1, 1, 2, 2}));
    ASSERT_EQ(v.Donors.size(), 2u);
    EXPECT_TRUE(v.Donors[0].Ionised);
    EXPECT_FALSE(v.Donors[1].Ionised);
    ASSERT_EQ(v.Acceptors.size(), 2u);
    EXPECT_FALSE(v.Acceptors[0].Ionised);
    EXPECT_TRUE(v.Acceptors[1].Ionised);
    EXPECT_EQ(v.Acceptors[1].Col, 2);
    EXPECT_EQ(v.Acceptors[1].Row, 1);
}

}  // namespace
}  // namespace trelvano
