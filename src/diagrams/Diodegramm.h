// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The current/voltage characteristic of a diode as a textbook figure: the
// forward curve on linear axes (with the reverse quadrant on demand) and on a
// logarithmic current axis. Static: nothing depends on the diode window.
#include <QPoint>
#include <QPushButton>
#include <vector>

#include "Canvas.h"
#include "Controls.h"
#include "Diagramm.h"
#include "MdiChild.h"

namespace trelvano {

// Pixel geometry of one paint; f is the font size in points.
struct TDiodegrammGeometry {
    int f = 0;
    int penWidth = 0;
    int xL1 = 0, xR1 = 0;  // left graph
    int yT = 0, yB = 0;    // top and bottom of both graphs
    int xL2 = 0, xR2 = 0;  // right graph
    int xO1 = 0, yO = 0, xO2 = 0;
    int tx = 0, ty = 0;  // half-lengths of the ticks on vertical and horizontal axes
    int A = 0;           // pixels per ampere on the left graph, negative: upwards
};

// Font size in points for a box of w x h: never below 8.
int DiodegrammFontSize(int w, int h);
// The geometry of a box of w x h whose decade label "10-3" is decadeWidth wide.
TDiodegrammGeometry DiodegrammGeometry(int w, int h, int decadeWidth);
// The forward curve on the left graph: origin, 43 steps of 1/60 V, end point.
std::vector<QPoint> ForwardCurve(const TDiodegrammGeometry& g);
// The forward current in amperes that the curve shows at a voltage: the curve's
// points sit at every 1/60 V.
double ForwardCurrent(double volts);
// Its inverse: the voltage at which the forward law gives that current.
double ForwardVoltage(double amperes);
// The label of decade k as text for TextOutExp: "10" with the exponent, minus included, raised.
QString DecadeLabel(int k);

// Draws the whole figure over the canvas; the reverse quadrant only when reverse.
void DrawDiodegramm(TCanvas& canvas, bool reverse);

// The characteristic window: the figure above the strip with "S&perrrichtung".
class TDiodegrammForm : public TDiagramWindow {
public:
    explicit TDiodegrammForm(QWidget* parent = nullptr);

    void PaintBox1Paint();
    void Btn1Click();

    TCaptionSpeedButton* Btn1;
};

}  // namespace trelvano
