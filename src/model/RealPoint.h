// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Points and displacements in lattice units.

namespace trelvano {

using Real = double;

struct TRealPoint {
    Real X = 0;
    Real Y = 0;
};

constexpr TRealPoint ZeroPoint{0, 0};

inline TRealPoint MakeRealPoint(Real x, Real y) { return TRealPoint{x, y}; }
inline Real Dist2(const TRealPoint& a, const TRealPoint& b) {
    const Real dx = b.X - a.X, dy = b.Y - a.Y;
    return dx * dx + dy * dy;
}
inline bool SamePoint(const TRealPoint& a, const TRealPoint& b) { return a.X == b.X && a.Y == b.Y; }
// Shortens V to length Max if it is longer.
void LimitLength(TRealPoint& v, Real max);

}  // namespace trelvano
