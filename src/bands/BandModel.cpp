// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BandModel.h"

#include <algorithm>
#include <cmath>

namespace trelvano {

double CrystalTilt(std::int32_t voltage, bool switchClosed) {
    // Electrons drift by -U (to the left for U > 0) only while the circuit is closed;
    // they run downhill, so the band rises towards the right for U > 0.
    return switchClosed ? kFullTilt * voltage / 10.0 : 0.0;
}

double TCrystalBands::Offset(double x) const {
    const double span = ColMax - ColMin + 1.0;
    const double mid = (ColMin + ColMax) / 2.0;
    return Tilt * (x - mid) / span;
}

double KineticHeight(double vx, double vy) {
    // The crystal limits a speed to 4 lattice units a step, so 16 is the hottest.
    // A cold electron still sits a little inside its band, where it can be seen.
    const double v2 = vx * vx + vy * vy;
    return 0.06 + 0.7 * kBandDepth * std::min(1.0, v2 / 16.0);
}

bool InView(double x, double y, std::int32_t colMin, std::int32_t colMax, std::int32_t rowMin, std::int32_t rowMax) {
    const double cx = std::floor(x + 0.5), cy = std::floor(y + 0.5);
    return cx >= colMin && cx <= colMax && cy >= rowMin && cy <= rowMax;
}

namespace {
// Holes are cold: they sit just under the valence band's edge. Holes at the same
// x (one column, the same side of their atoms) stand one under the other, far
// enough apart to be counted one by one, from the top row down.
// The band's lowest part stays free for its name.
constexpr double kHoleTop = 0.06, kHoleStep = 0.09, kHoleDeepest = 0.6;
}  // namespace

TCrystalBands CrystalBands(const TCrystalState& s) {
    TCrystalBands b;
    b.ColMin = s.ColMin;
    b.ColMax = s.ColMax;
    b.ViewLeft = s.ViewLeft;
    b.ViewRight = s.ViewRight;
    b.Tilt = CrystalTilt(s.Voltage, s.SwitchClosed);
    // The carriers the measurements count, and no other: one definition for both windows.
    const TCarriersInView v = CarriersInView(s.Gitter, s.Elektronen, s.Fadings, {s.Speed, s.Voltage, s.SwitchClosed},
                                             s.NowMs, s.ColMin, s.ColMax, s.RowMin, s.RowMax);
    // Both lists come column by column: each column's donors, then its acceptors.
    for (std::size_t i = 0, j = 0; i < v.Donors.size() || j < v.Acceptors.size();) {
        const std::int32_t x = j == v.Acceptors.size() || (i < v.Donors.size() && v.Donors[i].Col < v.Acceptors[j].Col)
                                   ? v.Donors[i].Col
                                   : v.Acceptors[j].Col;
        TBandDopants donors{x, true, 0, 0}, acceptors{x, false, 0, 0};
        for (; i < v.Donors.size() && v.Donors[i].Col == x; ++i) ++donors.Count, donors.Ionised += v.Donors[i].Ionised;
        for (; j < v.Acceptors.size() && v.Acceptors[j].Col == x; ++j)
            ++acceptors.Count, acceptors.Ionised += v.Acceptors[j].Ionised;
        if (donors.Count) b.Dopants.push_back(donors);
        if (acceptors.Count) b.Dopants.push_back(acceptors);
    }
    b.Holes.reserve(v.Holes.size());
    b.Electrons.reserve(v.Electrons.size());
    // In view column by column, top to bottom: the holes at one x come one after another within their column.
    const int stacked = static_cast<int>((kHoleDeepest - kHoleTop) / kHoleStep);
    for (std::size_t i = 0; i < v.Holes.size(); ++i) {
        const THoleInView& h = v.Holes[i];
        const double hx = FehlstellenPos(s.Gitter.GetAtom(h.Col, h.Row)).X;
        int above = 0;
        for (std::size_t j = i; j-- > 0 && v.Holes[j].Col == h.Col;)
            above += FehlstellenPos(s.Gitter.GetAtom(v.Holes[j].Col, v.Holes[j].Row)).X == hx;
        b.Holes.push_back({hx, b.Ev(hx) - kHoleTop - kHoleStep * (above % (stacked + 1))});
    }
    // A carrier is in its band from the moment it counts: the jump that made it
    // shows for a moment as a line, never as a dot in the gap.
    for (const TElectronInView& e : v.Electrons) {
        const double x = e.Pos.X, top = b.Ec(x) + KineticHeight(e.Vel.X, e.Vel.Y);
        b.Electrons.push_back({x, top});
        if (e.Flying && e.Progress < kJumpShows) {
            // Its first moment on its bond place: a donor's fifth electron from its level, a bond electron from the valence band.
            const double from = e.FromDonor ? b.Ec(x) - kDopantLevel : b.Ev(x);
            b.Jumps.push_back({x, from, top});
        }
    }
    const auto inView = [&s](double x, double y) { return InView(x, y, s.ColMin, s.ColMax, s.RowMin, s.RowMax); };
    for (int i = 0; i < s.Fadings.Count(); ++i) {
        const TFading& f = s.Fadings.Items(i);
        if (f.Retired || f.Kind != fkCaptureElectron) continue;
        const double t = FadeProgress(f.StartTime, s.NowMs, s.Speed);
        if (t >= kJumpShows || !inView(f.Pos.X, f.Pos.Y)) continue;
        const double x = f.Pos.X;
        b.Jumps.push_back({x, b.Ec(x), b.Ev(x)});
    }
    return b;
}

// ---- the diode ----

double BarrierForZone(double zone) {
    const double w = zone / kWidestZone;
    return kHighestBarrier * w * w;
}

double TDiodeBands::Offset(double x) const {
    if (Apart || Zone <= 0) return x < 0 ? Barrier : 0.0;
    // Depletion approximation with equal doping: a parabola on each side of the
    // junction, each taking half the barrier.
    if (x <= -Zone) return Barrier;
    if (x >= Zone) return 0.0;
    if (x <= 0) {
        const double s = (x + Zone) / Zone;
        return Barrier - Barrier / 2 * s * s;
    }
    const double s = (Zone - x) / Zone;
    return Barrier / 2 * s * s;
}

TDiodeBands DiodeBands(double phase, double zoneWidth, const std::vector<TBandPair>& pairs) {
    TDiodeBands b;
    if (phase < 1) {
        // The two pieces are apart: same material, so their bands lie level.
        b.Apart = true;
        b.Gap = (1 - phase) * zoneWidth;
    } else {
        // As the zone forms (the junction picture's width grows with the phase), so does the step.
        b.Apart = false;
        b.Zone = phase < 2 ? (phase - 1) * zoneWidth : zoneWidth;
        b.Barrier = BarrierForZone(b.Zone);
    }
    // The junction picture shows its carriers only once the diode is formed; so does this one.
    if (phase < 2) return b;
    for (const TBandPair& p : pairs) {
        const double lift = 0.08 + 0.5 * kBandDepth * p.Level;
        if (p.Electron < 1 && p.Electron > -1) b.Electrons.push_back({p.Electron, b.Ec(p.Electron) + lift});
        if (p.Hole > -1 && p.Hole < 1) b.Holes.push_back({p.Hole, b.Ev(p.Hole) - lift});
    }
    return b;
}

std::vector<double> DiodeDopantColumns() {
    std::vector<double> xs;
    for (int i = 0; i < 12; ++i) xs.push_back(0.04 + i * 0.08);
    return xs;
}

}  // namespace trelvano
