// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The crystal window's sprites: atoms with their bonds and bond electrons,
// charge signs and free electrons, all one lattice cell square, built lazily
// from shaded shapes and cached per cell size.
#include <QRect>
#include <array>
#include <cstdint>
#include <memory>

#include "Canvas.h"
#include "Stamp.h"

namespace trelvano {

constexpr TColor clBondGreen = RGB(32, 96, 0);
constexpr TColor clAcceptorBlue = RGB(0, 0, 192);
constexpr TColor clHoleRed = RGB(255, 0, 0);
constexpr TColor clDonorRed = RGB(128, 0, 0);
constexpr TColor clElectronBlue = RGB(0, 128, 255);
constexpr TColor clFlashYellow = RGB(255, 224, 0);

// A box in sprite pixels: left, top, right, bottom.
struct TSpriteBox {
    std::int32_t L = 0, T = 0, R = 0, B = 0;
    bool operator==(const TSpriteBox&) const = default;
};

// Where the parts of a sprite of edge S lie.
struct TSpriteGeometry {
    TSpriteBox Core;         // the atom's core ball (C1, C1, C2, C2)
    TSpriteBox RodV;         // upright rod
    TSpriteBox RodH;         // lying rod
    TSpriteBox SignBar;      // the bar of a plus or minus
    TSpriteBox SignUpright;  // the upright of a plus
    TSpriteBox Ball;         // an electron ball (B1, B1, B2, B2)
    TSpriteBox ElectronBar;  // the white minus on an electron
    std::int32_t BondOffset = 0;  // R: distance of a bond electron from the cell centre
};

TSpriteGeometry ComputeSpriteGeometry(std::int32_t s);

// Hit codes of HitTest.
enum THit : std::int32_t { htNothing = 0, htCore = 1, htBondTop = 2, htBondRight = 3, htBondBottom = 4, htBondLeft = 5 };

class THalbleiterGraphics {
public:
    THalbleiterGraphics();
    virtual ~THalbleiterGraphics();
    THalbleiterGraphics(const THalbleiterGraphics&) = delete;
    THalbleiterGraphics& operator=(const THalbleiterGraphics&) = delete;

    // -1 until the first SetSize.
    std::int32_t Size() const { return size_; }
    const TSpriteGeometry& Geometry() const { return geo_; }
    // A new size or scale drops every cached sprite and rebuilds the mask; the same keeps them.
    // The sprites are scale times the size along each side, for canvases of that
    // scale; at a fractional scale rounded up, so that neighbouring cells, whose
    // device edges fall a pixel nearer or farther, leave no gap between them.
    void SetSize(std::int32_t newSize, double scale = DrawScale());
    double Scale() const { return scale_; }

    // Round(10 * level), ties to even; a range error outside 0..10.
    static std::int32_t LevelIndex(double level);

    // Copies the atom sprite to (x, y), black background included.
    // dotierung -1..1, fehlstelle -1..4 (range error otherwise), level 0..1.
    void DrawAtom(TCanvas& canvas, std::int32_t x, std::int32_t y, int dotierung, int fehlstelle, double level);
    // Stamps an electron at (x, y): only the pixels of its disc change.
    void DrawElectron(TCanvas& canvas, std::int32_t x, std::int32_t y, int dotierung, double level);

    // Stamps the flash of a recombination at (x, y): a yellow ball without a sign
    // that turns into the bond electron's green as level falls from 1 to 0. It is
    // no carrier: the electron and its hole are gone the moment it starts.
    void DrawFlash(TCanvas& canvas, std::int32_t x, std::int32_t y, double level);

    // A stamper for many electrons of one picture onto one canvas, as DrawElectron
    // stamps them, placed in the canvas's device pixels; valid until the next SetSize.
    TMaskedStamper ElectronStamper(TCanvas& canvas, int dotierung, double level);

    // Which part of a cell the pixel (x, y) inside it hits: a THit value.
    std::int32_t HitTest(std::int32_t x, std::int32_t y) const;

    // The cached pictures, built on first use (tests look at them).
    const TBitmap& AtomSprite(int dotierung, int fehlstelle, std::int32_t levelIndex);
    const TBitmap& ElectronSprite(int dotierung, std::int32_t levelIndex);
    const TBitmap* Mask() const { return mask_.get(); }
    int CachedAtomSprites() const;
    int CachedElectronSprites() const;

    static constexpr int kAtomSlots = 3 * 6 * 11;
    static constexpr int kElectronSlots = 3 * 11;

private:
    struct TSprite {
        std::unique_ptr<TBitmap> Bitmap;
        QRect Ink;  // where the electron stamp can change anything
    };
    static int AtomSlot(int dotierung, int fehlstelle, std::int32_t levelIndex);
    static int ElectronSlot(int dotierung, std::int32_t levelIndex);
    std::unique_ptr<TBitmap> MakeBall(TColor color, bool withBar, TColor barColor) const;
    std::unique_ptr<TBitmap> MakeAtomSprite(int dotierung, int fehlstelle, std::int32_t levelIndex) const;
    TSprite& ElectronEntry(int dotierung, std::int32_t levelIndex);
    void RequireSize() const;

    std::int32_t size_ = -1;
    double scale_ = 1;
    std::int32_t device_ = 0;  // the sprites' edge in device pixels
    TSpriteGeometry geo_;        // logical: what hit tests and callers see
    TSpriteGeometry deviceGeo_;  // what the sprites are drawn with
    std::array<std::unique_ptr<TBitmap>, kAtomSlots> atoms_;
    std::array<TSprite, kElectronSlots> electrons_;
    std::array<TSprite, 11> flashes_;
    std::unique_ptr<TBitmap> mask_;
    QRect maskInk_;
};

}  // namespace trelvano
