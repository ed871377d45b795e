// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The band picture's numbers: which carriers it lists and where, the tilt, and
// the diode's bend against its junction and profiles.
#include <gtest/gtest.h>

#include <algorithm>

#include "BandModel.h"
#include "DiodeModel.h"
#include "Measurements.h"
#include "Profiles.h"

namespace trelvano {
namespace {

struct Crystal {
    TGitter g;
    TElektronen e;
    TManualClock clock;
    TFadings f{clock};
    TCrystalBands Bands(std::int32_t voltage = 0, bool closed = true, std::int32_t speed = 10, std::int32_t temperature = 10) {
        return CrystalBands({g, e, f, 0, 4, 0, 2, voltage, speed, closed, temperature, clock.NowMs()});
    }
};

TEST(CrystalBands, ListEveryCarrierInViewAtItsXAndNoOther) {
    Crystal c;
    c.g.GetAtom(1, 0).Dotierung = 1;
    c.g.GetAtom(1, 0).Fehlstelle = 4;  // an ionised donor
    c.g.GetAtom(1, 1).Dotierung = 1;   // a neutral one in the same column
    c.g.GetAtom(3, 2).Dotierung = -1;  // an acceptor that has taken an electron
    c.g.GetAtom(2, 1).Fehlstelle = 1;  // a broken bond: a hole at x 2.35
    c.g.GetAtom(9, 1).Fehlstelle = 0;  // outside
    c.e.Add({0.2, 1.0}, {0, 0});       // cold
    c.e.Add({4.49, 2.0}, {4, 0});      // fast, still in the last column
    c.e.Add({4.5, 2.0}, {0, 0});       // on the right border: drawn half over the last column
    c.e.Add({4.51, 2.0}, {0, 0});      // outside: beyond the border
    c.e.Add({7.0, 2.0}, {0, 0});
    c.e.Add({2.0, -2.6}, {0, 0});      // outside: above the top row
    const TCrystalBands b = c.Bands();

    ASSERT_EQ(b.Electrons.size(), 3u);
    EXPECT_DOUBLE_EQ(b.Electrons[0].X, 0.2);
    EXPECT_DOUBLE_EQ(b.Electrons[1].X, 4.49);
    EXPECT_DOUBLE_EQ(b.Electrons[2].X, 4.5);
    // Each in the conduction band, within a few kT of its edge.
    for (const TBandCarrier& e : b.Electrons) {
        EXPECT_GE(e.E, b.Ec(e.X));
        EXPECT_LE(e.E, b.Ec(e.X) + 10 * b.KT);
    }
    ASSERT_EQ(b.Holes.size(), 1u);
    EXPECT_DOUBLE_EQ(b.Holes[0].X, 2.35);
    EXPECT_LE(b.Holes[0].E, b.Ev(2.35));
    EXPECT_GE(b.Holes[0].E, b.Ev(2.35) - 10 * b.KT);
    EXPECT_EQ(b.Dopants, (std::vector<TBandDopants>{{1, true, 2, 1}, {3, false, 1, 1}}));
    // The same count as the measurements make.
    const TCarrierCounts n = CountCarriers(CarriersInView(c.g, c.e, c.f, {10, 0, true}, c.clock.NowMs(), 0, 4, 0, 2));
    EXPECT_EQ(int(b.Electrons.size()), n.Electrons);
    EXPECT_EQ(int(b.Holes.size()), n.Holes);
}

TEST(CrystalBands, AnElectronIsInItsBandFromItsFirstMomentAndItsJumpShowsOnlyBriefly) {
    Crystal c;
    TAtom& host = c.g.GetAtom(1, 1);
    host.Fehlstelle = 0;
    c.f.AddBreak(host, {1.0, 0.0});
    TAtom& donor = c.g.GetAtom(3, 1);
    donor.Dotierung = 1;
    donor.Fehlstelle = 4;
    c.f.AddBreak(donor, {0.0, 0.0});
    TAtom& captor = c.g.GetAtom(2, 2);
    c.f.AddCapture(captor, {2.0, 1.65});
    // Speed 10: an effect lasts one second; it sits on its bond place for the first half, then flies.
    struct Row {
        double ms;
        double hostX;
        bool jumps;  // the three jumps still show
    };
    for (const Row& r : {Row{0, 1.0, true}, Row{100, 1.0, true}, Row{250, 1.0, false}, Row{750, 1.5, false},
                         Row{1500, 2.0, false}}) {
        SCOPED_TRACE(r.ms);
        c.clock.Set(r.ms);
        const TCrystalBands b = c.Bands(0, false);
        ASSERT_EQ(b.Electrons.size(), 2u);
        ASSERT_EQ(b.Holes.size(), 1u);  // the hole stays behind from the start
        EXPECT_DOUBLE_EQ(b.Holes[0].X, 1.0);
        // Effects list the electron effect first; the host's comes before the donor's.
        const TBandCarrier& fromBond = b.Electrons[0];
        const TBandCarrier& fromDonor = b.Electrons[1];
        EXPECT_NEAR(fromBond.X, r.hostX, 1e-9);
        // In the conduction band at once, never a dot in the gap.
        EXPECT_NEAR(fromBond.E, b.Ec(fromBond.X) + KineticEnergy(b.KT, ElectronSpread(1, 0)), 1e-9);
        EXPECT_GE(fromDonor.E, b.Ec(fromDonor.X));
        EXPECT_LE(fromDonor.E, b.Ec(fromDonor.X) + 10 * b.KT);
        if (!r.jumps) {
            EXPECT_TRUE(b.Jumps.empty());
            continue;
        }
        // The bond electron's jump from the valence band, the donor's from its level, the capture's down.
        ASSERT_EQ(b.Jumps.size(), 3u);
        EXPECT_NEAR(b.Jumps[0].From, b.Ev(1.0), 1e-9);
        EXPECT_NEAR(b.Jumps[0].To, fromBond.E, 1e-9);
        EXPECT_NEAR(b.Jumps[1].From, b.Ec(fromDonor.X) - kDopantLevel, 1e-9);
        EXPECT_NEAR(b.Jumps[2].From, b.Ec(2), 1e-9);
        EXPECT_NEAR(b.Jumps[2].To, b.Ev(2), 1e-9);
    }
    // A flying electron counts as long as the atom it left is in view, as its hole
    // does, even where its flight takes it past the edge; one from outside does not.
    c.clock.Set(0);
    c.f.AddBreak(c.g.GetAtom(4, 0), {3.0, 0.0});
    c.f.AddBreak(c.g.GetAtom(6, 0), {-3.0, 0.0});
    c.clock.Set(1000);
    EXPECT_EQ(c.Bands(0, false).Electrons.size(), 3u);
}

// A carrier's height over its band's edge is its kinetic energy: the spread of a
// gas at the crystal's temperature, none at 0, wider when hotter.
TEST(CrystalBands, HeightsAreKineticEnergiesThatSpreadWithTheTemperature) {
    // The thermal spread itself: its mean is 3/2 kT, and it is ordered.
    double sum = 0;
    for (int i = 0; i < 10000; ++i) sum += KineticEnergy(1.0, (i + 0.5) / 10000);
    EXPECT_NEAR(sum / 10000, 1.5, 0.02);
    EXPECT_NEAR(BelowEnergy(1.0, KineticEnergy(1.0, 0.3)), 0.3, 1e-3);
    EXPECT_DOUBLE_EQ(KineticEnergy(0.0, 0.9), 0.0);
    // Room temperature at step 10: kT is 0.026 eV.
    EXPECT_NEAR(ThermalEnergy(10) * kGapEV, 0.0259, 0.0005);

    Crystal c;
    for (std::int32_t y = 0; y <= 2; ++y)
        for (std::int32_t x = 0; x <= 4; ++x) c.g.GetAtom(x, y).Fehlstelle = (x + y) % 4;
    for (int i = 0; i < 15; ++i) c.e.Add({0.3 * i, 1.0}, {std::cos(i * 0.7), std::sin(i * 0.7)});
    double lastMean = -1;
    for (const std::int32_t t : {0, 5, 10, 20}) {
        SCOPED_TRACE(t);
        const TCrystalBands b = c.Bands(0, false, 10, t);
        double mean = 0;
        for (const TBandCarrier& e : b.Electrons) {
            EXPECT_GE(e.E, b.Ec(e.X) - 1e-12);
            EXPECT_LE(e.E, b.Ec(e.X) + 10 * b.KT + 1e-12);
            mean += e.E - b.Ec(e.X);
        }
        for (const TBandCarrier& h : b.Holes) {
            EXPECT_LE(h.E, b.Ev(h.X) + 1e-12);
            EXPECT_GE(h.E, b.Ev(h.X) - 10 * b.KT - 1e-12);
            mean += b.Ev(h.X) - h.E;
        }
        mean /= double(b.Electrons.size() + b.Holes.size());
        if (t == 0) EXPECT_DOUBLE_EQ(mean, 0.0);
        else EXPECT_NEAR(mean / b.KT, 1.5, 0.6);
        EXPECT_GT(mean, lastMean);
        lastMean = mean;
    }
}

// The crystal drives electrons by -U x speed x 0.01 per step while the switch is
// closed: to the left for U > 0. They run downhill, so the band falls that way.
TEST(CrystalBands, TiltTheWayTheModelDrivesTheElectrons) {
    struct Row {
        std::int32_t u;
        bool closed;
        int drift;  // sign of the model's electron drift in x
    };
    for (const Row& r : {Row{5, true, -1}, Row{-5, true, 1}, Row{10, true, -1}, Row{10, false, 0}, Row{0, true, 0}}) {
        SCOPED_TRACE(testing::Message() << r.u << (r.closed ? " closed" : " open"));
        Crystal c;
        const TCrystalBands b = c.Bands(r.u, r.closed);
        const double downhill = b.Ec(4.5) - b.Ec(-0.5);  // > 0: lower on the left
        EXPECT_EQ(downhill > 0 ? -1 : downhill < 0 ? 1 : 0, r.drift);
        // Both bands tilt alike, and linearly: the gap stays the same everywhere.
        EXPECT_DOUBLE_EQ(b.Ec(0) - b.Ev(0), 1.0);
        EXPECT_NEAR(b.Ec(2) - b.Ec(0), b.Ec(4) - b.Ec(2), 1e-12);
    }
    EXPECT_DOUBLE_EQ(CrystalTilt(10, true), kFullTilt);
}

TEST(DiodeBands, BarrierGrowsFromForwardToReverseAndItsWidthIsTheProfilesZone) {
    const double t = 0.25;
    const std::int32_t w = 635, h = 200;
    double last = -1;
    for (int step = 10; step >= -10; --step) {
        const double u = step / 10.0;
        SCOPED_TRACE(u);
        const TDiodeBands b = DiodeBands({2.0, ZoneWidth(u, t), ZoneWidth(0, t), u, t, 0}, {});
        EXPECT_FALSE(b.Apart);
        EXPECT_GE(b.Barrier, last);
        if (ZoneWidth(u, t) > 0.02) {
            EXPECT_GT(b.Barrier, last);
        }
        last = b.Barrier;
        // Width as the profiles draw it, in the same pixels.
        const TProfileShape s = ProfileShape(w, h, 2.0, u, t);
        EXPECT_EQ(static_cast<std::int32_t>(std::lround(b.Zone * s.mid)), s.zw);
        // One law: height over width squared stays the same.
        EXPECT_NEAR(b.Barrier / (b.Zone * b.Zone), kHighestBarrier / (kWidestZone * kWidestZone), 1e-9);
        // Flat outside the zone, the p side higher by the barrier, and the bend runs downhill all the way.
        EXPECT_NEAR(b.Ec(-b.Zone - 0.01) - b.Ec(b.Zone + 0.01), b.Barrier, 1e-12);
        for (double x = -b.Zone; x < b.Zone; x += b.Zone / 8) EXPECT_GE(b.Ec(x), b.Ec(x + b.Zone / 8) - 1e-12);
        EXPECT_NEAR(b.Ec(0), b.Ec(-1) - b.Barrier / 2, 1e-12);
    }
}

TEST(DiodeBands, PiecesApartLieLevelAndTheStepGrowsAsTheZoneForms) {
    const double zw = ZoneWidth(0, 0.25);
    const std::vector<TBandPair> pairs = {{0.5, -0.5, 0.3}, {1.2, -1.2, 0.1}};
    const auto bands = [zw, &pairs](double phase) { return DiodeBands({phase, zw, zw, 0.5, 0.25, 0}, pairs); };
    const TDiodeBands apart = bands(0.4);
    EXPECT_TRUE(apart.Apart);
    EXPECT_DOUBLE_EQ(apart.Gap, 0.6 * zw);
    EXPECT_DOUBLE_EQ(apart.Ec(-0.9), apart.Ec(0.9));
    EXPECT_TRUE(apart.Electrons.empty());
    double last = 0;
    for (double phase : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
        SCOPED_TRACE(phase);
        const TDiodeBands b = bands(phase);
        EXPECT_FALSE(b.Apart);
        EXPECT_DOUBLE_EQ(b.Zone, std::min(1.0, phase - 1) * zw);
        EXPECT_GE(b.Barrier, last);
        last = b.Barrier;
        // Carriers appear with the formed junction, only those inside the scene.
        EXPECT_EQ(b.Electrons.size(), phase >= 2 ? 1u : 0u);
    }
    const TDiodeBands formed = bands(2);
    ASSERT_EQ(formed.Holes.size(), 1u);
    EXPECT_DOUBLE_EQ(formed.Electrons[0].X, 0.5);
    EXPECT_GT(formed.Electrons[0].E, formed.Ec(0.5));
    EXPECT_DOUBLE_EQ(formed.Holes[0].X, -0.5);
    EXPECT_LT(formed.Holes[0].E, formed.Ev(-0.5));
}

}  // namespace
}  // namespace trelvano
