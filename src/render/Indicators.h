// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The circuit indicators above the scene: the voltage source's arrow with its
// polarity signs, and the current triangle.
#include <QString>
#include <cstdint>
#include <vector>

#include "Canvas.h"

namespace trelvano {

struct TPoleSigns {
    QString Left;
    QString Right;
};

// U+2212, the minus sign that the "Symbol" font draws for "-".
inline constexpr QChar kMinusSign{0x2212};

// The captions of the two pole labels for voltage slider position p: "+" and kMinusSign.
TPoleSigns PoleSigns(std::int32_t p);
// The seven corners of the arrow for position p in a box of width x height.
std::vector<QPoint> VoltageArrow(std::int32_t width, std::int32_t height, std::int32_t p);
// Paints the voltage indicator: grey ground, blue arrow (none at p = 0).
void PaintVoltageIndicator(TCanvas& canvas, std::int32_t p);

// State of the current indicator: 0 none, 1 pointing left, 2 pointing right.
std::uint8_t CurrentState(bool switchClosed, std::int32_t p);
// Draws the red triangle of a state (1 or 2) into a box of width x height.
void PaintCurrentTriangle(TCanvas& canvas, std::uint8_t state);

// The indicators in words, for screen readers: the voltage with the side of its
// plus pole, and whether current flows and which way the triangle points.
QString DescribeVoltage(std::int32_t p);
QString DescribeCurrent(std::uint8_t state);

}  // namespace trelvano
