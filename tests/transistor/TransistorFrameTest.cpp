// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Primitives.h"
#include "TestUtils.h"
#include "TransistorFrame.h"
#include "TransistorScene.h"

namespace trelvano {
namespace {

// Checks how a frame of the animation is put together: ball sprites and a mask sized to the frame,
// a background picture, and charges stamped onto a copy of that picture. The first tests call the
// separate steps on their own, the later ones go through TransistorTick, which has to supply
// pictures that are missing. The pictures live in TTransistorPictures and the charges in a
// separate list, so dropping the pictures leaves the charges alone. SameImage compares in RGB32,
// so a different pixel format or alpha channel does not count as a difference.
bool SameImage(const QImage& a, const QImage& b) {
    return a.size() == b.size() && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

TEST(TransistorFrame, SpritesScaleWithTheShorterSide) {
    struct Case {
        int w, h, d;
    };
    // The expected diameters fit a seventieth of the shorter side with a lower bound of 3: 700 /
    // 70 = 10 either way round, 284 / 70 = 4.06 gives 4, and 100 / 70 = 1.43 is held at 3.
    for (const Case c : {Case{100, 100, 3}, Case{209, 300, 3}, Case{700, 1400, 10}, Case{1400, 700, 10},
                         Case{1000, 284, 4}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        TTransistorPictures p;
        MakeSprites(p, QSize(c.w, c.h));
        ASSERT_TRUE(p.FrameBitmap && p.HoleSprite && p.ElectronSprite && p.MaskSprite);
        EXPECT_EQ(p.FrameBitmap->Image().size(), QSize(c.w, c.h));
        for (TBitmap* s : {p.HoleSprite.get(), p.ElectronSprite.get(), p.MaskSprite.get()}) {
            EXPECT_EQ(s->Width(), c.d);
            EXPECT_EQ(s->Height(), c.d);
        }
    }
}

TEST(TransistorFrame, SpritesAreBallsOnBlackWithAWhiteMask) {
    TTransistorPictures p;
    MakeSprites(p, QSize(1400, 1400));  // 20-pixel balls
    const int mid = 10;
    EXPECT_EQ(PixelAt(p.MaskSprite->Image(), mid, mid), clBlack);
    EXPECT_EQ(PixelAt(p.MaskSprite->Image(), 0, 0), clWhite);
    EXPECT_EQ(PixelAt(p.HoleSprite->Image(), 0, 0), clBlack);
    EXPECT_EQ(PixelAt(p.ElectronSprite->Image(), 0, 0), clBlack);
    const TColor hole = PixelAt(p.HoleSprite->Image(), mid, mid), electron = PixelAt(p.ElectronSprite->Image(), mid, mid);
    EXPECT_EQ(GetRValue(hole), 255);
    EXPECT_GT(GetRValue(hole), GetBValue(hole));
    EXPECT_EQ(GetBValue(electron), 255);
    EXPECT_GT(GetBValue(electron), GetRValue(electron));
    // Wherever the mask is white the balls are black, so stamping leaves the picture there.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (PixelAt(p.MaskSprite->Image(), x, y) == clWhite) {
                // An assertion rather than an expectation, so that a wrong sprite stops at its
                // first bad pixel instead of reporting up to 400 of them.
                ASSERT_EQ(PixelAt(p.HoleSprite->Image(), x, y), clBlack) << x << "," << y;
                ASSERT_EQ(PixelAt(p.ElectronSprite->Image(), x, y), clBlack) << x << "," << y;
            }
}

TEST(TransistorFrame, StampsCentreEachChargeOnItsScenePoint) {
    TTransistorPictures p;
    const QSize size(1000, 700);
    DrawBackground(p, size, 0.5, 0.5);
    MakeSprites(p, size);
    // The charges go onto a copy of the background, which itself stays bare and serves as the
    // reference for the pixel comparisons below.
    DrawBitmap(p.FrameBitmap->Canvas(), TCopyMode::SrcCopy, 0, 0, *p.BackgroundBitmap);
    StampCharges(p, {{TChargeKind::Electron, 0.5, 0.3}, {TChargeKind::Hole, 0.25, 0.5}});
    const TSceneMap m(1000, 700);
    const int d = p.MaskSprite->Width();
    EXPECT_EQ(d, 10);
    const QImage& frame = p.FrameBitmap->Image();
    EXPECT_EQ(PixelAt(frame, m.X(0.5), m.Y(0.3)), PixelAt(p.ElectronSprite->Image(), d / 2, d / 2));
    EXPECT_EQ(PixelAt(frame, m.X(0.25), m.Y(0.5)), PixelAt(p.HoleSprite->Image(), d / 2, d / 2));
    // The corners of a sprite's square keep the picture.
    EXPECT_EQ(PixelAt(frame, m.X(0.5) - d / 2, m.Y(0.3) - d / 2),
              PixelAt(p.BackgroundBitmap->Image(), m.X(0.5) - d / 2, m.Y(0.3) - d / 2));
    // Nothing else changed.
    QImage diff = frame.copy();
    int changed = 0;
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 1000; ++x)
            if (PixelAt(frame, x, y) != PixelAt(p.BackgroundBitmap->Image(), x, y)) ++changed;
    // Two sprites of 10 by 10 cover at most 200 pixels, so a higher count means that something was
    // painted outside them. The count stays below 200 because the masked corners keep the picture.
    EXPECT_GT(changed, 2 * 40);
    EXPECT_LE(changed, 2 * d * d);
}

TEST(TransistorFrame, TickRebuildsMissingPicturesAndKeepsEventsWhileStopped) {
    TTransistorPictures p;
    TElObList events;
    TRandom rnd(9);
    TransistorTick(p, events, QSize(800, 500), 1.0, 1.0, true, rnd);
    ASSERT_TRUE(p.BackgroundBitmap);
    EXPECT_EQ(p.BackgroundBitmap->Image().size(), QSize(800, 500));
    ASSERT_EQ(events.size(), 6u);

    // Stopped: the frame is the bare picture and no event changes.
    const TElObList before = events;
    // The list already holds six events here, so a stopped tick that still stamped them would make
    // the frame differ from the background.
    TransistorTick(p, events, QSize(800, 500), 1.0, 1.0, false, rnd);
    ASSERT_EQ(events.size(), before.size());
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].Progress, before[i].Progress);
    EXPECT_TRUE(SameImage(p.FrameBitmap->Image(), p.BackgroundBitmap->Image()));

    // A size change drops the pictures; the next tick makes them at the new size with the events kept.
    p.Drop();
    TransistorTick(p, events, QSize(300, 200), 1.0, 1.0, true, rnd);
    EXPECT_EQ(p.BackgroundBitmap->Image().size(), QSize(300, 200));
    EXPECT_EQ(p.FrameBitmap->Image().size(), QSize(300, 200));
    EXPECT_EQ(p.MaskSprite->Width(), 3);
    // Six events from the first tick and six from this one; the stopped tick in between added
    // none.
    EXPECT_EQ(events.size(), 12u);
    EXPECT_FALSE(SameImage(p.FrameBitmap->Image(), p.BackgroundBitmap->Image()));
}

TEST(TransistorFrame, TickCopesWithEmptyAndTinyFrames) {
    for (QSize s : {QSize(0, 0), QSize(500, 0), QSize(1, 1), QSize(12, 5)}) {
        SCOPED_TRACE(testing::Message() << s.width() << " x " << s.height());
        TTransistorPictures p;
        TElObList events;
        TRandom rnd(1);
        // Forty ticks let charges travel and pile up while there is little or no area to draw on.
        // The events must still be created, as they do not depend on the frame size.
        for (int i = 0; i < 40; ++i) EXPECT_NO_THROW(TransistorTick(p, events, s, 1.0, 1.0, true, rnd));
        EXPECT_FALSE(events.empty());
    }
}

}  // namespace
}  // namespace trelvano
