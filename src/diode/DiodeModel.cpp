// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiodeModel.h"

#include <algorithm>
#include <cmath>

#include "Checked.h"

namespace trelvano {

double VoltageFraction(bool switchDown, std::int32_t position, std::int32_t max) {
    if (!switchDown) return 0.0;
    // The cast keeps the division from truncating: position 5 of 10 gives 0.5, not 0. max must not
    // be 0.
    return static_cast<double>(position) / max;
}

double TemperatureFraction(std::int32_t position, std::int32_t max) { return static_cast<double>(position) / max; }

double SpeedFraction(std::int32_t position, std::int32_t max) { return static_cast<double>(position) / max; }

double CurrentDrive(double u, double t) {
    if (u >= 0) return u;
    // Below -0.8 the reverse current breaks through; above it only heat drives it.
    if (u < -0.8) return 5 * u + 4;
    // At u = -0.8 exactly this branch still applies; at -0.9 the one above gives -0.5.
    return -0.2 * t;
}

double ZoneWidth(double u, double t) {
    // Forward voltage and heat narrow the zone; u = 1 with t = 1 would give -0.05, hence the floor
    // of 0.02.
    const double w = 0.25 - 0.2 * u - 0.1 * t;
    return w < 0.02 ? 0.02 : w;
}

double NextPhase(double phase, bool startDown) {
    if (!startDown) return phase;
    return phase + (phase >= 1 ? 0.04 : 0.015);
}

void CreatePairs(TPairList& pairs, double u, double t, double s, IRandom& random) {
    const double d = CurrentDrive(u, t);
    // The random addend turns fractions into chance: 0.5 * 10 * 0.3 = 1.5 yields two pairs when
    // the draw is at least 0.5, otherwise one.
    const std::int32_t n = chk::Trunc(std::abs(d) * 10 * s + random.RandReal());
    const double zone = ZoneWidth(u, t);
    for (std::int32_t i = 0; i < n; ++i) {
        TPair pair;
        // Center is drawn before Level; swapping them changes what a seeded source produces.
        pair.Center = zone * (1 - 2 * random.RandReal());
        pair.Level = random.RandReal();
        pair.Spread = u >= 0 ? std::abs(pair.Center) + 1 : 0.0;
        pairs.push_back(pair);
    }
}

void MovePairs(TPairList& pairs, double d, double s) {
    if (d == 0) return;
    // The 0.5 keeps even a weak current moving visibly; s = 0 stops the pairs.
    const double delta = d > 0 ? -(d + 0.5) * s * 0.1 : s * (0.5 - d) * 0.1;
    for (TPair& pair : pairs) pair.Spread += delta;
}

void RemovePairs(TPairList& pairs) {
    // Both comparisons are strict, so pairs just created at either limit survive until they move.
    std::erase_if(pairs, [](const TPair& p) { return p.Spread < 0 || p.Spread > std::abs(p.Center) + 1; });
}

}  // namespace trelvano
