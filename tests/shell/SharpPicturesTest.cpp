// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures for screens of ratio 2 and more: the twice-size forms of the frame,
// glyph and cursor pictures, and the shading the program computes per device pixel.
#include <gtest/gtest.h>

#include <QBitmap>
#include <QIcon>
#include <QPixmap>
#include <QSet>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Cursors.h"
#include "GlyphPictures.h"
#include "DiodeModel.h"
#include "Junction.h"
#include "Pictures.h"
#include "Primitives.h"
#include "TransistorFrame.h"

namespace trelvano {
namespace {

// Pixels that differ from their right-hand neighbour inside aligned 2 x 2 blocks;
// an enlarged picture has none.
long long ChangesInsideBlocks(const QImage& img) {
    long long n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x + 1 < img.width(); x += 2) n += img.pixel(x, y) != img.pixel(x + 1, y) ? 1 : 0;
    return n;
}

// Share of the picture's pixels that the reduced twice-size form matches: each 2 x 2
// block's top-left pixel against the picture's pixel, each channel within tolerance.
double Agreement(const QImage& plain, const QImage& sharp, int tolerance = 0) {
    auto near = [tolerance](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
               std::abs(qBlue(a) - qBlue(b)) <= tolerance;
    };
    long long same = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) same += near(plain.pixel(x, y), sharp.pixel(2 * x, 2 * y)) ? 1 : 0;
    return double(same) / (double(plain.width()) * plain.height());
}

TEST(SharpPictures, EachPictureHasATwiceSizeFormDrawnAnewThatShowsTheSameThing) {
    struct Case {
        const char* name;
        bool round;  // has curves or slants, so the twice-size form cannot be an enlargement
        int tolerance = 0;  // per colour channel: smooth shading samples other points at twice the size
    };
    const Case cases[] = {
        {"frame_top_left", false}, {"frame_top_right", false},  {"frame_top", false},
        {"frame_left", false},     {"frame_right", false},      {"frame_bottom_left", false},
        {"frame_bottom_right", false}, {"frame_bottom", false}, {"source", true},
        {"switch", true},          {"glyph_electron", true},    {"glyph_hole", true},
        {"glyph_diagram", true},
        {"title", true, 24},       {"title_en", true, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage plain = Picture(c.name), sharp = SharpPicture(c.name);
        ASSERT_FALSE(sharp.isNull());
        EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
        EXPECT_EQ(sharp.size(), plain.size() * 2);
        EXPECT_EQ(sharp.deviceIndependentSize().toSize(), PictureSize(c.name));
        if (c.round) EXPECT_GT(ChangesInsideBlocks(sharp), 0);
        EXPECT_GT(Agreement(plain, sharp, c.tolerance), 0.85);
    }
    EXPECT_TRUE(SharpPicture("no_such_picture").isNull());
}

// The electron and hole glyphs are drawn at any ratio by the code that made the
// checked-in pictures: the same pixels at 1 and 2, drawn anew (not enlarged) at 3.
TEST(SharpPictures, BallGlyphsAreDrawnAtTheRatio) {
    for (const bool plus : {false, true}) {
        const QString name = plus ? QStringLiteral("glyph_hole") : QStringLiteral("glyph_electron");
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(BallGlyphPicture(plus, 1), Picture(name).convertToFormat(QImage::Format_RGB32));
        QImage sharp = SharpPicture(name).convertToFormat(QImage::Format_RGB32);
        sharp.setDevicePixelRatio(1);
        EXPECT_EQ(BallGlyphPicture(plus, 2), sharp);
        for (const double r : {1.25, 1.5, 3.0}) {
            const QImage drawn = BallGlyphAt(plus, r);
            EXPECT_EQ(drawn.devicePixelRatio(), r);
            EXPECT_EQ(drawn.size(), QSize(64, 16) * r);
        }
        // Across 3 x 3 blocks against inside them, per neighbour pair: 0 for an enlargement.
        const QImage three = BallGlyphPicture(plus, 3);
        long long inside = 0, across = 0;
        for (int y = 0; y < three.height(); ++y)
            for (int x = 0; x + 1 < three.width(); ++x)
                ((x + 1) % 3 != 0 ? inside : across) += three.pixel(x, y) != three.pixel(x + 1, y) ? 1 : 0;
        EXPECT_GT((double(inside) / 2) / double(across), 0.3) << inside << " inside, " << across << " across";
    }
}

// Changes between horizontal neighbours inside aligned k x k blocks, per pair
// inside, against changes across the blocks' edges: 0 for a picture enlarged k
// times pixel by pixel, about 1 for one drawn at that size.
double InsideAgainstAcross(const QImage& img, int k, const QRect& area) {
    long long inside = 0, across = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x < area.right(); ++x)
            ((x + 1) % k != 0 ? inside : across) += img.pixel(x, y) != img.pixel(x + 1, y) ? 1 : 0;
    return across ? (double(inside) / (k - 1)) / double(across) : 0.0;
}

// Ratio 3 shows the pictures drawn at three times the size, not the twice-size
// form enlarged: they show what the picture shows, with steps of single pixels
// where the picture has curves.
TEST(SharpPictures, PicturesHaveAThreeTimesSizeFormDrawnAnew) {
    struct Case {
        const char* name;
        QRect area;  // a region with curves, in picture pixels; empty for straight edges only
        int tolerance = 0;
    };
    const Case cases[] = {
        {"frame_top_left", {}},        {"frame_top_right", {}},  {"frame_top", {}},
        {"frame_left", {}},            {"frame_right", {}},      {"frame_bottom_left", {}},
        {"frame_bottom_right", {}},    {"frame_bottom", {}},     {"source", {0, 0, 31, 33}},
        {"switch", {0, 10, 30, 23}},   {"title", {14, 366, 245, 220}, 24},
        {"title_en", {54, 146, 696, 55}, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage plain = Picture(c.name), three = PictureForScale(c.name, 3);
        ASSERT_FALSE(three.isNull());
        EXPECT_EQ(three.devicePixelRatio(), 3.0);
        EXPECT_EQ(three.size(), plain.size() * 3);
        EXPECT_EQ(PictureForScale(c.name, 2), SharpPicture(c.name));
        EXPECT_EQ(PictureForScale(c.name, 4), three) << "above 3 the largest form";
        // The centre pixel of each 3 x 3 block against the picture's pixel.
        long long same = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                const QRgb a = plain.pixel(x, y), b = three.pixel(3 * x + 1, 3 * y + 1);
                same += std::abs(qRed(a) - qRed(b)) <= c.tolerance && std::abs(qGreen(a) - qGreen(b)) <= c.tolerance &&
                        std::abs(qBlue(a) - qBlue(b)) <= c.tolerance;
            }
        EXPECT_GT(double(same) / (double(plain.width()) * plain.height()), 0.85);
        if (!c.area.isEmpty()) {
            const QRect device(c.area.topLeft() * 3, c.area.size() * 3);
            EXPECT_GT(InsideAgainstAcross(three, 3, device), 0.3);
        }
    }
    EXPECT_TRUE(PictureForScale("title", 1).isNull());
    EXPECT_TRUE(PictureForScale("no_such_picture", 3).isNull());
    // The glyphs are drawn by the program at any ratio: no picture at 3, the twice-size one stands in.
    EXPECT_EQ(PictureForScale("glyph_diagram", 3), SharpPicture("glyph_diagram"));
}

// The diagram toggles' glyph is drawn at any ratio by the code that made the
// checked-in pictures. Between whole ratios its lines stay whole device pixels:
// only the glyph's own colours, no greys of smoothing, and every line as thick
// as every other.
TEST(SharpPictures, DiagramGlyphIsDrawnAtTheRatio) {
    EXPECT_EQ(DiagramGlyphPicture(1), Picture("glyph_diagram"));
    QImage sharp = SharpPicture("glyph_diagram");
    sharp.setDevicePixelRatio(1);
    EXPECT_EQ(DiagramGlyphPicture(2), sharp);
    const QSet<QRgb> own{qRgb(128, 128, 0), qRgb(128, 128, 128), qRgb(0, 0, 255),
                         qRgb(255, 0, 0),   qRgb(0, 0, 0),       qRgb(255, 255, 255)};
    for (const double r : {1.25, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(r);
        const QImage drawn = DiagramGlyphAt(r);
        EXPECT_EQ(drawn.devicePixelRatio(), r);
        EXPECT_EQ(drawn.size(), QSize(32, 16) * r);
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                ASSERT_TRUE(own.contains(drawn.pixel(x, y) | 0xFF000000u)) << "pixel " << x << "," << y;
        // Runs of a colour across the glyph's lines, in device pixels: the upper two grey
        // grid lines in the column of glyph pixel 14 (the curve crosses the third) and
        // the black axis in the row of glyph pixel 5.
        const int width = std::max(1, int(std::lround(r)));
        auto runs = [&](QRgb colour, bool down, int at) {
            std::vector<int> found;
            int run = 0;
            const int n = down ? drawn.height() : drawn.width() / 2;
            for (int i = 0; i <= n; ++i) {
                const bool on = i < n && (drawn.pixel(down ? at : i, down ? i : at) | 0xFF000000u) == colour;
                if (on) ++run;
                if (!on && run) found.push_back(run), run = 0;
            }
            return found;
        };
        const int middle = int(std::floor(14.5 * r)), row = int(std::floor(5.5 * r));
        const std::vector<int> grey = runs(qRgb(128, 128, 128), true, middle);
        ASSERT_GE(grey.size(), 2u);
        EXPECT_EQ(grey[0], width);
        EXPECT_EQ(grey[1], width);
        EXPECT_EQ(runs(qRgb(0, 0, 0), false, row), std::vector<int>(1, width));
    }
    // At 3, drawn at that size: the ellipse and the curve step by single pixels.
    const QImage three = DiagramGlyphPicture(3);
    EXPECT_GT(InsideAgainstAcross(three, 3, QRect(QPoint(3 * 3, 2 * 3), QPoint(15 * 3, 13 * 3))), 0.25);
}

// The title bars' icon: at ratio 1 the 32-pixel icon reduced, as it always was;
// at 3 a picture of its own, 48 pixels, not the 32 enlarged.
TEST(SharpPictures, ProgramIconHasAFormForRatioThree) {
    const QIcon icon = ProgramIcon();
    EXPECT_EQ(icon.pixmap(QSize(16, 16), 1.0).toImage(), QIcon(QStringLiteral(":/pictures/icon.png")).pixmap(QSize(16, 16), 1.0).toImage());
    EXPECT_EQ(icon.pixmap(QSize(16, 16), 2.0).toImage().convertToFormat(QImage::Format_ARGB32),
              QImage(QStringLiteral(":/pictures/icon.png")).convertToFormat(QImage::Format_ARGB32));
    const QImage three = icon.pixmap(QSize(16, 16), 3.0).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage own = QImage(QStringLiteral(":/pictures/icon_48.png")).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(own.size(), QSize(48, 48));
    EXPECT_EQ(three, own);
    EXPECT_GT(InsideAgainstAcross(own, 3, own.rect()), 0.25);
}

TEST(SharpPictures, CursorsGrowWithTheRatioAndTheirHotSpotsWithThem) {
    struct Case {
        const char* name;
        QPoint hotSpot;
        // The device pixel over the centre of the hot spot's cursor pixel at 1.5, 2 and 3.
        QPoint at[3];
    };
    const Case cases[] = {{"ENERGIEPLUS", {12, 8}, {{18, 12}, {25, 17}, {37, 25}}},
                          {"HAMMER", {6, 15}, {{9, 23}, {13, 31}, {19, 46}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QCursor plain = CursorResource(c.name);
        ASSERT_EQ(plain.shape(), Qt::BitmapCursor);
        EXPECT_EQ(plain.bitmap().size(), QSize(32, 32));
        EXPECT_EQ(plain.hotSpot(), c.hotSpot);
        EXPECT_EQ(CursorResource(c.name, 1.0).bitmap().size(), QSize(32, 32));
        const double ratios[3] = {1.5, 2.0, 3.0};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(ratios[i]);
            const QCursor sharp = CursorResource(c.name, ratios[i]);
            ASSERT_EQ(sharp.shape(), Qt::BitmapCursor);
            EXPECT_EQ(sharp.bitmap().size(), QSize(32, 32) * ratios[i]);
            EXPECT_EQ(sharp.hotSpot(), c.at[i]);
            // Drawn anew: the slanted edges step by single pixels.
            if (ratios[i] == 2.0) EXPECT_GT(ChangesInsideBlocks(sharp.bitmap().toImage()), 0);
        }
    }
}

TEST(SharpPictures, DiodeZoneShadesPerDeviceColumnAboveScaleOne) {
    const int w = 400, h = 60;
    const TJunctionGeometry g = JunctionGeometry(w, kPhaseFormed, -1.0, 0.0);
    ASSERT_GT(g.q - g.r, 4);
    TBitmap one(w, h, 1), two(w, h, 2);
    DrawJunction(one.Canvas(), kPhaseFormed, -1.0, 0.0);
    DrawJunction(two.Canvas(), kPhaseFormed, -1.0, 0.0);
    const int y = 1;  // above the ions
    int finer = 0;
    for (int s = g.r + 1; s < g.q; ++s)
        for (int x : {g.p - s, g.p + s}) {
            // Each logical column's two device columns lie on either side of its colour.
            const QRgb left = two.Image().pixel(2 * x, 2 * y), right = two.Image().pixel(2 * x + 1, 2 * y);
            finer += left != right ? 1 : 0;
            const QRgb plain = one.Image().pixel(x, y);
            for (QRgb c : {left, right})
                for (int shift : {0, 8, 16})
                    EXPECT_NEAR(int((c >> shift) & 0xFF), int((plain >> shift) & 0xFF), 24) << "column " << x;
        }
    EXPECT_GT(finer, (g.q - g.r - 1));
    // Outside the zone nothing changes.
    EXPECT_EQ(two.Image().pixel(2, 2), one.Image().pixel(1, 1));
}

TEST(SharpPictures, TransistorBallsAreShadedPerDevicePixelAboveScaleOne) {
    qsizetype plainShades = 0;
    for (int k : {1, 2, 3}) {
        SCOPED_TRACE(k);
        TTransistorPictures pictures;
        pictures.FrameBitmap = MakeBitmap(700, 500, clBlack, k);
        MakeSprites(pictures, QSize(700, 500));
        const int d = pictures.HoleSprite->Width();
        EXPECT_EQ(d, 7);
        for (TBitmap* b : {pictures.HoleSprite.get(), pictures.ElectronSprite.get(), pictures.MaskSprite.get()}) {
            EXPECT_EQ(b->Image().size(), QSize(d * k, d * k));
            EXPECT_EQ(b->Canvas().Scale(), k);
        }
        // More shades than the logical bands give: each band is one device pixel.
        QSet<QRgb> shades;
        const QImage& img = pictures.HoleSprite->Image();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) shades.insert(img.pixel(x, y));
        if (k == 1)
            plainShades = shades.size();
        else
            EXPECT_GT(shades.size(), plainShades);
    }
}

}  // namespace
}  // namespace trelvano
