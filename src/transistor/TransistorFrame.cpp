// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TransistorFrame.h"

#include "Checked.h"
#include "Primitives.h"
#include "TransistorScene.h"

namespace trelvano {

void TTransistorPictures::Drop() {
    FrameBitmap.reset();
    BackgroundBitmap.reset();
    HoleSprite.reset();
    ElectronSprite.reset();
    MaskSprite.reset();
}

void DrawBackground(TTransistorPictures& pictures, QSize size, double baseLevel, double collectorLevel) {
    if (!pictures.BackgroundBitmap)
        pictures.BackgroundBitmap = MakeBitmap(size.width(), size.height(), kTransistorGround);
    DrawMirrorBG(pictures.BackgroundBitmap->Canvas(), baseLevel, collectorLevel);
}

namespace {

// At a draw scale k above 1 the ball is shaded in device pixels: drawn k times as
// large at scale 1 and then taken as a picture of scale k, so that its bands are
// one device pixel wide, not k.
std::unique_ptr<TBitmap> Ball(int d, TColor color, double k) {
    const int dd = DeviceOf(d, k);
    auto b = MakeBitmap(dd, dd, clBlack, 1);
    b->Canvas().BrushColor = color;
    ShadedEllipse(b->Canvas(), 0, 0, dd, dd);
    b->Image().setDevicePixelRatio(k);
    return b;
}

}  // namespace

void MakeSprites(TTransistorPictures& pictures, QSize size) {
    if (!pictures.FrameBitmap) pictures.FrameBitmap = MakeBitmap(size.width(), size.height(), kTransistorGround);
    const int d = Max(3, Min(pictures.FrameBitmap->Width(), pictures.FrameBitmap->Height()) / 70);
    const double k = pictures.FrameBitmap->Canvas().Scale();
    const int dd = DeviceOf(d, k);
    if (!pictures.HoleSprite) pictures.HoleSprite = Ball(d, clRed, k);
    if (!pictures.ElectronSprite) pictures.ElectronSprite = Ball(d, clBlue, k);
    if (!pictures.MaskSprite) {
        // The mask's outline matches the balls' at every scale.
        pictures.MaskSprite = MakeBitmap(dd, dd, clWhite, 1);
        pictures.MaskSprite->Canvas().BrushColor = clBlack;
        pictures.MaskSprite->Canvas().Ellipse(0, 0, dd, dd);
        pictures.MaskSprite->Image().setDevicePixelRatio(k);
    }
}

void StampCharges(TTransistorPictures& pictures, const std::vector<TChargeStamp>& stamps) {
    TBitmap& frame = *pictures.FrameBitmap;
    const TSceneMap m(frame.Width(), frame.Height());
    const int dx = pictures.MaskSprite->Width() / 2, dy = pictures.MaskSprite->Height() / 2;
    TCanvas& c = frame.Canvas();
    for (const TChargeStamp& s : stamps) {
        const int x = chk::sub(m.X(s.X), dx), y = chk::sub(m.Y(s.Y), dy);
        DrawBitmap(c, TCopyMode::SrcAnd, x, y, *pictures.MaskSprite);
        DrawBitmap(c, TCopyMode::SrcPaint, x, y,
                   s.Kind == TChargeKind::Hole ? *pictures.HoleSprite : *pictures.ElectronSprite);
    }
}

void TransistorTick(TTransistorPictures& pictures, TElObList& events, QSize size, double baseLevel,
                    double collectorLevel, bool moving, IRandom& random, std::vector<TChargeStamp>* shown) {
    // After a size change without a repaint (minimising) the static picture is missing.
    if (!pictures.BackgroundBitmap) DrawBackground(pictures, size, baseLevel, collectorLevel);
    MakeSprites(pictures, size);
    DrawBitmap(pictures.FrameBitmap->Canvas(), TCopyMode::SrcCopy, 0, 0, *pictures.BackgroundBitmap);
    if (!moving) {
        if (shown) shown->clear();
        return;
    }
    std::vector<TChargeStamp> stamps = MoveCharges(events, baseLevel, collectorLevel, random);
    StampCharges(pictures, stamps);
    if (shown) *shown = std::move(stamps);
}

void TransistorStill(TTransistorPictures& pictures, QSize size, double baseLevel, double collectorLevel,
                     const std::vector<TChargeStamp>& shown) {
    if (!pictures.BackgroundBitmap) DrawBackground(pictures, size, baseLevel, collectorLevel);
    MakeSprites(pictures, size);
    DrawBitmap(pictures.FrameBitmap->Canvas(), TCopyMode::SrcCopy, 0, 0, *pictures.BackgroundBitmap);
    StampCharges(pictures, shown);
}

}  // namespace trelvano
