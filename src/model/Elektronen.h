// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The free electrons of one crystal window, in the order they were added.
#include <cstdint>
#include <memory>
#include <vector>

#include "RealPoint.h"

namespace trelvano {

class TElektron {
public:
    TElektron(const TRealPoint& pos, const TRealPoint& vel) : Pos(pos), Vel(vel) {}
    TRealPoint Pos;  // lattice units
    TRealPoint Vel;  // lattice units per step
};

class TElektronen {
public:
    TElektronen() = default;
    ~TElektronen();
    TElektronen(const TElektronen&) = delete;
    TElektronen& operator=(const TElektronen&) = delete;

    int Count() const { return static_cast<int>(List.size()); }
    TElektron& Items(int index);
    const TElektron& Items(int index) const;
    void Add(TRealPoint pos, TRealPoint vel);
    void Delete(int index);
    // The last-added electron within 0.08 lattice units of P, or -1.
    int FindAt(const TRealPoint& p) const;

    // Pairs made and taken back since the list was made, for the measurements.
    std::uint64_t Freed = 0, Captured = 0;
    // Charges the closed circuit carried round: +1 for an electron that left at
    // the left end and came back at the right, or a hole that left at the right
    // end and came back at the left; -1 the other way.
    std::int64_t CarriedRound = 0;
    // The charge through the ammeter so far, in elementary charges. A charge that
    // moves a part of the crystal's length along it drives that part of one
    // charge through the circuit at once (the Shockley-Ramo theorem), so the
    // meter reads a steady current, not one charge at each end. Over a long time
    // it equals CarriedRound. Positive as CarriedRound.
    double Carried = 0;

private:
    std::vector<std::unique_ptr<TElektron>> List;
};

}  // namespace trelvano
