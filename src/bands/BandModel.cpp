// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BandModel.h"

#include <algorithm>
#include <array>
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
    double bend = 0;
    if (!Bend.empty()) {
        const double at = std::clamp(x - ColMin, 0.0, double(Bend.size() - 1));
        const auto i = static_cast<std::size_t>(at);
        bend = i + 1 < Bend.size() ? Bend[i] + (Bend[i + 1] - Bend[i]) * (at - double(i)) : Bend[i];
    }
    return Tilt * (x - mid) / span + bend;
}

double ThermalEnergy(std::int32_t temperatureStep) {
    // Boltzmann's constant in eV per kelvin; step 10 is 300 K.
    return 8.617e-5 * 30.0 * std::max(0, temperatureStep) / kGapEV;
}

namespace {
// The part of a Maxwell-Boltzmann gas whose kinetic energy lies below x kT.
double BelowX(double x) {
    if (x <= 0) return 0;
    constexpr double kPi = 3.14159265358979323846;
    return std::erf(std::sqrt(x)) - 2 * std::sqrt(x / kPi) * std::exp(-x);
}

// x for the parts 0, 1/n .. 1 - 1/n, worked out once: carriers are looked up by the thousand.
constexpr int kSpreadSteps = 512;
const std::array<double, kSpreadSteps>& SpreadTable() {
    static const std::array<double, kSpreadSteps> table = [] {
        std::array<double, kSpreadSteps> t{};
        for (int i = 0; i < kSpreadSteps; ++i) {
            const double u = double(i) / kSpreadSteps;
            double lo = 0, hi = 30;
            for (int k = 0; k < 60; ++k) (BelowX((lo + hi) / 2) < u ? lo : hi) = (lo + hi) / 2;
            t[std::size_t(i)] = (lo + hi) / 2;
        }
        return t;
    }();
    return table;
}

std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double UnitOf(std::uint64_t h) { return double(Mix(h) >> 11) * 0x1.0p-53; }

// Silicon's effective densities of states at 300 K, per cubic centimetre, and the doping the Fermi level assumes.
constexpr double kNc = 2.8e19, kNv = 1.04e19, kDoping = 1e16;

// The column's doping seen over this many neighbours each way: a region's Fermi
// level, not a single atom's.
constexpr int kFermiReach = 2;
// How strongly a column's charge bends the bands: k in the bend's equation.
constexpr double kBendPerCharge = 0.9;
}  // namespace

double KineticEnergy(double kT, double u) {
    if (kT <= 0) return 0;
    const auto& t = SpreadTable();
    const double at = std::clamp(u, 0.0, 1.0) * (kSpreadSteps - 1);
    const auto i = static_cast<std::size_t>(at);
    const double x = i + 1 < t.size() ? t[i] + (t[i + 1] - t[i]) * (at - double(i)) : t[i];
    return kT * x;
}

double BelowEnergy(double kT, double e) {
    if (kT <= 0) return e > 0 ? 1.0 : 0.0;
    return BelowX(e / kT);
}

double ElectronSpread(double vx, double vy) {
    // The direction of an isotropic walk is spread evenly; folded to 0 .. pi it
    // turns smoothly, so the energy does too.
    constexpr double kPi = 3.14159265358979323846;
    return std::abs(std::atan2(vy, vx)) / kPi;
}

double HoleSpread(std::int32_t col, std::int32_t row, int bond) {
    return UnitOf((std::uint64_t(std::uint32_t(col)) << 34) ^ (std::uint64_t(std::uint32_t(row)) << 3) ^
                  std::uint64_t(bond & 7));
}

std::vector<double> ChargeBend(const std::vector<double>& q, double most) {
    // phi'' - phi / L^2 = k q between column centres, no field beyond the ends:
    // a charge lowers the bands where it is positive (an ion of a donor), and the
    // carriers it draws screen it beyond L. Tridiagonal, solved in one sweep each way.
    const std::size_t n = q.size();
    std::vector<double> ec(n, 0.0);
    if (n == 0) return ec;
    const double diagonal = 2 + 1 / (kScreening * kScreening);
    std::vector<double> c(n, 0.0), d(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        // A missing neighbour beyond an end has the end's own value.
        const double b = -diagonal + (i == 0 ? 1 : 0) + (i + 1 == n ? 1 : 0);
        const double lower = i == 0 ? 0.0 : 1.0, upper = i + 1 == n ? 0.0 : 1.0;
        const double m = b - lower * (i == 0 ? 0.0 : c[i - 1]);
        c[i] = upper / m;
        d[i] = (kBendPerCharge * q[i] - lower * (i == 0 ? 0.0 : d[i - 1])) / m;
    }
    ec[n - 1] = d[n - 1];
    for (std::size_t i = n - 1; i-- > 0;) ec[i] = d[i] - c[i] * ec[i + 1];
    double mean = 0;
    for (double e : ec) mean += e;
    mean /= double(ec.size());
    // The step between an n and a p part cannot pass the step between their Fermi
    // levels: that is where the carriers stop moving across.
    most = std::clamp(most, 0.02, kMostBend);
    // In steps of a sixty-fourth of the gap, a pixel or two, so that the picture's
    // background changes only when the bands visibly do.
    for (double& e : ec) e = std::round(64 * most * std::tanh((e - mean) / most)) / 64;
    return ec;
}

namespace {
double DensityRatio(double kT, double n0) {
    const double kelvin = kT * kGapEV / 8.617e-5;
    const double scale = std::pow(kelvin / 300.0, 1.5);
    const double ni = std::sqrt(kNc * kNv) * scale * std::exp(-0.5 / kT);
    const double majority = kDoping / 2 + std::sqrt(kDoping * kDoping / 4 + ni * ni);
    return n0 * scale / majority;
}
}  // namespace

double FermiDepth(double kT, bool nType) {
    if (kT <= 0) return 0;
    return std::clamp(kT * std::log(DensityRatio(kT, nType ? kNc : kNv)), 0.0, 0.5);
}

double IntrinsicFermi(double kT) { return 0.5 + 0.5 * kT * std::log(kNv / kNc); }

bool InView(double x, double y, std::int32_t colMin, std::int32_t colMax, std::int32_t rowMin, std::int32_t rowMax) {
    const double cx = std::floor(x + 0.5), cy = std::floor(y + 0.5);
    return cx >= colMin && cx <= colMax && cy >= rowMin && cy <= rowMax;
}

TCrystalBands CrystalBands(const TCrystalState& s) {
    TCrystalBands b;
    b.ColMin = s.ColMin;
    b.ColMax = s.ColMax;
    b.ViewLeft = s.ViewLeft;
    b.ViewRight = s.ViewRight;
    b.Tilt = CrystalTilt(s.Voltage, s.SwitchClosed);
    b.KT = ThermalEnergy(s.Temperature);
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
    // Each column's fixed charge per atom: its ionised dopants. The free carriers
    // come in as the screening of that charge, as they gather on average; one by one,
    // the model's handful would swing the bands with every hop.
    const std::size_t cols = s.ColMax >= s.ColMin ? std::size_t(s.ColMax - s.ColMin + 1) : 0;
    if (cols > 0) {
        std::vector<double> q(cols, 0.0), donors(cols, 0.0), acceptors(cols, 0.0);
        const auto at = [&](std::int32_t col) -> std::size_t {
            return std::size_t(std::clamp(col, s.ColMin, s.ColMax) - s.ColMin);
        };
        for (const TBandDopants& d : b.Dopants) {
            q[at(d.Col)] += d.Donor ? d.Ionised : -d.Ionised;
            (d.Donor ? donors : acceptors)[at(d.Col)] += d.Count;
        }
        const double rows = std::max(1, s.RowMax - s.RowMin + 1);
        for (double& c : q) c /= rows;
        // Equilibrium lets the bands of an n and a p part part by the gap less both Fermi depths.
        b.Bend = ChargeBend(q, (1 - FermiDepth(b.KT, true) - FermiDepth(b.KT, false)) / 2);
        // Where the Fermi level of the region around each column would lie: near
        // the conduction band where donors outnumber acceptors, near the valence
        // band where acceptors do, mid-gap without doping, and between for mixed
        // doping. In equilibrium it is one level through the whole crystal, so the
        // line is their mean; a voltage tilts it with the bands.
        const double depthN = FermiDepth(b.KT, true), depthP = FermiDepth(b.KT, false), mid = IntrinsicFermi(b.KT);
        const double span = s.ColMax - s.ColMin + 1.0, middle = (s.ColMin + s.ColMax) / 2.0;
        double mean = 0;
        for (std::size_t c = 0; c < cols; ++c) {
            double nd = 0, na = 0;
            for (std::size_t k = c >= kFermiReach ? c - kFermiReach : 0; k < std::min(cols, c + kFermiReach + 1); ++k)
                nd += donors[k], na += acceptors[k];
            const double f = nd + na > 0 ? (nd - na) / (nd + na) : 0.0;
            const double level = f >= 0 ? mid + f * (1 - depthN - mid) : mid + f * (mid - depthP);
            mean += b.Bend[c] + level;
        }
        mean /= double(cols);
        b.Fermi.resize(cols);
        mean = std::round(64 * mean) / 64;
        for (std::size_t c = 0; c < cols; ++c) b.Fermi[c] = mean + b.Tilt * (s.ColMin + double(c) - middle) / span;
    }
    b.Holes.reserve(v.Holes.size());
    b.Electrons.reserve(v.Electrons.size());
    // A carrier's height above its band's edge is its kinetic energy, a few kT.
    for (const THoleInView& h : v.Holes) {
        const double hx = FehlstellenPos(s.Gitter.GetAtom(h.Col, h.Row)).X;
        b.Holes.push_back({hx, b.Ev(hx) - KineticEnergy(b.KT, HoleSpread(h.Col, h.Row, h.Bond))});
    }
    // A carrier is in its band from the moment it counts: the jump that made it
    // shows for a moment as a line, never as a dot in the gap.
    for (const TElectronInView& e : v.Electrons) {
        const double x = e.Pos.X, top = b.Ec(x) + KineticEnergy(b.KT, ElectronSpread(e.Vel.X, e.Vel.Y));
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

namespace {
// Where the conduction band of a formed diode lies e above the n part's: the
// bend is a parabola on each side of the junction (see Offset).
double RiseAt(const TDiodeBands& b, double e) {
    if (b.Barrier <= 0 || b.Zone <= 0 || e <= 0) return b.Zone;
    if (e >= b.Barrier) return -b.Zone;
    if (e <= b.Barrier / 2) return b.Zone * (1 - std::sqrt(2 * e / b.Barrier));
    return -b.Zone + b.Zone * std::sqrt(2 * (b.Barrier - e) / b.Barrier);
}

// Back and forth between from and to at speed (per second), starting at part phase of the way.
double ToAndFro(double from, double to, double speed, double phase, double seconds) {
    const double length = std::max(1e-9, to - from);
    const double s = std::fmod(2 * phase + speed * seconds / length, 2.0);
    return from + length * (s < 1 ? s : 2 - s);
}

// A pair whose carriers are this close has just been made or is just meeting.
constexpr double kPairMeets = 0.04;
// How far beyond the zone a carrier has given its gain on the bend to the lattice, to 1/e.
constexpr double kCooling = 0.08;
// kT of the diode at full temperature, in band gaps: 600 K.
constexpr double kDiodeHottest = 8.617e-5 * 600 / kGapEV;
}  // namespace

TDiodeBands DiodeBands(const TDiodeState& s, const std::vector<TBandPair>& pairs) {
    TDiodeBands b;
    if (s.Phase < 1) {
        // The two pieces are apart: same material, so their bands lie level.
        b.Apart = true;
        b.Gap = (1 - s.Phase) * s.Zone;
    } else {
        // As the zone forms (the junction picture's width grows with the phase), so does the step.
        b.Apart = false;
        b.Zone = s.Phase < 2 ? (s.Phase - 1) * s.Zone : s.Zone;
        b.Barrier = BarrierForZone(b.Zone);
    }
    b.RestBarrier = BarrierForZone(s.RestZone);
    b.KT = kDiodeHottest * std::clamp(s.Temperature, 0.0, 1.0);
    // In equilibrium one Fermi level runs through both parts, so the step at rest
    // is what lies between the two parts' own Fermi levels.
    const double depth = std::clamp((1 - b.RestBarrier) / 2, 0.02, 0.5);
    b.FermiN = b.Ec(1) - depth;
    b.FermiP = b.Ev(-1) + depth;

    // The majority carriers: each with its own speed, start and place in the
    // thermal spread, the same from picture to picture. Those whose energy would
    // carry them over the step are the ones the diode window moves as its
    // current; these stay below it and turn back on the bend.
    const double seconds = s.NowMs / 1000.0;
    const double room = b.Apart ? 1.0 : BelowEnergy(b.KT, b.Barrier);
    for (int i = 0; i < kMajorityCarriers; ++i) {
        for (const bool n : {true, false}) {
            const std::uint64_t seed = std::uint64_t(i) * 4 + (n ? 1 : 2);
            const double u = UnitOf(seed * 3) * room, speed = 0.08 + 0.12 * UnitOf(seed * 3 + 1);
            const double kin = KineticEnergy(b.KT, u);
            const double turn = b.Apart ? b.Gap : RiseAt(b, kin);
            const double x = ToAndFro(turn, 1.0, speed, UnitOf(seed * 3 + 2), seconds);
            if (n)
                b.MajorityElectrons.push_back({x, b.Ec(1) + kin});
            else
                b.MajorityHoles.push_back({-x, b.Ev(-1) - kin});
        }
    }
    // The junction picture shows its carriers only once the diode is formed; so does this one.
    if (s.Phase < 2) return b;
    const bool forward = s.Voltage >= 0;
    for (const TBandPair& p : pairs) {
        const double ke = KineticEnergy(b.KT, p.Level), kh = KineticEnergy(b.KT, 1 - p.Level);
        const double centre = (p.Electron + p.Hole) / 2, spread = (p.Electron - p.Hole) / 2;
        // Forward, they come in over the step from either side: the electron above
        // the p part's conduction band, the hole below the n part's valence band.
        // Reverse, both are made in the zone and keep the energy they had there.
        // Beyond the zone a carrier gives what it gained on the bend to the lattice
        // within kCooling; a pair the diode holds still has long given it.
        const double e = forward ? b.Ec(-1) + ke : b.Ec(centre) + ke;
        const double h = forward ? b.Ev(1) - kh : b.Ev(centre) - kh;
        const double past = std::max(0.0, p.Electron - b.Zone), pastHole = std::max(0.0, -b.Zone - p.Hole);
        const double electron = !s.Moving                ? b.Ec(p.Electron) + ke
                                : forward || past <= 0 ? e
                                                       : b.Ec(p.Electron) + ke + (e - b.Ec(b.Zone) - ke) * std::exp(-past / kCooling);
        const double hole = !s.Moving                    ? b.Ev(p.Hole) - kh
                            : forward || pastHole <= 0 ? h
                                                       : b.Ev(p.Hole) - kh - (b.Ev(-b.Zone) - kh - h) * std::exp(-pastHole / kCooling);
        // A carrier running down the field of a steep step gives energy to the lattice
        // on its way too: made in the zone, it never lies deeper in its band than the band is drawn.
        const double most = 0.9 * kBandDepth;
        const double e1 = forward ? electron : std::min(electron, b.Ec(p.Electron) + most);
        const double h1 = forward ? hole : std::max(hole, b.Ev(p.Hole) - most);
        if (p.Electron < 1 && p.Electron > -1) b.Electrons.push_back({p.Electron, e1});
        if (p.Hole > -1 && p.Hole < 1) b.Holes.push_back({p.Hole, h1});
        if (s.Moving && spread < kPairMeets && centre > -1 && centre < 1)
            b.Jumps.push_back({centre, forward ? e : h, forward ? h : e});
    }
    return b;
}

double ElectronFermi(const TDiodeBands& b, double x) {
    if (b.Apart) return x > 0 ? b.FermiN : b.FermiP;
    if (x >= -b.Zone) return b.FermiN;
    const double t = std::clamp((-b.Zone - x) / kFermiJoin, 0.0, 1.0);
    return b.FermiN + (b.FermiP - b.FermiN) * t;
}

double HoleFermi(const TDiodeBands& b, double x) {
    if (b.Apart) return x > 0 ? b.FermiN : b.FermiP;
    if (x <= b.Zone) return b.FermiP;
    const double t = std::clamp((x - b.Zone) / kFermiJoin, 0.0, 1.0);
    return b.FermiP + (b.FermiN - b.FermiP) * t;
}

std::vector<double> DiodeDopantColumns() {
    std::vector<double> xs;
    for (int i = 0; i < 12; ++i) xs.push_back(0.04 + i * 0.08);
    return xs;
}

}  // namespace trelvano
