// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A crystal window's model as bytes, for tests that compare runs or ticks bit for bit.
#include <cstdint>
#include <string>

#include "HL.h"

namespace trelvano {

// Every atom ever touched, every free electron, the number of effects and the pair counters.
inline std::string ModelState(THalbleiterForm& f) {
    std::string s;
    auto put = [&s](const void* p, std::size_t n) { s.append(static_cast<const char*>(p), n); };
    TGitter& g = *f.Gitter;
    const std::int32_t x0 = g.MinX, x1 = g.MaxX, y0 = g.MinY, y1 = g.MaxY;
    for (std::int32_t x = x0; x <= x1; ++x)
        for (std::int32_t y = y0; y <= y1; ++y) {
            const TAtom& a = g.GetAtom(x, y);
            const int v[3] = {a.Dotierung, a.Fehlstelle, a.Busy ? 1 : 0};
            put(v, sizeof v);
        }
    for (int i = 0; i < f.Elektronen->Count(); ++i) {
        const TElektron& e = f.Elektronen->Items(i);
        put(&e.Pos, sizeof e.Pos);
        put(&e.Vel, sizeof e.Vel);
    }
    const int fades = f.Fadings->Count();
    put(&fades, sizeof fades);
    const std::int64_t counters[3] = {std::int64_t(f.Elektronen->Freed), std::int64_t(f.Elektronen->Captured),
                                      std::int64_t(f.Elektronen->CarriedRound)};
    put(counters, sizeof counters);
    return s;
}

}  // namespace trelvano
