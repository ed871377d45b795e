// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The energy-band picture of a crystal or a diode as plain numbers: where the
// bands lie across the piece, where each carrier sits in them. Energies are in
// units of the band gap, electron energy upward; the valence band's top edge of
// an unbiased crystal is 0 and the conduction band's bottom edge 1. No widgets.
#include <cstdint>
#include <vector>

#include "CarriersShown.h"
#include "Elektronen.h"
#include "Fadings.h"
#include "Gitter.h"

namespace trelvano {

// How deep the two bands are drawn below and above the gap.
constexpr double kBandDepth = 0.5;
// Silicon's band gap in eV: the unit of every energy here.
constexpr double kGapEV = 1.12;
// A donor's level lies this far below the conduction band, an acceptor's this far above the valence band:
// about three times as deep as phosphorus or boron in silicon (0.045 eV), so that a level stands apart from its band.
constexpr double kDopantLevel = 0.14;
// How far the crystal's own charges may bend its bands from their mean, either way.
constexpr double kMostBend = 0.5;
// Tilt of the conduction band from the left end of the crystal to its right end at full voltage.
constexpr double kFullTilt = 0.8;

// A carrier (or an electron on its way) at X with energy E.
struct TBandCarrier {
    double X = 0;
    double E = 0;
    friend bool operator==(const TBandCarrier&, const TBandCarrier&) = default;
};

// A jump of an electron at X from energy From to energy To.
struct TBandJump {
    double X = 0;
    double From = 0, To = 0;
    friend bool operator==(const TBandJump&, const TBandJump&) = default;
};

// How long a jump shows, as a part of its effect's run: a quarter of a second
// at the usual speed 6, long enough to be seen between two pictures.
constexpr double kJumpShows = 0.15;

// The doping of one column: how many donors or acceptors it holds and how many of them are ionised.
struct TBandDopants {
    std::int32_t Col = 0;
    bool Donor = true;
    int Count = 0;
    int Ionised = 0;
    friend bool operator==(const TBandDopants&, const TBandDopants&) = default;
};

// What the band window of a crystal shows. X is in lattice units, as in the crystal.
struct TCrystalBands {
    std::int32_t ColMin = 0, ColMax = 0;
    // x at the left and right edge of the crystal's picture, which may cut the outer
    // columns; when equal, the outer cells' edges.
    double ViewLeft = 0, ViewRight = 0;
    // Conduction band at the right end minus at the left end, from the applied voltage.
    double Tilt = 0;
    // The bend the crystal's own charges give its bands, at each column's centre
    // from ColMin on; straight between the centres, level beyond the outer ones.
    std::vector<double> Bend;
    // Where the Fermi level lies at each column's centre, as for silicon of that
    // doping at this temperature.
    std::vector<double> Fermi;
    // kT in band gaps.
    double KT = 0;
    std::vector<TBandDopants> Dopants;  // doped columns, left to right
    // Every free electron counted in view, also one still flying out of its bond.
    std::vector<TBandCarrier> Electrons;
    std::vector<TBandCarrier> Holes;
    // Electrons that have just jumped between the bands: a bond breaking lifts one
    // from the valence band (a donor's from its level), a capture drops one back.
    // A jump shows for a moment as a dotted line, no carrier.
    std::vector<TBandJump> Jumps;
    friend bool operator==(const TCrystalBands&, const TCrystalBands&) = default;

    // Band edges at X.
    double Ec(double x) const { return 1 + Offset(x); }
    double Ev(double x) const { return Offset(x); }
    double Offset(double x) const;
};

// The crystal's state the band picture reads, all as it stands now.
struct TCrystalState {
    TGitter& Gitter;
    const TElektronen& Elektronen;
    const TFadings& Fadings;
    std::int32_t ColMin, ColMax, RowMin, RowMax;
    std::int32_t Voltage;  // slider, -10 .. 10
    std::int32_t Speed;    // slider, 1 .. 20
    bool SwitchClosed;
    std::int32_t Temperature;  // slider, 0 .. 20
    double NowMs;          // the crystal's own time, which its effects run in
    double ViewLeft = 0, ViewRight = 0;  // x at the edges of the crystal's picture
};

// The tilt that drives electrons the way the crystal drives them: with a positive
// voltage they drift to the left, so there the conduction band lies lower.
double CrystalTilt(std::int32_t voltage, bool switchClosed);
// kT in band gaps for a temperature step of the crystal: step 10 is about room
// temperature (300 K), step 20 about 600 K.
double ThermalEnergy(std::int32_t temperatureStep);
// The kinetic energy of a carrier in band gaps whose place in the thermal spread
// is u (0 .. 1): the energy below which a part u of all carriers lie in a
// Maxwell-Boltzmann distribution at kT.
double KineticEnergy(double kT, double u);
// The part of all carriers whose kinetic energy lies below e, at kT.
double BelowEnergy(double kT, double e);
// A free electron's place in the thermal spread: its energy changes as its
// random walk turns it, as an electron's does at each collision.
double ElectronSpread(double vx, double vy);
// A hole's place in the thermal spread, new at each hop.
double HoleSpread(std::int32_t col, std::int32_t row, int bond);
// The bend of a crystal's bands from the fixed charge of each of its columns (its
// ionised dopants), in elementary charges per atom: a one-dimensional Poisson
// solution in which the free carriers screen the charge beyond kScreening
// columns, as they gather where the bands invite them. Its mean is 0, and it is
// held within most (at most kMostBend) either way.
constexpr double kScreening = 3.0;
std::vector<double> ChargeBend(const std::vector<double>& chargePerAtom, double most = kMostBend);
// How far the Fermi level lies below the conduction band (n, donors more than
// acceptors) or above the valence band (p), in band gaps, for silicon with 10^16
// dopants a cubic centimetre at kT; intrinsic: mid-gap.
double FermiDepth(double kT, bool nType);
// The Fermi level of an intrinsic crystal, from the valence band's edge.
double IntrinsicFermi(double kT);
// Whether a point in lattice units is in view: the cell whose atom is nearest is visible.
bool InView(double x, double y, std::int32_t colMin, std::int32_t colMax, std::int32_t rowMin, std::int32_t rowMax);
// The band picture of a crystal. The crystal is only read.
TCrystalBands CrystalBands(const TCrystalState& s);

// ---- the diode ----

// The diode's pairs as the band picture needs them, in half-widths of the scene
// (-1 left edge, 1 right edge) and Level 0 .. 1 as in the junction picture.
struct TBandPair {
    double Electron = 0, Hole = 0, Level = 0;
};

// The diode's state the band picture reads.
struct TDiodeState {
    double Phase = 0;        // assembly, 2 when formed
    double Zone = 0;         // the zone's half-width now, a fraction of half the scene
    double RestZone = 0;     // the same without voltage: the zone of the diode at rest
    double Voltage = 0;      // -1 .. 1, positive forward
    double Temperature = 0;  // 0 .. 1
    double NowMs = 0;        // the diode's own time
    // Whether the diode moves its pairs: without a current it holds them where they are.
    bool Moving = true;
};

// What the band window of a diode shows. X in half-widths of the scene.
struct TDiodeBands {
    // Below 1 the two pieces are apart, with a gap of half-width Gap between them.
    bool Apart = true;
    double Gap = 0;
    // Half-width of the bend and its height: the p side lies Barrier above the n side.
    double Zone = 0;
    double Barrier = 0;
    // The barrier without voltage: e times the built-in voltage.
    double RestBarrier = 0;
    // The quasi-Fermi levels far in the n and the p part: e times the voltage apart.
    double FermiN = 0, FermiP = 0;
    double KT = 0;
    // The carriers of the current, as the diode window moves them: each keeps its energy.
    std::vector<TBandCarrier> Electrons, Holes;
    // The majority carriers in each part, near their band edges: electrons in the
    // n part, holes in the p part. Each turns back where its band rises above its energy.
    std::vector<TBandCarrier> MajorityElectrons, MajorityHoles;
    // A pair made or meeting at the moment.
    std::vector<TBandJump> Jumps;
    friend bool operator==(const TDiodeBands&, const TDiodeBands&) = default;

    double Offset(double x) const;
    double Ec(double x) const { return 1 + Offset(x); }
    double Ev(double x) const { return Offset(x); }
};

// The widest zone the diode reaches (full reverse voltage, cold) and the barrier it has then.
constexpr double kWidestZone = 0.45;
constexpr double kHighestBarrier = 2.0;
// The depletion law: the barrier grows with the square of the zone's width.
double BarrierForZone(double zone);
// Bands for the diode's state and the pairs whose carriers are inside the scene.
TDiodeBands DiodeBands(const TDiodeState& s, const std::vector<TBandPair>& pairs);
// The quasi-Fermi levels at x: the electrons' is level through the zone from the
// n part and joins the holes' within kFermiJoin beyond it; the holes' likewise.
constexpr double kFermiJoin = 0.2;
double ElectronFermi(const TDiodeBands& b, double x);
double HoleFermi(const TDiodeBands& b, double x);
// How many majority carriers each part shows.
constexpr int kMajorityCarriers = 60;
// The columns of dopant levels drawn in each piece, as x in half-widths (n side; p is the mirror).
std::vector<double> DiodeDopantColumns();

}  // namespace trelvano
