// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HalbleiterGraphics.h"

#include "Checked.h"
#include "Primitives.h"

namespace trelvano {

namespace {

// Works out where the parts of a cell picture lie, paints atoms, electron balls and flashes from
// them and keeps the finished pictures for reuse. SetSize has to come first: it fixes the logical
// and the device geometry, builds the disc mask and empties the caches. A draw call turns its
// level into an index 0..10, looks up the slot, paints the picture if the slot is empty and puts
// it on the canvas. Atoms overwrite their whole cell, while electrons and flashes go through the
// shared mask so that their surroundings survive. Hit tests use the logical geometry, not the
// device one.
std::int32_t R(double v) { return chk::Round(v); }

TSpriteBox Swapped(const TSpriteBox& b) { return {b.T, b.L, b.B, b.R}; }

void Fill(TCanvas& c, const TSpriteBox& b) { c.FillRect(b.L, b.T, b.R, b.B); }

// White leaves a target unchanged under And, black leaves it unchanged under Or; so InkRect gets
// white as the background of the mask and black as that of the balls.
constexpr std::uint32_t kWhitePixel = 0xFFFFFFFFu;
constexpr std::uint32_t kBlackPixel = 0xFF000000u;

}  // namespace

// Right and bottom edges are the rounded left or top edge plus a separately rounded length, so a
// part's size does not depend on how its position was rounded. For s = 100 the core spans 35..64,
// the upright rod 47..52 across and 14..85 down, the ball 40..59, and BondOffset is 35.
TSpriteGeometry ComputeSpriteGeometry(std::int32_t s) {
    using namespace chk;
    TSpriteGeometry g;
    const std::int32_t c1 = sub(R(0.37 * s), 2);
    const std::int32_t c2 = add(add(c1, R(0.26 * s)), 3);
    g.Core = {c1, c1, c2, c2};
    const std::int32_t rl = sub(R(0.48 * s), 1), rt = sub(R(0.15 * s), 1);
    g.RodV = {rl, rt, add(add(rl, R(0.04 * s)), 1), add(add(rt, R(0.7 * s)), 1)};
    g.RodH = Swapped(g.RodV);
    const std::int32_t sl = sub(R(0.43 * s), 1), st = sub(R(0.48 * s), 1);
    g.SignBar = {sl, st, add(sl, R(0.14 * s)), add(st, R(0.04 * s))};
    g.SignUpright = Swapped(g.SignBar);
    const std::int32_t b1 = sub(R(0.42 * s), 2);
    const std::int32_t b2 = add(add(b1, R(0.16 * s)), 3);
    g.Ball = {b1, b1, b2, b2};
    const std::int32_t el = sub(R(0.45 * s), 1), et = sub(R(0.485 * s), 1);
    g.ElectronBar = {el, et, add(el, R(0.1 * s)), add(et, R(0.03 * s))};
    g.BondOffset = R(0.35 * s);
    return g;
}

THalbleiterGraphics::THalbleiterGraphics() = default;
THalbleiterGraphics::~THalbleiterGraphics() = default;

void THalbleiterGraphics::SetSize(std::int32_t newSize, double scale) {
    scale = std::max(1.0, scale);
    if (newSize == size_ && scale == scale_) return;
    // Geometry and mask are built in locals first, so an exception up to here leaves the old size
    // and its sprites in use.
    const TSpriteGeometry geo = ComputeSpriteGeometry(newSize);
    // The sprites are drawn afresh at the device size, not enlarged: their shapes
    // follow the cell edge in device pixels.
    const std::int32_t device = chk::Trunc(std::ceil(newSize * scale - 1e-6));
    // The device edge is rounded up: size 50 at scale 1.25 gives 62.5 and so 63. Taking off 1e-6
    // first keeps 50 * 1.1, which comes out a hair above 55 in floating point, from becoming 56.
    const TSpriteGeometry dgeo = scale == 1 ? geo : ComputeSpriteGeometry(device);
    auto mask = MakeBitmap(device, device, clWhite, 1);
    mask->Canvas().BrushColor = clBlack;
    mask->Canvas().Ellipse(dgeo.Ball.L, dgeo.Ball.T, dgeo.Ball.R, dgeo.Ball.B);

    size_ = newSize;
    scale_ = scale;
    device_ = device;
    geo_ = geo;
    deviceGeo_ = dgeo;
    // Pictures of the old size must not mix with the new mask; emptied slots refill on demand, and
    // sprite references handed out earlier end here.
    for (auto& a : atoms_) a.reset();
    for (auto& e : electrons_) e = TSprite{};
    for (auto& e : flashes_) e = TSprite{};
    mask_ = std::move(mask);
    maskInk_ = InkRect(mask_->Image(), kWhitePixel);
}

std::int32_t THalbleiterGraphics::LevelIndex(double level) {
    // The test below is written as a negation so that NaN, which fails both comparisons, throws as
    // well.
    const double v = 10.0 * level;
    // Exactly the levels that round into 0..10 (ties to even: -0.5 gives 0, 10.5 gives 10).
    if (!(v >= -0.5 && v <= 10.5)) throw ERangeError();
    return chk::Round(v);
}

// Counts like a number with digits of 3, 6 and 11 values, so no two pictures share a slot: (0, 2,
// 5) gives (1 * 6 + 3) * 11 + 5 = 104, and the largest, (1, 4, 10), gives 197 = kAtomSlots - 1.
int THalbleiterGraphics::AtomSlot(int dotierung, int fehlstelle, std::int32_t levelIndex) {
    if (dotierung < -1 || dotierung > 1 || fehlstelle < -1 || fehlstelle > 4 || levelIndex < 0 || levelIndex > 10)
        throw ERangeError();
    return ((dotierung + 1) * 6 + (fehlstelle + 1)) * 11 + levelIndex;
}

int THalbleiterGraphics::ElectronSlot(int dotierung, std::int32_t levelIndex) {
    if (dotierung < -1 || dotierung > 1 || levelIndex < 0 || levelIndex > 10) throw ERangeError();
    return (dotierung + 1) * 11 + levelIndex;
}

// Only SetSize creates the mask, so a null mask means that no size was set. Builders call this on
// an empty slot; a filled slot already proves that a mask exists.
void THalbleiterGraphics::RequireSize() const {
    if (!mask_) throw EError("Sprites ohne Größe");
}

std::unique_ptr<TBitmap> THalbleiterGraphics::MakeBall(TColor color, bool withBar, TColor barColor) const {
    // Hides the member of the same name: in this function geo_ means the device geometry.
    const TSpriteGeometry& geo_ = deviceGeo_;
    auto bmp = MakeBitmap(device_, device_, clBlack, 1);
    TCanvas& c = bmp->Canvas();
    c.BrushColor = color;
    ShadedEllipse(c, geo_.Ball.L, geo_.Ball.T, geo_.Ball.R, geo_.Ball.B);
    if (withBar) {
        c.BrushColor = barColor;
        Fill(c, geo_.ElectronBar);
    }
    return bmp;
}

std::unique_ptr<TBitmap> THalbleiterGraphics::MakeAtomSprite(int dotierung, int fehlstelle,
                                                             std::int32_t levelIndex) const {
    const TSpriteGeometry& geo_ = deviceGeo_;
    auto bmp = MakeBitmap(device_, device_, clBlack, 1);
    TCanvas& c = bmp->Canvas();
    // The colour runs from a at level 0 to b at level 1. With dotierung 0 and index 5, red is
    // 143.5, rounded to 144, and green is 48.
    TColor a = clBondGreen, b = clBondGreen;
    if (dotierung == -1) a = clAcceptorBlue;
    if (dotierung == 0) b = clHoleRed;
    if (dotierung == 1) b = clDonorRed;
    const TColor atomColor = BlendColor(a, b, levelIndex * 0.1);
    c.BrushColor = atomColor;
    ShadedRectH(c, geo_.RodV.L, geo_.RodV.T, geo_.RodV.R, geo_.RodV.B);
    ShadedRectV(c, geo_.RodH.L, geo_.RodH.T, geo_.RodH.R, geo_.RodH.B);
    // Drawn after the rods, because it covers their crossing.
    ShadedEllipse(c, geo_.Core.L, geo_.Core.T, geo_.Core.R, geo_.Core.B);

    // Bond electrons, clockwise from the top; the missing one is left out.
    const auto ball = MakeBall(atomColor, false, 0);
    const std::int32_t r = geo_.BondOffset;
    const std::int32_t offsets[4][2] = {{0, chk::neg(r)}, {r, 0}, {0, r}, {chk::neg(r), 0}};
    // The ball picture is a whole cell with the ball in its middle, so shifting it by BondOffset
    // puts the ball on its bond. The values -1 and 4 of fehlstelle match no bond and leave all
    // four electrons in place.
    for (int bond = 0; bond < 4; ++bond) {
        if (fehlstelle == bond) continue;
        // And with the mask blacks out the disc, then Or puts the ball into it; without the first
        // step the rod's colour would mix into the ball.
        DrawBitmap(c, TCopyMode::SrcAnd, offsets[bond][0], offsets[bond][1], *mask_);
        DrawBitmap(c, TCopyMode::SrcPaint, offsets[bond][0], offsets[bond][1], *ball);
    }

    c.BrushColor = clWhite;
    // The minus shows only at index 0, the plus from index 1 on. A level of 0.04 still rounds to 0
    // and shows no plus.
    if (dotierung < 0) {
        if (levelIndex == 0) Fill(c, geo_.SignBar);
    } else if (levelIndex != 0) {
        Fill(c, geo_.SignBar);
        Fill(c, geo_.SignUpright);
    }
    return bmp;
}

const TBitmap& THalbleiterGraphics::AtomSprite(int dotierung, int fehlstelle, std::int32_t levelIndex) {
    auto& slot = atoms_[static_cast<std::size_t>(AtomSlot(dotierung, fehlstelle, levelIndex))];
    if (!slot) {
        RequireSize();
        slot = MakeAtomSprite(dotierung, fehlstelle, levelIndex);
    }
    return *slot;
}

THalbleiterGraphics::TSprite& THalbleiterGraphics::ElectronEntry(int dotierung, std::int32_t levelIndex) {
    auto& slot = electrons_[static_cast<std::size_t>(ElectronSlot(dotierung, levelIndex))];
    if (!slot.Bitmap) {
        RequireSize();
        // For dotierung -1 the ball goes from electron blue to acceptor blue as the level rises,
        // otherwise from bond green to electron blue.
        TColor a = clElectronBlue, b = clElectronBlue;
        if (dotierung == -1)
            b = clAcceptorBlue;
        else
            a = clBondGreen;
        slot.Bitmap = MakeBall(BlendColor(a, b, levelIndex * 0.1), true, clWhite);
        // A stamp changes pixels where the mask clears as well as where the ball paints, so the
        // ink must enclose both areas.
        slot.Ink = InkRect(slot.Bitmap->Image(), kBlackPixel) | maskInk_;
    }
    return slot;
}

const TBitmap& THalbleiterGraphics::ElectronSprite(int dotierung, std::int32_t levelIndex) {
    return *ElectronEntry(dotierung, levelIndex).Bitmap;
}

void THalbleiterGraphics::DrawAtom(TCanvas& canvas, std::int32_t x, std::int32_t y, int dotierung, int fehlstelle,
                                   double level) {
    const TBitmap& sprite = AtomSprite(dotierung, fehlstelle, LevelIndex(level));
    StampCopy(canvas.Image(), canvas.Dev(x), canvas.Dev(y), sprite.Image());
}

void THalbleiterGraphics::DrawElectron(TCanvas& canvas, std::int32_t x, std::int32_t y, int dotierung, double level) {
    ElectronStamper(canvas, dotierung, level).At(canvas.Dev(x), canvas.Dev(y));
}

void THalbleiterGraphics::DrawFlash(TCanvas& canvas, std::int32_t x, std::int32_t y, double level) {
    // LevelIndex throws outside 0..10 before the array is touched, which matches its 11 entries.
    TSprite& slot = flashes_[static_cast<std::size_t>(LevelIndex(level))];
    if (!slot.Bitmap) {
        RequireSize();
        slot.Bitmap = MakeBall(BlendColor(clBondGreen, clFlashYellow, LevelIndex(level) * 0.1), false, 0);
        slot.Ink = InkRect(slot.Bitmap->Image(), kBlackPixel) | maskInk_;
    }
    TMaskedStamper(canvas.Image(), mask_->Image(), slot.Bitmap->Image(), slot.Ink).At(canvas.Dev(x), canvas.Dev(y));
}

TMaskedStamper THalbleiterGraphics::ElectronStamper(TCanvas& canvas, int dotierung, double level) {
    // Must run before mask_ is dereferenced, since it throws if no size has been set.
    const TSprite& s = ElectronEntry(dotierung, LevelIndex(level));
    return TMaskedStamper(canvas.Image(), mask_->Image(), s.Bitmap->Image(), s.Ink);
}

std::int32_t THalbleiterGraphics::HitTest(std::int32_t x, std::int32_t y) const {
    // These are boxes around the ball shapes with both edges included. Instead of moving the
    // ball's box to each bond, the point is shifted back towards the middle: at size 100, (50, 10)
    // becomes y = 45, inside 40..59, and hits the top bond. The core is asked first and wins any
    // overlap.
    const std::int32_t c1 = geo_.Core.L, c2 = geo_.Core.R, b1 = geo_.Ball.L, b2 = geo_.Ball.R, r = geo_.BondOffset;
    auto in = [](std::int32_t lo, std::int32_t v, std::int32_t hi) { return lo <= v && v <= hi; };
    using chk::add;
    using chk::sub;
    if (in(c1, x, c2) && in(c1, y, c2)) return htCore;
    if (in(b1, x, b2) && in(b1, add(y, r), b2)) return htBondTop;
    if (in(b1, sub(x, r), b2) && in(b1, y, b2)) return htBondRight;
    if (in(b1, x, b2) && in(b1, sub(y, r), b2)) return htBondBottom;
    if (in(b1, add(x, r), b2) && in(b1, y, b2)) return htBondLeft;
    return htNothing;
}

int THalbleiterGraphics::CachedAtomSprites() const {
    int n = 0;
    for (const auto& a : atoms_) n += a ? 1 : 0;
    return n;
}

int THalbleiterGraphics::CachedElectronSprites() const {
    int n = 0;
    for (const auto& e : electrons_) n += e.Bitmap ? 1 : 0;
    return n;
}

}  // namespace trelvano
