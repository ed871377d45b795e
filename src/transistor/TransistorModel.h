// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The transistor's teaching model: two slider levels between 0 and 1 from
// which the space-charge zones, the characteristic curves, the rate of new
// charges and the share that recombines in the base all follow.
#include <cstdint>

namespace trelvano {

// A slider read as a fraction of its maximum (0, 0.1, ..., 1 for 0..10).
double SliderLevel(std::int32_t position, std::int32_t maximum);

// How far the collector-base zone reaches into the collector (half as far
// into the base); it widens with both voltages, from 0.075 to 0.175.
double CollectorJunctionWidth(double baseLevel, double collectorLevel);
// How far the base-emitter zone reaches into the base (half as far into the
// emitter); forward bias narrows it, from 0.0375 down to 0.0125.
double EmitterJunctionWidth(double baseLevel);

// Base current against base-emitter voltage, a sketched exponential.
double InputCurve(double u);
double InputCurveInverse(double i);
// Collector current against collector-emitter voltage for one base level:
// the steep line 5u, bent by an arc of radius 0.2 into the flat line 0.1u + level.
double OutputCurve(double u, double level);

// Charge events whose electron rises left of this column recombine in the base.
double RecombinationLimit(double collectorLevel);
// The chance, per draw, that a new charge event appears (six draws a tick).
double CreationProbability(double baseLevel, double collectorLevel);
// How much an event's clock advances in one tick.
double ProgressStep(double collectorLevel);

// b0 + (b1 - b0) * (v - a0) / (a1 - a0); b0 when a0 = a1.
double Interpolate(double v, double a0, double a1, double b0, double b1);

}  // namespace trelvano
