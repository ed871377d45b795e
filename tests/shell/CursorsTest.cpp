// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBitmap>
#include <QImage>
#include <cmath>

#include "CursorPictures.h"
#include "Cursors.h"

namespace trelvano {
namespace {

struct CursorCase {
    const char* name;
    QCursor (*make)();
    QPoint hotSpot;
    const char* file;
    QPoint inward;  // from the hot spot into the white inside of the drawing
};

const CursorCase kCases[] = {
    {"ENERGIEPLUS", EnergiePlusCursor, {12, 8}, ":/pictures/cursor_energieplus.png", {2, 4}},
    {"HAMMER", HammerCursor, {6, 15}, ":/pictures/cursor_hammer.png", {2, -2}},
};

// Mask and colour of a cursor as images: mask bit set = opaque, colour bit set = black.
struct Planes {
    QImage mask, bits;
    bool Opaque(int x, int y) const { return mask.pixelIndex(x, y) == 1; }
    bool Black(int x, int y) const { return Opaque(x, y) && bits.pixelIndex(x, y) == 1; }
    bool White(int x, int y) const { return Opaque(x, y) && bits.pixelIndex(x, y) == 0; }
};

Planes PlanesOf(const QCursor& c) {
    // Bit 1 is black (Qt::color1) in both planes.
    return {c.mask().toImage().convertToFormat(QImage::Format_MonoLSB),
            c.bitmap().toImage().convertToFormat(QImage::Format_MonoLSB)};
}

int Count(const Planes& p, bool (Planes::*test)(int, int) const, QRect r = QRect(0, 0, 32, 32)) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += (p.*test)(x, y);
    return n;
}

TEST(Cursors, AreTwoColour32By32BitmapsWithTheirHotSpots) {
    for (const CursorCase& c : kCases) {
        SCOPED_TRACE(c.name);
        for (const QCursor& cursor : {c.make(), CursorResource(QString::fromLatin1(c.name))}) {
            EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
            EXPECT_EQ(cursor.hotSpot(), c.hotSpot);
            EXPECT_EQ(cursor.bitmap().size(), QSize(32, 32));
            EXPECT_EQ(cursor.mask().size(), QSize(32, 32));
        }
    }
    // The crystal window asks for them by these slot numbers.
    EXPECT_EQ(crEnergiePlus, 5);
    EXPECT_EQ(crHammer, 7);
}

TEST(Cursors, HotSpotLiesOnTheBlackOutlineAndTheRestIsMostlyTransparent) {
    for (const CursorCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const Planes p = PlanesOf(c.make());
        EXPECT_TRUE(p.Black(c.hotSpot.x(), c.hotSpot.y()));
        // Both colours are there, white inside black outlines, on a transparent ground.
        const int black = Count(p, &Planes::Black), white = Count(p, &Planes::White);
        EXPECT_GT(white, 30);
        EXPECT_GT(black, 30);
        EXPECT_LT(black + white, 32 * 32 / 2);
        for (QPoint corner : {QPoint(0, 31), QPoint(31, 0), QPoint(31, 31)})
            EXPECT_FALSE(p.Opaque(corner.x(), corner.y())) << corner.x() << "," << corner.y();
        // Every white pixel is enclosed: none touches the transparent ground.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                if (!p.White(x, y)) continue;
                for (QPoint n : {QPoint(x - 1, y), QPoint(x + 1, y), QPoint(x, y - 1), QPoint(x, y + 1)})
                    EXPECT_TRUE(n.x() >= 0 && n.y() >= 0 && n.x() < 32 && n.y() < 32 && p.Opaque(n.x(), n.y()))
                        << "white at " << x << "," << y;
            }
    }
}

TEST(Cursors, EnergiePlusHasItsFlashAboveLeftOfTheTipAndAPlusInTheArrow) {
    const Planes p = PlanesOf(EnergiePlusCursor());
    // Nothing of the arrow lies above or left of its tip; only the flash does.
    EXPECT_GT(Count(p, &Planes::White, QRect(0, 0, 12, 8)), 5);
    EXPECT_EQ(Count(p, &Planes::Opaque, QRect(12, 0, 20, 8)), 0);
    // The plus: a black cross whose arms end in white.
    EXPECT_TRUE(p.Black(17, 19));
    for (QPoint arm : {QPoint(15, 19), QPoint(19, 19), QPoint(17, 17), QPoint(17, 21)})
        EXPECT_TRUE(p.Black(arm.x(), arm.y()));
    for (QPoint beyond : {QPoint(14, 19), QPoint(20, 19), QPoint(17, 16), QPoint(17, 22)})
        EXPECT_TRUE(p.White(beyond.x(), beyond.y()));
}

TEST(Cursors, HammerHandleRunsDownRightToAbout27By18) {
    const Planes p = PlanesOf(HammerCursor());
    EXPECT_GT(Count(p, &Planes::Opaque, QRect(26, 17, 3, 3)), 0);
    EXPECT_EQ(Count(p, &Planes::Opaque, QRect(30, 0, 2, 32)), 0);
    // The head sits in the upper left, above the hot spot.
    EXPECT_GT(Count(p, &Planes::White, QRect(6, 0, 12, 15)), 40);
    EXPECT_EQ(Count(p, &Planes::Opaque, QRect(0, 20, 32, 12)), 0);
}

TEST(Cursors, PicturesAreStoredAsBlackWhiteAndTransparent) {
    for (const CursorCase& c : kCases) {
        SCOPED_TRACE(c.file);
        const QImage img = QImage(QString::fromLatin1(c.file)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), QSize(32, 32));
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb px = img.pixel(x, y);
                const bool ok = qAlpha(px) == 0 || px == qRgba(0, 0, 0, 255) || px == qRgba(255, 255, 255, 255);
                EXPECT_TRUE(ok) << x << "," << y;
            }
    }
}

TEST(Cursors, DrawnAtOneAndTwoAreTheCheckedInPictures) {
    for (const CursorCase& c : kCases) {
        SCOPED_TRACE(c.name);
        QString file = QString::fromLatin1(c.file);
        EXPECT_EQ(CursorPicture(QString::fromLatin1(c.name), 1), QImage(file).convertToFormat(QImage::Format_ARGB32));
        file.replace(QLatin1String(".png"), QLatin1String("@2x.png"));
        EXPECT_EQ(CursorPicture(QString::fromLatin1(c.name), 2), QImage(file).convertToFormat(QImage::Format_ARGB32));
    }
}

// At every ratio the cursor grows with the interface and its hot spot stays on
// the same place of the drawing: the hammer's striking face, the arrow's tip.
TEST(Cursors, GrowWithTheRatioAndClickWhereTheyPoint) {
    for (const CursorCase& c : kCases) {
        for (double r : {1.25, 1.5, 2.0, 3.0}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(r));
            const QCursor cursor = CursorResource(QString::fromLatin1(c.name), r);
            const int side = qRound(32 * r);
            ASSERT_EQ(cursor.bitmap().size(), QSize(side, side));
            const QPoint hot = cursor.hotSpot();
            // The device pixel over the centre of the hot spot's cursor pixel.
            EXPECT_LE(std::abs(hot.x() - (c.hotSpot.x() + 0.5) * r), 1.0);
            EXPECT_LE(std::abs(hot.y() - (c.hotSpot.y() + 0.5) * r), 1.0);
            const Planes p = PlanesOf(cursor);
            EXPECT_TRUE(p.Black(hot.x(), hot.y()));
            // A little inward from the hot spot lies the white inside of the drawing.
            const QPoint in = hot + QPoint(qRound(c.inward.x() * r), qRound(c.inward.y() * r));
            EXPECT_TRUE(p.White(in.x(), in.y())) << hot.x() << "," << hot.y();
            // Nothing of the hammer lies below-left of its face, beyond half a cursor
            // pixel: the press lands on the face's edge.
            const int half = int(std::ceil(r / 2));
            if (QLatin1String(c.name) == QLatin1String("HAMMER"))
                EXPECT_EQ(Count(p, &Planes::Opaque, QRect(0, hot.y() + half, hot.x() - half + 1, side - hot.y() - half)), 0);
        }
    }
}

// Drawn at the ratio, not the 32-pixel picture enlarged: an enlargement by 3
// never changes colour inside its 3 x 3 blocks.
TEST(Cursors, AtThreeAreDrawnAnewNotEnlarged) {
    for (const CursorCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const QImage img = CursorPicture(QString::fromLatin1(c.name), 3);
        ASSERT_EQ(img.size(), QSize(96, 96));
        long long inside = 0, across = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x + 1 < 96; ++x)
                ((x + 1) % 3 != 0 ? inside : across) += img.pixel(x, y) != img.pixel(x + 1, y) ? 1 : 0;
        // Two of three neighbour pairs lie inside a block. An enlargement gives 0 per
        // pair inside; measured 0.39 (arrow) and 0.6 (hammer) of the rate across.
        const double rate = (double(inside) / 2) / double(across);
        EXPECT_GT(rate, 0.3) << inside << " inside, " << across << " across";
    }
}

// The bond cursor's flash at every ratio: whole (its outline closes, clear of the
// picture's top and left edges) and white inside its black outline.
TEST(Cursors, TheFlashIsWholeAndWhiteInsideAtEveryRatio) {
    for (const double r : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(r);
        const QImage img = CursorPicture(QStringLiteral("ENERGIEPLUS"), r);
        int white = 0, black = 0, onEdge = 0;
        // The flash lies above and left of the arrow, whose tip is at cursor pixel (12, 8).
        const int side = qRound(11 * r);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const QRgb p = img.pixel(x, y);
                if (qAlpha(p) < 128) continue;
                (qRed(p) > 128 ? white : black) += 1;
                onEdge += x == 0 || y == 0;
            }
        EXPECT_EQ(onEdge, 0);
        EXPECT_GT(black, 0);
        // Measured 0.4 to 0.56 of the flash white; broken up or blackened, it was 0.2 at 1.5.
        EXPECT_GT(double(white) / (white + black), 0.33) << white << " white, " << black << " black";
    }
}

TEST(Cursors, UnknownNameGivesTheArrow) {
    EXPECT_EQ(CursorResource(QStringLiteral("KEIN")).shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace trelvano
