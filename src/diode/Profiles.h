// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The strip under the junction: either the colour legend, or the carrier
// density and space-charge profiles on the picture's horizontal scale.
#include <QStringList>
#include <cstdint>
#include <vector>

#include "Canvas.h"

namespace trelvano {

// The numbers that shape both profiles in a strip of w x h.
struct TProfileShape {
    std::int32_t mid = 0;
    std::int32_t top1 = 0, base1 = 0;  // upper diagram: full density, zero density
    std::int32_t top2 = 0, zero = 0;   // lower diagram: top, zero line
    std::int32_t pw = 0;               // pen width
    bool apart = false;                // crystals still apart: steps and a flat line
    std::int32_t zw = 0;               // zone half-width in pixels (apart: half the gap)
    std::int32_t densityTail = 0;      // where the densities reach zero, from the junction
    std::int32_t chargeTail = 0;       // where the charge reaches its amplitude
    std::int32_t amp = 0;              // amplitude of the space charge
};
TProfileShape ProfileShape(std::int32_t w, std::int32_t h, double phase, double u, double t);

// cos(k * pi / n) for k = 0 .. n: the half wave that every fall and rise follows.
// A span of 0 is a vertical step, {1, -1}, drawn at one x.
std::vector<double> HalfWave(std::int32_t n);

// Draws the profiles onto canvas (the strip) and the axis letters onto legend
// (the narrow box to its left, may be null).
void DrawProfiles(TCanvas& canvas, TCanvas* legend, double phase, double u, double t);
// Draws the colour legend onto canvas and clears legend (may be null).
void DrawLegend(TCanvas& canvas, TCanvas* legend);
// The four rows of the colour legend, top to bottom.
QStringList LegendTexts();

}  // namespace trelvano
