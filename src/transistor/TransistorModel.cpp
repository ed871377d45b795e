// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TransistorModel.h"

#include <cmath>

namespace trelvano {

double SliderLevel(std::int32_t position, std::int32_t maximum) {
    return static_cast<double>(position) / static_cast<double>(maximum);
}

double CollectorJunctionWidth(double baseLevel, double collectorLevel) {
    return 0.05 * (1.5 + 2.0 * baseLevel * collectorLevel);
}

double EmitterJunctionWidth(double baseLevel) { return 0.025 * (1.5 - baseLevel); }

double InputCurve(double u) { return std::exp(12.0 * (u - 0.82)); }

double InputCurveInverse(double i) { return 0.82 + std::log(i) / 12.0; }

double OutputCurve(double u, double level) {
    // (c, g) is the centre of the arc; the arc touches the steep line at
    // c - 1/sqrt(26) and the flat line at c - 0.02/sqrt(1.01).
    const double r26 = std::sqrt(26.0), r101 = std::sqrt(1.01);
    const double c = (level + 0.2 * (r26 - r101)) / 4.9;
    const double g = (5.0 * level + 0.2 * (0.1 * r26 - 5.0 * r101)) / 4.9;
    if (u <= c - 1.0 / r26) return 5.0 * u;
    if (u <= c - 0.02 / r101) return g + std::sqrt(0.04 - (u - c) * (u - c));
    return 0.1 * u + level;
}

double RecombinationLimit(double collectorLevel) { return 0.35 + 0.4 / (5.0 * collectorLevel + 1.0); }

double CreationProbability(double baseLevel, double collectorLevel) {
    return baseLevel * (20.0 + 100.0 * collectorLevel) * (collectorLevel + 1.0) / 240.0;
}

double ProgressStep(double collectorLevel) { return 0.03 * (collectorLevel + 1.0); }

double Interpolate(double v, double a0, double a1, double b0, double b1) {
    if (a0 == a1) return b0;
    return b0 + (b1 - b0) * (v - a0) / (a1 - a0);
}

}  // namespace trelvano
