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

TRealPoint FlyingElectronPos(const TFading& f, const TFrameControls& c, double t, const TElectronBox& box) {
    const double u = 2 * t;
    if (u <= 1) return f.Pos;
    // An effect that has run its time stays at the end of its flight until a frame ends it.
    const double v = std::min(u - 1, 1.0);
    TRealPoint p{f.Vel.X * v + f.Pos.X, f.Vel.Y * v + f.Pos.Y};
    if (c.SwitchClosed) p.X -= static_cast<double>(c.Voltage) * c.Speed * v * 0.05;
    return box.Clamp(p);
}

TCarriersInView CarriersInView(TGitter& g, const TElektronen& e, const TFadings& f, const TFrameControls& c,
                               double nowMs, std::int32_t colMin, std::int32_t colMax, std::int32_t rowMin,
                               std::int32_t rowMax) {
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
    const TElectronBox box = TElectronBox::AroundCells(colMin, colMax, rowMin, rowMax);
    for (int i = 0; i < e.Count(); ++i) {
        const TElektron& el = e.Items(i);
        if (!box.Contains(el.Pos)) continue;
        v.Electrons.push_back({el.Pos, el.Vel, CellOf(el.Pos.X, colMin, colMax), CellOf(el.Pos.Y, rowMin, rowMax),
                               false, i});
    }
    for (int i = 0; i < f.Count(); ++i) {
        const TFading& fd = f.Items(i);
        if (fd.Kind != fkBreakElectron || fd.Retired) continue;
        // Its hole stays on its atom while the flight lasts (the atom is busy), so
        // the two are in view together.
        if (fd.Atom->X < colMin || fd.Atom->X > colMax || fd.Atom->Y < rowMin || fd.Atom->Y > rowMax) continue;
        const double t = FadeProgress(fd.StartTime, nowMs, c.Speed);
        const TRealPoint p = FlyingElectronPos(fd, c, t, box);
        v.Electrons.push_back({p, fd.Vel, CellOf(p.X, colMin, colMax), CellOf(p.Y, rowMin, rowMax), true, -1,
                               std::min(1.0, t), fd.Atom->Fehlstelle == 4});
    }
    return v;
}

}  // namespace trelvano
