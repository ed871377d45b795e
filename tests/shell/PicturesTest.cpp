// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QSvgRenderer>
#include <QWidget>

#include "CircuitFrame.h"
#include "Pictures.h"
#include "TestUtils.h"
#include "TransistorScene.h"

namespace trelvano {
namespace {

constexpr TColor kGround = RGB(178, 178, 178);
constexpr TColor kWire = RGB(158, 167, 192);
constexpr TColor kLight = RGB(204, 204, 204);
constexpr TColor kDark = RGB(51, 51, 51);
constexpr TColor kGreen = RGB(122, 178, 125);
constexpr TColor kInner = RGB(25, 25, 25);
constexpr TColor kMagenta = RGB(255, 0, 255);
constexpr TColor kOlive = RGB(128, 128, 0);

// A raised 7-pixel wire across, starting at first: light, five of the body, dark.
void ExpectWireAcross(const std::function<TColor(int)>& pixel, int first, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(pixel(first), kLight);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(pixel(first + i), kWire) << "at " << first + i;
    EXPECT_EQ(pixel(first + 6), kDark);
}

// The crystal's 5-pixel green edge from outer to inner: light, three green, near-black.
void ExpectEdgeAcross(const std::function<TColor(int)>& pixel, int outer, int step, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(pixel(outer), kLight);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(pixel(outer + i * step), kGreen);
    EXPECT_EQ(pixel(outer + 4 * step), kInner);
}

bool IsElectrodeBody(TColor c) {
    const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    return b > 150 && b > r + 60 && b > g + 60;
}

TEST(Pictures, EveryPictureIsAResourceOfItsStatedSize) {
    struct Case {
        const char* name;
        int w, h;
    };
    const Case cases[] = {
        {"title", 800, 600},           {"frame_top_left", 60, 60},     {"frame_top_right", 60, 60},
        {"frame_top", 401, 60},        {"frame_left", 60, 358},        {"frame_right", 60, 358},
        {"frame_bottom_left", 60, 61}, {"frame_bottom_right", 60, 61}, {"frame_bottom", 518, 11},
        {"source", 31, 33},            {"switch", 156, 33},            {"glyph_electron", 64, 16},
        {"glyph_hole", 64, 16},        {"glyph_diagram", 32, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/pictures/%1.png").arg(c.name)));
        const QImage img = Picture(c.name);
        EXPECT_EQ(img.size(), QSize(c.w, c.h));
        EXPECT_EQ(img.format(), QImage::Format_RGB32);
        EXPECT_EQ(PictureSize(c.name), QSize(c.w, c.h));
    }
    EXPECT_EQ(Picture("no such picture").format(), QImage::Format_RGB32);
}

TEST(Pictures, TopStripCarriesTheWireAndTheCrystalEdgeAtTheirRows) {
    const QImage top = Picture("frame_top");
    for (int x : {0, 150, 400}) {
        const auto column = [&](int y) { return PixelAt(top, x, y); };
        ExpectWireAcross(column, 33, "wire in column " + std::to_string(x));
        ExpectEdgeAcross(column, 53, 1, "edge in column " + std::to_string(x));
        EXPECT_EQ(column(32), kGround);
        EXPECT_EQ(column(40), kGround);
        EXPECT_EQ(column(52), kGround);
    }
    const QImage bottom = Picture("frame_bottom");
    for (int x : {0, 517}) ExpectEdgeAcross([&](int y) { return PixelAt(bottom, x, y); }, 6, -1, "bottom edge");
}

struct SideCase {
    const char* strip;
    const char* corner;
    const char* foot;
    int wire, electrode, edgeOuter, edgeStep, inward;  // inward: +1 towards the crystal on the left
};
const SideCase kSides[] = {
    {"frame_left", "frame_top_left", "frame_bottom_left", 25, 46, 53, 1, 1},
    {"frame_right", "frame_top_right", "frame_bottom_right", 27, 6, 5, -1, -1},
};

TEST(Pictures, SideStripsHaveElectrodeAndEdgeOverTheirFullHeightAndTurnAtHalfHeight) {
    for (const SideCase& s : kSides) {
        SCOPED_TRACE(s.strip);
        const QImage img = Picture(s.strip);
        for (int y = 0; y < 358; y += 7) {
            const auto row = [&](int x) { return PixelAt(img, x, y); };
            for (int x = s.electrode + 1; x <= s.electrode + 5; ++x) EXPECT_TRUE(IsElectrodeBody(row(x))) << x << "," << y;
            EXPECT_FALSE(IsElectrodeBody(row(s.electrode - 1)));
            EXPECT_FALSE(IsElectrodeBody(row(s.electrode + 7)));
            ExpectEdgeAcross(row, s.edgeOuter, s.edgeStep, "edge in row " + std::to_string(y));
        }
        // Above the turn the outer wire comes down; below it there is none.
        ExpectWireAcross([&](int x) { return PixelAt(img, x, 100); }, s.wire, "wire coming down");
        for (int x = s.wire; x <= s.wire + 6; ++x) EXPECT_EQ(PixelAt(img, x, 181), kGround);
        // The turn: rows 173..179 from the outer wire to the electrode.
        const int from = s.inward > 0 ? s.wire + 7 : s.electrode + 7;
        const int to = s.inward > 0 ? s.electrode - 1 : s.wire - 1;
        for (int x = from; x <= to; x += 3) ExpectWireAcross([&](int y) { return PixelAt(img, x, y); }, 173, "turn");
    }
}

// Neighbouring pieces meet without a step: the corner's last row is the side
// strip's first, the foot's first row the strip's last, and the corner's and
// foot's inner columns continue the top and bottom strips.
TEST(Pictures, FramePiecesJoinSeamlessly) {
    for (const SideCase& s : kSides) {
        SCOPED_TRACE(s.strip);
        const QImage strip = Picture(s.strip), corner = Picture(s.corner), foot = Picture(s.foot);
        for (int x = 0; x < 60; ++x) {
            EXPECT_EQ(PixelAt(corner, x, 59), PixelAt(strip, x, 0)) << x;
            EXPECT_EQ(PixelAt(foot, x, 0), PixelAt(strip, x, 357)) << x;
        }
        const int inner = s.inward > 0 ? 59 : 0;
        const QImage top = Picture("frame_top"), bottom = Picture("frame_bottom");
        for (int y = 0; y < 60; ++y) EXPECT_EQ(PixelAt(corner, inner, y), PixelAt(top, 0, y)) << y;
        for (int y = 0; y < 11; ++y) EXPECT_EQ(PixelAt(foot, inner, y), PixelAt(bottom, 0, y)) << y;
        // The wire arrives from the inner side at rows 33..39 and turns down.
        const int between = s.inward > 0 ? 45 : 14;  // between the turn and the inner side
        ExpectWireAcross([&](int y) { return PixelAt(corner, between, y); }, 33, "arriving");
        ExpectWireAcross([&](int x) { return PixelAt(corner, x, 50); }, s.wire, "turning down");
    }
}

TEST(Pictures, RightPiecesMirrorTheLeftOnesOnePixelIn) {
    const std::pair<const char*, const char*> pairs[] = {
        {"frame_top_left", "frame_top_right"}, {"frame_left", "frame_right"}, {"frame_bottom_left", "frame_bottom_right"}};
    for (auto [left, right] : pairs) {
        SCOPED_TRACE(right);
        const QImage l = Picture(left), r = Picture(right);
        // Same materials in mirrored places; the raised edges keep their light
        // side up and left, so compare what is ground and what is not.
        for (int y = 0; y < l.height(); ++y)
            for (int x = 0; x < 59; ++x)
                ASSERT_EQ(PixelAt(l, 58 - x, y) == kGround, PixelAt(r, x, y) == kGround) << x << "," << y;
    }
}

// The real frame: the source's bar and the switch's contacts sit on the top wire.
TEST(Pictures, SourceAndSwitchLineUpWithTheTopWireInTheFrame) {
    QWidget form;
    form.resize(800, 500);
    TCircuitFrame frame(&form);
    frame.Layout(800, 480);
    const int sourceX = frame.ImageStrom->x() + (frame.ImageStrom->width() - 31) / 2;
    const int switchX = frame.SchalterButton->x();
    for (bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "switch closed" : "switch open");
        frame.SchalterButton->SetDown(closed);
        const QImage panel = frame.Panel1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const auto column = [&](int x) { return [&panel, x](int y) { return PixelAt(panel, x, y); }; };
        for (int x : {sourceX, sourceX + 15, sourceX + 30}) ExpectWireAcross(column(x), 33, "source bar");
        // The ring around the bar.
        EXPECT_EQ(PixelAt(panel, sourceX + 15, 20 + 3), kWire);
        EXPECT_EQ(PixelAt(panel, sourceX + 15, 20 + 10), kGround);
        // Contacts left and right; the lever across the gap only when closed.
        for (int x : {switchX + 3, switchX + 35}) ExpectWireAcross(column(x), 33, "switch contact");
        EXPECT_EQ(PixelAt(panel, switchX + 20, 36) == kWire, closed);
    }
}

TEST(Pictures, SwitchImagesOpenOpenClosedClosed) {
    const QImage strip = Picture("switch");
    EXPECT_EQ(PixelAt(strip, 0, 32), kGround);  // the transparent colour is the panel's grey
    const auto image = [&](int i) { return strip.copy(i * 39, 0, 39, 33); };
    // The lever's place in the middle of the gap: raised when open, flat when closed.
    const QPoint raisedLever(16, 21), flatLever(20, 27);
    EXPECT_EQ(PixelAt(image(0), raisedLever.x(), raisedLever.y()), kWire);
    EXPECT_EQ(PixelAt(image(0), flatLever.x(), flatLever.y()), kGround);
    EXPECT_NE(PixelAt(image(1), raisedLever.x(), raisedLever.y()), kGround);
    EXPECT_EQ(CountColor(image(1), kWire), 0) << "the disabled image is greyed";
    for (int i : {2, 3}) {
        EXPECT_EQ(PixelAt(image(i), flatLever.x(), flatLever.y()), kWire);
        EXPECT_EQ(PixelAt(image(i), raisedLever.x(), raisedLever.y()), kGround);
    }
    EXPECT_EQ(image(2), image(3));
    for (int i = 0; i < 4; ++i) EXPECT_GT(CountColor(image(i), RGB(128, 128, 128)) + CountColor(image(i), RGB(150, 150, 150)), 30) << "post " << i;
}

TEST(Pictures, ToggleGlyphsUseTheirTransparentColourAndStateOrder) {
    struct Case {
        const char* name;
        TColor key, active;
        bool plus;
    };
    const Case cases[] = {{"glyph_electron", kMagenta, RGB(0, 0, 255), false}, {"glyph_hole", kMagenta, RGB(255, 0, 0), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage strip = Picture(c.name);
        EXPECT_EQ(PixelAt(strip, 0, 15), c.key);
        const auto image = [&](int i) { return strip.copy(i * 16, 0, 16, 16); };
        for (int i = 0; i < 4; ++i) {
            for (QPoint corner : {QPoint(0, 0), QPoint(15, 0), QPoint(0, 15), QPoint(15, 15)})
                EXPECT_EQ(PixelAt(image(i), corner.x(), corner.y()), c.key) << i;
            EXPECT_LT(CountColor(image(i), c.key), 16 * 16 - 60) << "image " << i << " shows a ball";
        }
        EXPECT_EQ(image(2), image(3));
        // Up is a grey ball with coloured dots, pressed and down a coloured ball.
        constexpr TColor kSilver = RGB(192, 192, 192);
        EXPECT_GT(CountColor(image(0), kSilver), 30);
        EXPECT_EQ(CountColor(image(2), kSilver), 0);
        EXPECT_GT(CountColor(image(2), c.active), 30);
        EXPECT_EQ(CountColor(image(1), c.active), 0);
        // The sign: minus bar for both, the upright of the plus only for holes.
        for (int i : {0, 2}) {
            EXPECT_EQ(PixelAt(image(i), 5, 7), clBlack);
            EXPECT_EQ(PixelAt(image(i), 7, 5) == clBlack, c.plus);
        }
        // The key colour appears nowhere inside the ball.
        for (int i = 0; i < 4; ++i) EXPECT_NE(PixelAt(image(i), 7, 7), c.key);
    }
    const QImage diagram = Picture("glyph_diagram");
    EXPECT_EQ(PixelAt(diagram, 0, 15), kOlive);
    EXPECT_GT(CountColor(diagram.copy(0, 0, 16, 16), RGB(255, 0, 0)), 5);
    EXPECT_GT(CountColor(diagram.copy(0, 0, 16, 16), RGB(0, 0, 255)), 5);
    EXPECT_EQ(CountColor(diagram.copy(16, 0, 16, 16), RGB(255, 0, 0)), 0) << "second image is the disabled one";
    EXPECT_GT(CountColor(diagram.copy(16, 0, 16, 16), clWhite), 5);
}

TEST(Pictures, TitlePageKeepsTheTitleInItsPlaceOnLightGrey) {
    const QImage title = Picture("title");
    constexpr TColor kGold = RGB(235, 177, 16);
    EXPECT_EQ(PixelAt(title, 300, 120), RGB(192, 192, 192));
    EXPECT_EQ(PixelAt(title, 5, 300), RGB(192, 192, 192));
    const QRect box(54, 146, 696, 55);
    EXPECT_GT(CountColor(title, kGold, QRect(box.left(), box.top(), 60, box.height())), 100);
    EXPECT_GT(CountColor(title, kGold, QRect(box.right() - 80, box.top(), 80, box.height())), 100);
    // Nothing golden between the logos and the vignettes except the title.
    EXPECT_EQ(CountColor(title, kGold, QRect(0, 101, 800, 45)), 0);
    EXPECT_EQ(CountColor(title, kGold, QRect(0, 201, 800, 399)), 0);
    // The buttons' places just outside the three vignettes stay plain grey.
    for (QRect button : {QRect(52, 324, 141, 29), QRect(640, 320, 141, 29)})
        EXPECT_EQ(CountColor(title, RGB(192, 192, 192), button), button.width() * button.height());
}

TEST(Pictures, ProgramIconIsThirtyTwoSquareInSixteenColours) {
    const QImage icon(QStringLiteral(":/pictures/icon.png"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(32, 32));
    QSet<QRgb> opaque;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (qAlpha(icon.pixel(x, y)) == 255) opaque.insert(icon.pixel(x, y));
            else EXPECT_EQ(qAlpha(icon.pixel(x, y)), 0);
    EXPECT_LE(opaque.size(), 16);
    EXPECT_TRUE(opaque.contains(qRgb(255, 0, 255))) << "magenta handle";
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
}

// The vector symbol stretched into its square: one colour, no blended edge
// pixels, and its ring and base lead where the drawing puts them at any size.
TEST(Pictures, TransistorSymbolStretchesIntoItsSquareInOneColour) {
    QSvgRenderer svg(QStringLiteral(":/pictures/transistor.svg"));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox(), QRect(0, 0, 324, 324));
    for (int size : {105, 200, 324}) {
        SCOPED_TRACE(size);
        TBitmap bmp(size + 20, size + 20);
        bmp.Canvas().BrushColor = kGround;
        bmp.Canvas().FillRect(0, 0, size + 20, size + 20);
        DrawTransistorSymbol(bmp.Canvas(), QRect(10, 10, size, size));
        const QImage& img = bmp.Image();
        const int ink = CountColor(img, kSymbolColor);
        EXPECT_EQ(ink + CountColor(img, kGround), img.width() * img.height());
        EXPECT_EQ(ink, CountColor(img, kSymbolColor, QRect(10, 10, size, size)));
        const auto at = [&](double u, double v) {
            return PixelAt(img, 10 + int(u * size / 324), 10 + int(v * size / 324));
        };
        EXPECT_EQ(at(253, 191), kSymbolColor) << "ring, right";
        EXPECT_EQ(at(173, 271), kSymbolColor) << "ring, bottom";
        EXPECT_EQ(at(20, 191), kSymbolColor) << "base lead";
        EXPECT_EQ(at(136, 160), kSymbolColor) << "base line";
        EXPECT_EQ(at(225, 191), kGround) << "inside the ring";
        EXPECT_EQ(at(300, 300), kGround) << "corner";
    }
}

}  // namespace
}  // namespace trelvano
