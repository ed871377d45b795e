// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws the band model: the energy axis, conduction and valence band with the
// gap between them, the dopant levels and the carriers, on black like the crystal.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <vector>

#include "BandModel.h"
#include "Canvas.h"
#include "HalbleiterGraphics.h"

namespace trelvano {

// The colours, from the crystal's palette: free electrons and holes as in the
// crystal, the valence band in the green of its bond electrons.
constexpr TColor kBandElectron = clElectronBlue;
constexpr TColor kBandHole = clHoleRed;
constexpr TColor kValenceFill = clBondGreen;
constexpr TColor kConductionFill = RGB(0, 40, 80);
constexpr TColor kValenceEdge = RGB(96, 192, 64);
constexpr TColor kConductionEdge = RGB(64, 160, 255);
constexpr TColor kLevelColor = RGB(220, 220, 220);
constexpr TColor kFermiColor = RGB(255, 200, 0);

// Where the plot lies in a picture of w x h and how energy and x map into it.
struct TBandFrame {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;  // plot area, right and bottom exclusive
    double XMin = 0, XMax = 1;                     // x at the left and right edge of the plot
    double EMin = 0, EMax = 1;                     // energy at the bottom and top
    int Px(double x) const;
    int Py(double e) const;
    double XAt(int px) const;
};
TBandFrame CrystalFrame(int w, int h, const TCrystalBands& b);
TBandFrame DiodeFrame(int w, int h);
// Radius of a carrier's dot in a picture of w x h.
int CarrierRadius(int w, int h);

// One carrier's picture in device pixels and the runs of its pixels that are not
// see-through: a stamp copies only those, row by row, where a painter would blend.
struct TStamp {
    struct TRun {
        int Y = 0, X0 = 0, X1 = 0;  // X1 exclusive
    };
    QImage Image;
    std::vector<TRun> Runs;
};

// The carriers' pictures, drawn once for a radius and scale and then only stamped.
struct TCarrierStamps {
    TStamp Electron, Hole, Jump;
    int Radius = 0, Scale = 0;
};

// The pixels of the bands' names and a rim of the background around them: put
// back over the carriers, so that a crowd of carriers never hides a name.
struct TNamePixels {
    std::vector<TStamp::TRun> Runs;  // device pixels
    std::vector<QRgb> Colours;       // one for every pixel of the runs, run after run
};
void PutNamesOver(TCanvas& c, const TNamePixels& names);

// Everything but the moving carriers: bands, names, axis and dopant levels. Gives
// the names' pixels, to go over the carriers.
// fermi: with the (quasi-)Fermi levels as dashed lines.
TNamePixels DrawCrystalBackground(TCanvas& c, const TCrystalBands& b, bool fermi = false);
// The carriers go over a background drawn before; drawn, when given, receives the
// device pixels each carrier covered, so that the next picture need restore only those.
void DrawCrystalCarriers(TCanvas& c, const TCrystalBands& b, TCarrierStamps& stamps,
                         std::vector<QRect>* drawn = nullptr);
TNamePixels DrawDiodeBackground(TCanvas& c, const TDiodeBands& b, bool fermi = false);
void DrawDiodeCarriers(TCanvas& c, const TDiodeBands& b, TCarrierStamps& stamps, std::vector<QRect>* drawn = nullptr);
// Whether two pictures share their background.
bool SameBackground(const TCrystalBands& a, const TCrystalBands& b);
bool SameBackground(const TDiodeBands& a, const TDiodeBands& b);

// The whole picture in one go: background, carriers, names over them.
void DrawCrystalBands(TCanvas& c, const TCrystalBands& b, bool fermi = false);
void DrawDiodeBands(TCanvas& c, const TDiodeBands& b, bool fermi = false);
// Where a carrier's dot is centred: it stands on its energy, an electron's above
// it, a hole's below, so that a carrier at its band's edge lies wholly in its band.
int ElectronDotY(const TBandFrame& f, double e, int r);
int HoleDotY(const TBandFrame& f, double e, int r);

}  // namespace trelvano
