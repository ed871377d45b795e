// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One frame of the transistor window: the static picture copied into an
// off-screen frame with the moving charges stamped on top.
#include <QSize>
#include <memory>

#include "Canvas.h"
#include "Random.h"
#include "TransistorCharges.h"

namespace trelvano {

// The window's pictures; each is made when first needed and dropped on a size change.
struct TTransistorPictures {
    std::unique_ptr<TBitmap> FrameBitmap;
    std::unique_ptr<TBitmap> BackgroundBitmap;
    std::unique_ptr<TBitmap> HoleSprite;
    std::unique_ptr<TBitmap> ElectronSprite;
    std::unique_ptr<TBitmap> MaskSprite;

    void Drop();
};

// Draws the static picture into BackgroundBitmap, making it at size first if absent.
void DrawBackground(TTransistorPictures& pictures, QSize size, double baseLevel, double collectorLevel);

// Makes whichever of the frame and the three sprites is absent, the frame at size.
void MakeSprites(TTransistorPictures& pictures, QSize size);

// Stamps each charge (mask with source and, then its ball with source paint)
// centred on its scene point.
void StampCharges(TTransistorPictures& pictures, const std::vector<TChargeStamp>& stamps);

// One animation tick into FrameBitmap: the static picture (drawn first if it
// is missing), and, while the charges move, one step of their motion.
// The charges stamped are kept in shown, if given, so that a paused picture can show them again.
void TransistorTick(TTransistorPictures& pictures, TElObList& events, QSize size, double baseLevel,
                    double collectorLevel, bool moving, IRandom& random,
                    std::vector<TChargeStamp>* shown = nullptr);
// The frame again without moving anything: the static picture with the charges as shown last.
void TransistorStill(TTransistorPictures& pictures, QSize size, double baseLevel, double collectorLevel,
                     const std::vector<TChargeStamp>& shown);

}  // namespace trelvano
