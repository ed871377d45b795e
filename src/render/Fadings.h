// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fade effects of the crystal window: short animations of an electron leaving
// or entering a bond and of its atom changing between its complete and its hole
// picture. The list only keeps them; the picture code draws and ends them.
//
// How the simulation uses it:
//  - a bond breaks: AddBreak(atom, velocity) after setting the atom's Fehlstelle
//    and Busy; the electron flies from its bond place along velocity and, when
//    the effect ends, joins the free electrons at bond place + velocity, moving
//    with velocity; the atom effect clears Busy when it ends.
//  - an electron is captured: AddCapture(atom, holePos) with the hole's place
//    taken before Fehlstelle is reset, then Fehlstelle := -1 and Busy := true;
//    when the atom effect ends its cell is redrawn and Busy is cleared.
//  - Pending counts the electrons inside effects (kinds 0 and 2), which the
//    carrier count adds to the free electrons.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "Clock.h"
#include "Elektronen.h"
#include "Gitter.h"
#include "RealPoint.h"

namespace trelvano {

// Where a crystal's electrons are: its visible cells and half a cell around
// them, in lattice units. An electron flying out of a bond at the edge stops at
// the edge, where it can be seen. Unbounded by default.
struct TElectronBox {
    Real XMin = -std::numeric_limits<Real>::infinity(), XMax = std::numeric_limits<Real>::infinity();
    Real YMin = -std::numeric_limits<Real>::infinity(), YMax = std::numeric_limits<Real>::infinity();
    static TElectronBox AroundCells(std::int32_t colMin, std::int32_t colMax, std::int32_t rowMin,
                                    std::int32_t rowMax) {
        return {colMin - 0.5, colMax + 0.5, rowMin - 0.5, rowMax + 0.5};
    }
    bool Contains(TRealPoint p) const { return p.X >= XMin && p.X <= XMax && p.Y >= YMin && p.Y <= YMax; }
    TRealPoint Clamp(TRealPoint p) const {
        return {p.X < XMin ? XMin : p.X > XMax ? XMax : p.X, p.Y < YMin ? YMin : p.Y > YMax ? YMax : p.Y};
    }
};

enum TFadingKind : std::uint8_t {
    fkCaptureElectron = 0,  // the captured electron on its bond place, free colour to bound
    fkCaptureAtom = 1,      // the atom whose hole is filled, hole picture to complete picture
    fkBreakElectron = 2,    // the leaving electron, bound to free on its place, then flying along Vel
    fkBreakAtom = 3,        // the atom losing the electron, complete picture to hole picture
};

struct TFading {
    TAtom* Atom = nullptr;  // not owned
    TFadingKind Kind = fkCaptureElectron;
    TRealPoint Pos;        // lattice units: the bond place for electron effects, the atom's cell for atom effects
    TRealPoint Vel;        // flight of a leaving electron; zero for the other kinds
    double StartTime = 0;  // milliseconds on the list's clock
    bool Retired = false;  // ended, waiting in the list for Sweep
};

class TFadings {
public:
    // The clock stamps each effect's start; the picture code reads the same clock.
    explicit TFadings(IClock& clock = GlobalClock());
    ~TFadings();
    TFadings(const TFadings&) = delete;
    TFadings& operator=(const TFadings&) = delete;

    int Count() const { return static_cast<int>(list_.size()); }
    // The effect itself, not removed; EListError outside 0 .. Count - 1.
    TFading& Items(int index);
    const TFading& Items(int index) const;
    // Appends an effect that starts now; kinds 0 and 2 raise Pending.
    void Add(TAtom& atom, TFadingKind kind, TRealPoint pos, TRealPoint vel);
    // Removes an effect without its end actions; kinds 0 and 2 lower Pending.
    void Delete(int index);
    // Like Delete, but the effect stays in the list, marked, until Sweep takes all
    // marked ones out in one pass: a frame that ends many effects shifts the list
    // once instead of once per effect. Indices below a retired one do not move.
    void Retire(int index);
    void Sweep();
    // Electrons on their way into or out of a bond.
    int Pending() const { return pending_; }

    // A bond of atom has just broken (its Fehlstelle already set): the electron
    // effect at the freed place, then the atom effect at the atom's cell.
    void AddBreak(TAtom& atom, TRealPoint vel);
    // An electron falls into atom's hole at holePos: the electron effect there,
    // then the atom effect at the atom's cell.
    void AddCapture(TAtom& atom, TRealPoint holePos);

    IClock& Clock() const { return *clock_; }
    void SetClock(IClock& clock) { clock_ = &clock; }

private:
    void CheckIndex(int index) const;

    std::vector<std::unique_ptr<TFading>> list_;
    int pending_ = 0;
    IClock* clock_;
};

// How far an effect has run: elapsed seconds times speed / 10, so it lasts
// 10 / speed seconds. A clock that went back counts as no time at all.
double FadeProgress(double startMs, double nowMs, std::int32_t speed);

// Ends the effect at index and removes it: a capture-atom effect redraws its
// cell through redrawCell(col, row) into background and frame, a break-electron
// effect adds its electron at Pos + Vel with velocity Vel, and both atom kinds
// clear their atom's Busy. An electron that would land outside box lands on its edge.
// With retire, the effect is retired instead of deleted (TFadings::Retire).
// drift is how far the closed circuit moved a leaving electron along its flight:
// it lands where its flight was drawn, and that way counts as charge carried.
void EndFading(TFadings& fadings, int index, TElektronen& electrons,
               const std::function<void(std::int32_t, std::int32_t)>& redrawCell, bool retire = false,
               const TElectronBox& box = {}, Real drift = 0);

}  // namespace trelvano
