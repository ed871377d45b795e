// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The junction picture: p and n crystal, the space-charge zone with its fixed
// ions, the assembly animation, and the carriers stamped on top of it.
#include <cstdint>
#include <memory>
#include <optional>

#include "Canvas.h"
#include "DiodeModel.h"

namespace trelvano {

// Pixel measures of the zone in a scene of width w.
struct TJunctionGeometry {
    std::int32_t p = 0;   // x of the junction
    std::int32_t q = 0;   // drawn half-width of the zone
    std::int32_t r = 0;   // half-width of the solid core; q + 1 while the crystals are apart
    std::int32_t r0 = 0;  // widest gradient band
};
TJunctionGeometry JunctionGeometry(std::int32_t w, double phase, double u, double t);

// Repaints the whole canvas with the junction for this phase, voltage and temperature.
void DrawJunction(TCanvas& canvas, double phase, double u, double t);

// The ion grid of a scene of height h: seven rows, each ion 2/3 of a row high.
struct TIonGrid {
    std::int32_t size = 0;
    std::int32_t step = 0;
    std::int32_t margin = 0;
};
TIonGrid IonGrid(std::int32_t h);
// Draws the ion columns that fit whole inside a zone of drawn half-width q.
void DrawIons(TCanvas& canvas, std::int32_t q);
// One ion with its top-left corner at (x, y): a red "+" ball for a donor,
// a blue minus ball for an acceptor.
void DrawIon(TCanvas& canvas, std::int32_t x, std::int32_t y, std::int32_t size, bool donor);

// The carrier sprites, made on first use at the current picture size.
struct TCarrierSprites {
    std::unique_ptr<TBitmap> Hole;
    std::unique_ptr<TBitmap> Electron;
    std::unique_ptr<TBitmap> Mask;
    void Drop();
};
// Side of the square sprites in a picture of w x h.
std::int32_t SpriteSide(std::int32_t w, std::int32_t h);
void MakeMissingSprites(TCarrierSprites& sprites, std::int32_t side);

// Left edge of a carrier's sprite, or nothing once the carrier is past its edge.
std::optional<std::int32_t> ElectronLeft(const TPair& pair, std::int32_t w, std::int32_t side);
std::optional<std::int32_t> HoleLeft(const TPair& pair, std::int32_t w, std::int32_t side);
std::int32_t CarrierTop(const TPair& pair, std::int32_t h, std::int32_t side);

// Composes frame from the junction picture and the carriers, later pairs first.
void DrawCarriers(TBitmap& frame, const TBitmap& junction, TCarrierSprites& sprites, const TPairList& pairs);

}  // namespace trelvano
