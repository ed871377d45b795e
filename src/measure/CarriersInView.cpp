// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CarriersInView.h"

#include <algorithm>
#include <cmath>

namespace trelvano {

namespace {

// The cell over which an electron's sprite is centred, kept inside the visible
// cells: one on the right or bottom border (X = ColMax + 0.5) is drawn half over
// the last column and counts there.
std::int32_t CellOf(double p, std::int32_t lo, std::int32_t hi) {
    const double c = std::clamp(std::floor(p + 0.5), static_cast<double>(lo), static_cast<double>(hi));
    return static_cast<std::int32_t>(c);
}

}  // namespace

TCarriersInView CarriersInView(TGitter& g, const TElektronen& e, const std::vector<TLeavingElectron>& leaving,
                               std::int32_t colMin, std::int32_t colMax, std::int32_t rowMin, std::int32_t rowMax) {
    TCarriersInView v;
    v.ColMin = colMin, v.ColMax = colMax, v.RowMin = rowMin, v.RowMax = rowMax;
    if (colMax < colMin || rowMax < rowMin) return v;
    for (std::int32_t x = colMin; x <= colMax; ++x)
        for (std::int32_t y = rowMin; y <= rowMax; ++y) {
            const TAtom& a = g.GetAtom(x, y);
            if (a.Fehlstelle >= 0 && a.Fehlstelle <= 3)
                v.Holes.push_back({x, y, static_cast<std::int8_t>(static_cast<int>(a.Fehlstelle))});
            if (a.Dotierung > 0) v.Donors.push_back({x, y, a.Fehlstelle == 4});
            if (a.Dotierung < 0) v.Acceptors.push_back({x, y, a.Fehlstelle == -1});
        }
    v.Electrons.reserve(static_cast<std::size_t>(e.Count()));
    // Electrons stay within half a cell of the outermost atoms, where the picture
    // shows them whole; one held outside by the mouse is not in the crystal.
    auto inBox = [&](TRealPoint p) {
        return p.X >= colMin - 0.5 && p.X <= colMax + 0.5 && p.Y >= rowMin - 0.5 && p.Y <= rowMax + 0.5;
    };
    for (int i = 0; i < e.Count(); ++i) {
        const TElektron& el = e.Items(i);
        if (!inBox(el.Pos)) continue;
        v.Electrons.push_back({el.Pos, el.Vel, CellOf(el.Pos.X, colMin, colMax), CellOf(el.Pos.Y, rowMin, rowMax),
                               false, i});
    }
    for (const TLeavingElectron& l : leaving) {
        // Its hole stays on its atom while the flight lasts (the atom is busy), so
        // the two are in view together.
        if (l.AtomCol < colMin || l.AtomCol > colMax || l.AtomRow < rowMin || l.AtomRow > rowMax) continue;
        v.Electrons.push_back({l.Pos, l.Vel, CellOf(l.Pos.X, colMin, colMax), CellOf(l.Pos.Y, rowMin, rowMax), true,
                               -1, std::min(1.0, l.Progress), l.FromDonor});
    }
    return v;
}

}  // namespace trelvano
