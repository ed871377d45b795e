// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The static picture of the transistor window: the npn cross-section in its
// circuit with the two space-charge zones and the source voltage arrows on
// the left, the input and output characteristics on the right.
#include <QRect>

#include "Canvas.h"

namespace trelvano {

constexpr TColor kTransistorGround = RGB(178, 178, 178);
constexpr TColor kBodyColor = RGB(128, 128, 255);
constexpr TColor kBaseColor = RGB(255, 128, 128);
constexpr TColor kContactColor = RGB(192, 192, 192);
constexpr TColor kZoneGlow = RGB(128, 255, 255);
constexpr TColor kInputCurveColor = RGB(128, 0, 0);
constexpr TColor kLoadLineColor = RGB(0, 128, 0);
constexpr TColor kSymbolColor = RGB(37, 34, 30);

// The transistor scene, a unit square on the left 58 % of a picture of
// W x H pixels with a 1 % margin.
class TSceneMap {
public:
    TSceneMap(int width, int height);
    int X(double f) const;
    int Y(double f) const;
    // The font height used throughout the picture; it also sets the pen widths.
    int TextHeight() const { return h_; }
    double ScaleX() const { return sx_; }
    double ScaleY() const { return sy_; }

private:
    double sx_, sy_;
    int ox_, oy_, h_;
};

// The two characteristic diagrams on the right, each running from -0.1 to 1
// on both axes: the input characteristic above, the output family below.
class TDiagramMap {
public:
    TDiagramMap(int width, int height);
    int X(double f) const;
    int YUpper(double f) const;
    int YLower(double f) const;
    // The same, unrounded, for drawing finer than the logical grid.
    double XF(double f) const { return f * sxd_ + oxd_; }
    double YUpperF(double f) const { return f * syd_ + oyUpper_; }
    double YLowerF(double f) const { return f * syd_ + oyLower_; }

private:
    double sxd_, syd_;
    int oxd_, oyUpper_, oyLower_;
};

// Draws the whole static picture for the given levels into the canvas.
void DrawMirrorBG(TCanvas& canvas, double baseLevel, double collectorLevel);

// The transistor symbol (C, B, E with the current arrows), stretched into square.
void DrawTransistorSymbol(TCanvas& canvas, const QRect& square);

}  // namespace trelvano
