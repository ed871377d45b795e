// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The carriers a crystal picture shows, counted from its fade effects: the bridge
// between the picture, which knows where a leaving electron is drawn, and the
// measurements, which count it. Header only, for those who use both.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "CarriersInView.h"
#include "CrystalPicture.h"
#include "Fadings.h"

namespace trelvano {

// Where a leaving electron is drawn, in lattice units, at progress t of its
// effect: on its bond place for the first half, then along its flight, never
// outside box.
inline TRealPoint FlyingElectronPos(const TFading& f, const TFrameControls& c, double t, const TElectronBox& box = {}) {
    const double u = 2 * t;
    if (u <= 1) return f.Pos;
    // An effect that has run its time stays at the end of its flight until a frame ends it.
    const double v = std::min(u - 1, 1.0);
    TRealPoint p{f.Vel.X * v + f.Pos.X, f.Vel.Y * v + f.Pos.Y};
    if (c.SwitchClosed) p.X -= static_cast<double>(c.Voltage) * c.Speed * v * 0.05;
    return box.Clamp(p);
}

// The electrons leaving their bonds at nowMs of the effects' clock, in effect
// order, drawn inside box.
inline std::vector<TLeavingElectron> LeavingElectrons(const TFadings& f, const TFrameControls& c, double nowMs,
                                                      const TElectronBox& box) {
    std::vector<TLeavingElectron> out;
    for (int i = 0; i < f.Count(); ++i) {
        const TFading& fd = f.Items(i);
        if (fd.Kind != fkBreakElectron || fd.Retired) continue;
        const double t = FadeProgress(fd.StartTime, nowMs, c.Speed);
        out.push_back({fd.Atom->X, fd.Atom->Y, FlyingElectronPos(fd, c, t, box), fd.Vel, t, fd.Atom->Fehlstelle == 4});
    }
    return out;
}

// The carriers over the visible cells colMin..colMax, rowMin..rowMax (inclusive)
// at time nowMs of the effects' clock, with the controls the picture draws with.
inline TCarriersInView CarriersInView(TGitter& g, const TElektronen& e, const TFadings& f, const TFrameControls& c,
                                      double nowMs, std::int32_t colMin, std::int32_t colMax, std::int32_t rowMin,
                                      std::int32_t rowMax) {
    const TElectronBox box = TElectronBox::AroundCells(colMin, colMax, rowMin, rowMax);
    return CarriersInView(g, e, LeavingElectrons(f, c, nowMs, box), colMin, colMax, rowMin, rowMax);
}

}  // namespace trelvano
