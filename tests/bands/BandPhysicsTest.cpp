// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The band picture as a physicist reads it: bands bent by the charges of the
// ionised dopants, the Fermi level where the doping puts it, and a diode whose
// majority carriers stand at their band edges, keep their energy and turn back
// at the step, with the quasi-Fermi levels e times the voltage apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BandModel.h"
#include "BandWindow.h"
#include "DiodeModel.h"
#include "HL.h"
#include "RunningCrystal.h"

namespace trelvano {
namespace {

TEST(ChargeBend, FollowsTheFixedChargesAndStaysFlatWithoutAnyOrWithEvenOnes) {
    // No charge, or the same charge in every column: level bands.
    for (const std::vector<double>& q : {std::vector<double>(12, 0.0), std::vector<double>(12, 0.1)}) {
        for (double e : ChargeBend(q)) EXPECT_DOUBLE_EQ(e, 0.0);
    }
    // Six columns of acceptor ions (-) beside six of donor ions (+): a step at the
    // boundary, the p side higher, level away from it.
    std::vector<double> pn(24, 0.0);
    for (int i = 6; i < 12; ++i) pn[i] = -0.1;
    for (int i = 12; i < 18; ++i) pn[i] = 0.1;
    const std::vector<double> b = ChargeBend(pn, 0.4);
    EXPECT_GT(b[4] - b[19], 0.3);
    EXPECT_LE(b[0] - b[23], 0.8 + 1e-12);  // never more than the two caps
    for (std::size_t i = 0; i + 1 < 8; ++i) EXPECT_GE(b[i + 1], b[i] - 1.0 / 64) << i;  // rises into the p part
    EXPECT_NEAR(b[0], b[1], 1.0 / 32);  // screened: level beyond the charges
    EXPECT_NEAR(b[23], b[22], 1.0 / 32);
    // A cap shrinks the step, never turns it.
    const std::vector<double> hot = ChargeBend(pn, 0.1);
    EXPECT_GT(hot[4] - hot[19], 0.1);
    EXPECT_LE(hot[0] - hot[23], 0.2 + 1e-12);
}

TEST(CrystalBands, TheFermiLevelFollowsTheDopingAndMovesToMidGapWhenHot) {
    struct Doping {
        const char* name;
        int dopant;  // 1 donors, -1 acceptors, 0 none
    };
    for (const Doping d : {Doping{"n", 1}, Doping{"p", -1}, Doping{"pure", 0}}) {
        SCOPED_TRACE(d.name);
        TGitter g;
        TElektronen e;
        TManualClock clock;
        TFadings f{clock};
        // The same doping in every column: one atom in three of the middle row.
        for (std::int32_t x = 0; x <= 8; ++x) {
            TAtom& a = g.GetAtom(x, 1);
            a.Dotierung = d.dopant;
            if (d.dopant > 0) a.Fehlstelle = 4;  // ionised donor
        }
        double last = -1;
        for (const std::int32_t t : {2, 10, 20}) {
            SCOPED_TRACE(t);
            const TCrystalBands b = CrystalBands({g, e, f, 0, 8, 0, 2, 0, 10, false, t, 0});
            ASSERT_EQ(b.Fermi.size(), 9u);
            for (double x : b.Bend) EXPECT_DOUBLE_EQ(x, 0.0);  // homogeneous: level bands
            const double above = b.Fermi[4] - b.Ev(4);      // the Fermi level over the valence band's edge
            const double fromMid = std::abs(above - 0.5);
            if (d.dopant == 0) {
                EXPECT_NEAR(above, 0.5, 0.05);
                continue;
            }
            EXPECT_EQ(above > 0.5, d.dopant > 0);
            if (t == 10) EXPECT_NEAR(fromMid, 0.5 - 0.18, 0.04);  // 0.2 eV from the band at room temperature
            if (last >= 0) EXPECT_LT(fromMid, last);             // nearer mid-gap when hotter
            last = fromMid;
        }
    }
}

// Example 4 as a class sees it: after 20 s at room temperature the bands step up
// into the p part at the boundary, and the one Fermi level lies near the
// conduction band in the n part and near the valence band in the p part.
TEST(CrystalBands, ThePnExampleGetsAStepAtItsBoundaryAndAPureOneStaysLevel) {
    for (const char* example : {"4 pn-Übergang.hl", "1 Reiner Kristall.hl"}) {
        SCOPED_TRACE(example);
        TRunningCrystal r(7, {780, 560});
        r.f.Load(QStringLiteral(TRELVANO_EXAMPLES "/") + QString::fromUtf8(example));
        r.f.TBZoom->SetPosition(ZoomPositionFor(30, r.f.TBZoom->Min(), r.f.TBZoom->Max()));
        r.f.TBZoomChange();
        r.f.TBTemperatur->SetPosition(10);
        r.Run(20000);
        r.f.BaendermodellItem->trigger();
        const TCrystalBands& b = std::get<TCrystalBands>(r.f.Baendermodell->Shown());
        const bool pn = std::string(example).starts_with("4");
        const double step = b.Ec(-6) - b.Ec(6);
        if (!pn) {
            EXPECT_DOUBLE_EQ(step, 0.0);
            continue;
        }
        EXPECT_GT(step, 0.35);
        EXPECT_LT(step, 1 - 2 * FermiDepth(b.KT, true) + 0.05);
        const double fermi = b.Fermi[std::size_t(6 - b.ColMin)];
        EXPECT_LT(b.Ec(6) - fermi, 0.4);
        EXPECT_LT(b.Fermi[std::size_t(-6 - b.ColMin)] - b.Ev(-6), 0.4);
    }
}

TDiodeBands Diode(double u, double t, double ms, const std::vector<TBandPair>& pairs = {}) {
    return DiodeBands({2, ZoneWidth(u, t), ZoneWidth(0, t), u, t, ms}, pairs);
}

TEST(DiodeBands, MajorityCarriersStandAtTheirEdgesAndTurnBackBelowTheStep) {
    for (const double u : {-0.6, 0.0, 0.6}) {
        for (const double t : {0.1, 0.5, 1.0}) {
            SCOPED_TRACE(testing::Message() << "u " << u << " t " << t);
            for (double ms = 0; ms < 20000; ms += 1250) {
                const TDiodeBands b = Diode(u, t, ms);
                ASSERT_EQ(b.MajorityElectrons.size(), std::size_t(kMajorityCarriers));
                ASSERT_EQ(b.MajorityHoles.size(), std::size_t(kMajorityCarriers));
                for (const TBandCarrier& e : b.MajorityElectrons) {
                    // In the conduction band where it is, never over the step: the
                    // ones over it are the diode window's current.
                    EXPECT_GE(e.E, b.Ec(e.X) - 1e-9);
                    EXPECT_LT(e.E, b.Ec(-1));
                    EXPECT_GE(e.X, -b.Zone);
                    EXPECT_LE(e.E - b.Ec(1), 12 * b.KT + 1e-9);
                }
                for (const TBandCarrier& h : b.MajorityHoles) {
                    EXPECT_LE(h.E, b.Ev(h.X) + 1e-9);
                    EXPECT_GT(h.E, b.Ev(1));
                    EXPECT_LE(h.X, b.Zone);
                }
            }
        }
    }
}

TEST(DiodeBands, TheCurrentsCarriersKeepTheirEnergyAcrossTheBend) {
    // One forward pair as the diode moves it: in from the edges towards its centre.
    for (const double u : {0.3, 0.8}) {
        SCOPED_TRACE(u);
        std::vector<double> electron, hole;
        for (double spread = 0.9; spread > 0.05; spread -= 0.1) {
            const TDiodeBands b = Diode(u, 0.5, 0, {{0.05 + spread, 0.05 - spread, 0.4}});
            ASSERT_EQ(b.Electrons.size(), 1u);
            electron.push_back(b.Electrons[0].E);
            hole.push_back(b.Holes[0].E);
            // Above the step's top, so over it; the hole below the n part's valence band.
            EXPECT_GE(b.Electrons[0].E, b.Ec(-1));
            EXPECT_LE(b.Holes[0].E, b.Ev(1));
        }
        for (double e : electron) EXPECT_DOUBLE_EQ(e, electron.front());
        for (double h : hole) EXPECT_DOUBLE_EQ(h, hole.front());
        // Where they meet, the electron drops into the hole: a jump, not a dot in the gap.
        const TDiodeBands meeting = Diode(u, 0.5, 0, {{0.06, 0.04, 0.4}});
        ASSERT_EQ(meeting.Jumps.size(), 1u);
        EXPECT_DOUBLE_EQ(meeting.Jumps[0].From, electron.front());
        EXPECT_DOUBLE_EQ(meeting.Jumps[0].To, hole.front());
    }
    // Reverse: made in the zone, each keeps the energy it was made with across the
    // bend, and gives the gain to the lattice beyond the zone.
    const TDiodeBands made = Diode(-0.5, 0.5, 0, {{0.0, 0.0, 0.5}});
    ASSERT_EQ(made.Jumps.size(), 1u);
    const double zone = made.Zone, kinetic = KineticEnergy(made.KT, 0.5);
    const TDiodeBands inZone = Diode(-0.5, 0.5, 0, {{zone * 0.6, -zone * 0.6, 0.5}});
    EXPECT_DOUBLE_EQ(inZone.Electrons[0].E, made.Jumps[0].To);
    EXPECT_DOUBLE_EQ(inZone.Holes[0].E, made.Jumps[0].From);
    const TDiodeBands gone = Diode(-0.5, 0.5, 0, {{0.95, -0.95, 0.5}});
    EXPECT_NEAR(gone.Electrons[0].E, gone.Ec(0.95) + kinetic, 0.01);
    EXPECT_NEAR(gone.Holes[0].E, gone.Ev(-0.95) - KineticEnergy(made.KT, 0.5), 0.01);
    // Across the steep step of full reverse voltage they stay inside their bands as drawn.
    for (double x = 0.05; x < 0.5; x += 0.05) {
        const TDiodeBands steep = Diode(-1, 0.5, 0, {{x, -x, 0.9}});
        EXPECT_LE(steep.Electrons[0].E, steep.Ec(x) + kBandDepth) << x;
        EXPECT_GE(steep.Holes[0].E, steep.Ev(-x) - kBandDepth) << x;
    }
    // Pairs the diode holds still, without a current, are thermal where they stand, and nothing jumps.
    const TDiodeBands held = DiodeBands({2, ZoneWidth(0, 0.5), ZoneWidth(0, 0.5), 0, 0.5, 0, false}, {{0.5, -0.2, 0.5}, {0.01, -0.01, 0.2}});
    EXPECT_TRUE(held.Jumps.empty());
    EXPECT_DOUBLE_EQ(held.Electrons[0].E, held.Ec(0.5) + kinetic);
    EXPECT_DOUBLE_EQ(held.Holes[0].E, held.Ev(-0.2) - kinetic);
}

TEST(DiodeBands, OneFermiLevelAtRestTwoUnderVoltageTheVoltageApart) {
    for (const double t : {0.0, 0.5, 1.0}) {
        SCOPED_TRACE(t);
        const TDiodeBands rest = Diode(0, t, 0);
        EXPECT_DOUBLE_EQ(rest.FermiN, rest.FermiP);
        EXPECT_DOUBLE_EQ(rest.Barrier, rest.RestBarrier);
        // Near the conduction band in the n part, near the valence band in the p part.
        EXPECT_GT(rest.FermiN, rest.Ev(1) + 0.5);
        EXPECT_LT(rest.FermiP, rest.Ec(-1) - 0.5);
        for (const double u : {-0.7, 0.4, 0.9}) {
            SCOPED_TRACE(u);
            const TDiodeBands b = Diode(u, t, 0);
            // e U: the step at rest less the step now, positive forward.
            EXPECT_NEAR(b.FermiN - b.FermiP, b.RestBarrier - b.Barrier, 1e-12);
            EXPECT_EQ(b.FermiN > b.FermiP, u > 0);
            // Each quasi-level is level through the zone and the other's beyond it.
            EXPECT_DOUBLE_EQ(ElectronFermi(b, 0), b.FermiN);
            EXPECT_DOUBLE_EQ(HoleFermi(b, 0), b.FermiP);
            EXPECT_DOUBLE_EQ(ElectronFermi(b, -1), b.FermiP);
            EXPECT_DOUBLE_EQ(HoleFermi(b, 1), b.FermiN);
        }
    }
}

}  // namespace
}  // namespace trelvano
