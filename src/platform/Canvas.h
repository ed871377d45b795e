// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small drawing canvas on a QImage (RGB32), with the brush, pen, font and
// copy-mode state that the program's drawing code is written against.
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QObject;
class QPainter;
class QSvgRenderer;

namespace trelvano {

// 24-bit RGB in 32 bits: red in the low byte, green in the second, blue in the third.
using TColor = std::uint32_t;

constexpr TColor RGB(int r, int g, int b) {
    return static_cast<TColor>(r & 255) | (static_cast<TColor>(g & 255) << 8) |
           (static_cast<TColor>(b & 255) << 16);
}
constexpr int GetRValue(TColor c) { return c & 255; }
constexpr int GetGValue(TColor c) { return (c >> 8) & 255; }
constexpr int GetBValue(TColor c) { return (c >> 16) & 255; }

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clSilver = RGB(192, 192, 192);
constexpr TColor clGray = RGB(128, 128, 128);

QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);
// The 0xFFRRGGBB pixel value of a colour in an RGB32 image.
inline std::uint32_t ToPixel(TColor c) {
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | static_cast<std::uint32_t>(GetBValue(c));
}
inline TColor FromPixel(std::uint32_t p) { return RGB((p >> 16) & 255, (p >> 8) & 255, p & 255); }

enum class TBrushStyle { Solid, Clear };
enum class TPenStyle { Solid, Clear };
// The raster operations used by bitmap copies.
enum class TCopyMode : std::uint32_t {
    SrcCopy = 0x00CC0020,
    SrcAnd = 0x008800C6,
    SrcPaint = 0x00EE0086,
};
enum class TFillStyle { Surface, Border };

struct TFontStyle {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

// Device pixels per logical pixel that pictures are drawn with: the screen's own
// ratio, 1 to 4, fractions included, so that a picture goes to the screen pixel for
// pixel. Every picture of the program shares it: the windows live in one main
// window on one screen.
double DrawScale();
void SetDrawScale(double scale);
double DrawScaleFor(double devicePixelRatio);
// The device pixel on which logical position v starts at a scale: v x scale
// rounded, halves up, where the painter's fills start.
int DeviceOf(int v, double scale);
// The whole scale at or above a ratio, 1 to 4: the larger forms of pictures made
// as files come in whole scales only.
int WholeScaleFor(double devicePixelRatio);
// Runs every registered action after the draw scale changed.
void OnDrawScaleChanged(QObject* owner, std::function<void()> action);

class TCanvas {
public:
    explicit TCanvas(QImage* target) : img_(target) {}

    // The image holds Scale() device pixels per logical pixel along each side, a
    // fraction at fractional ratios; every coordinate here is logical, the image's
    // own pixels are device pixels.
    QImage& Image() { return *img_; }
    const QImage& Image() const { return *img_; }
    double Scale() const { return ScaleOf(*img_); }
    // Whether one logical pixel is a whole number of device pixels.
    bool WholeScale() const { return Scale() == std::floor(Scale()); }
    int Width() const { return qRound(img_->width() / Scale()); }
    int Height() const { return qRound(img_->height() / Scale()); }
    // The device pixel where logical position v starts.
    int Dev(int v) const { return DeviceOf(v, Scale()); }
    static double ScaleOf(const QImage& img) { return std::max(1.0, img.devicePixelRatio()); }

    // --- state ---
    TColor BrushColor = clWhite;
    TBrushStyle BrushStyle = TBrushStyle::Solid;
    TColor PenColor = clBlack;
    int PenWidth = 1;
    TPenStyle PenStyle = TPenStyle::Solid;
    TCopyMode CopyMode = TCopyMode::SrcCopy;
    QString FontName = QStringLiteral("Arial");
    // Negative: character height (em size) in pixels; positive: cell height, the
    // font's ascent plus descent; 0 is taken as a character height of 1.
    int FontHeight = -12;
    TColor FontColor = clBlack;
    TFontStyle FontStyle;
    void SetFontSizePt(int points);  // at 96 pixels per inch
    void SetClipRect(const QRect& r) { clip_ = r; }
    void ClearClip() { clip_ = QRect(); }
    QRect ClipRect() const { return clip_; }

    // --- drawing; rectangles are left, top, right, bottom with right and bottom exclusive ---
    void FillRect(int l, int t, int r, int b);
    void Rectangle(int l, int t, int r, int b);
    void Ellipse(int l, int t, int r, int b);
    void Polygon(const std::vector<QPoint>& pts);
    void MoveTo(int x, int y) { pos_ = QPoint(x, y); }
    void LineTo(int x, int y);  // excludes the end point
    // One path through points in logical pixels with fractions, round joins and
    // ends, pen width in logical pixels: on a canvas of a finer scale its corners
    // lie on device pixels rather than on the logical grid.
    void PolylineF(const std::vector<QPointF>& pts);
    QPoint PenPos() const { return pos_; }
    // Elliptic arc inside the box, counter-clockwise from the ray to (x3,y3) to the ray to (x4,y4).
    void Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4);
    // Surface fill: fills the 4-connected area of colour c around (x, y) with the brush.
    // Border fill: fills outward until colour c.
    void FloodFill(int x, int y, TColor c, TFillStyle style);
    // The text is rendered with the font at Scale() times its pixel size.
    void TextOut(int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    void StretchDraw(const QRect& r, QSvgRenderer& picture);
    void StretchDraw(const QRect& r, const QImage& picture);
    // Copies the whole source image to (x, y) with the canvas's copy mode; clipped.
    // A source of another scale is brought to this canvas's scale first.
    void Draw(int x, int y, const QImage& src);
    // Pixel reads the top-left device pixel of the logical pixel; SetPixel sets all of them.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor c);

    QFont Font() const;

private:
    void Prepare(QPainter& p, bool withPen, bool withBrush) const;
    // The clip rectangle in device pixels, within the image.
    QRect DeviceClip() const;

    QImage* img_;
    QPoint pos_;
    QRect clip_;
};

// Every text drawn on any canvas, one call per text (tests read what a picture
// says). A text drawn in pieces is reported once, whole, inside a TTextRun.
void SetTextWatch(std::function<void(const QString&)> watch);
class TTextRun {
public:
    explicit TTextRun(const QString& whole);
    ~TTextRun();
    TTextRun(const TTextRun&) = delete;
    TTextRun& operator=(const TTextRun&) = delete;
};

// An off-screen bitmap in the screen's pixel format with its own canvas; w and h
// are logical, the image is scale times as wide and high, rounded.
class TBitmap {
public:
    TBitmap(int w, int h, double scale = DrawScale());
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const { return qRound(image_.width() / TCanvas::ScaleOf(image_)); }
    int Height() const { return qRound(image_.height() / TCanvas::ScaleOf(image_)); }
    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }
    TCanvas& Canvas() { return canvas_; }

private:
    QImage image_;
    TCanvas canvas_;
};

// Stamps src onto dst at (x, y) with a raster operation, clipped to dst (and to clip, if valid);
// all in device pixels.
void BlitRop(QImage& dst, int x, int y, const QImage& src, TCopyMode mode, const QRect& clip = QRect());

// Screen size used for the full-screen off-screen buffers.
QSize ScreenSize();

}  // namespace trelvano
