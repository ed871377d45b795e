// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The diode's teaching model: the quantities derived from the sliders, the
// assembly phase, and the electron-hole pairs that cross the junction.
// Plain values in, plain values out; no widgets.
#include <cstdint>
#include <vector>

#include "Canvas.h"
#include "Random.h"

namespace trelvano {

// Colours shared by the junction picture, the carriers and the profile strip.
constexpr TColor kDiodePColor = RGB(255, 128, 128);
constexpr TColor kDiodeNColor = RGB(128, 128, 255);
constexpr TColor kDiodeZoneCore = RGB(128, 255, 255);
constexpr TColor kDiodeGrey = RGB(178, 178, 178);

// Voltage as a fraction of the slider's maximum; 0 while the switch is open.
// Positive is forward, negative reverse direction.
double VoltageFraction(bool switchDown, std::int32_t position, std::int32_t max);
double TemperatureFraction(std::int32_t position, std::int32_t max);
double SpeedFraction(std::int32_t position, std::int32_t max);
// How hard the current is driven through the junction, -1 .. 1.
double CurrentDrive(double u, double t);
// Half-width of the space-charge zone as a fraction of half the scene width.
double ZoneWidth(double u, double t);

// Assembly: below 1 the crystals move together, 1 to 2 the zone forms, from 2 on
// the junction is formed and the carriers are shown.
constexpr double kPhaseFormed = 2.0;
// Past this the start button is no longer needed.
constexpr double kPhaseHideStart = 1.99;
// The phase after one tick with the start button held (down) or not.
double NextPhase(double phase, bool startDown);

// One electron and one hole at the same height, symmetric about Center.
// Center and Spread are in half-widths of the picture (-1 left edge, 0 junction,
// 1 right edge); Level is a fraction of the picture height.
struct TPair {
    double Center = 0;
    double Level = 0;
    double Spread = 0;
};
// Earlier entries are drawn on top of later ones.
using TPairList = std::vector<TPair>;

// One random number per tick decides how many pairs appear, two more per pair
// place it. Forward pairs start with both carriers at or beyond the edges,
// reverse pairs with both carriers at Center.
void CreatePairs(TPairList& pairs, double u, double t, double s, IRandom& random);
// Moves every pair alike: together while d > 0, apart while d < 0.
void MovePairs(TPairList& pairs, double d, double s);
// Drops the pairs whose carriers have met or have both left the picture.
void RemovePairs(TPairList& pairs);

}  // namespace trelvano
