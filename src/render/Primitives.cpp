// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Primitives.h"

#include <cmath>
#include <cstdlib>

#include "Checked.h"

namespace trelvano {

// Supplies the drawing helpers: colour blending, shaded shapes, ready-to-use bitmaps, bitmap
// copying and text with raised and lowered characters. The shaded shapes share one routine that
// paints ever smaller and lighter copies over each other, taking its shades from BlendColor and
// its base colour from the canvas brush. Bitmaps from MakeBitmap come with a clear pen, which that
// routine needs for its finer rings on scaled canvases.
TColor BlendColor(TColor c1, TColor c2, double f) {
    auto ch = [f](int a, int b) { return chk::Round((1.0 - f) * a + f * b); };
    const std::int32_t r = ch(GetRValue(c1), GetRValue(c2));
    const std::int32_t g = ch(GetGValue(c1), GetGValue(c2));
    const std::int32_t b = ch(GetBValue(c1), GetBValue(c2));
    // Red sits in the lowest byte, then green, then blue: RGB(32, 96, 0) packs to 96 * 256 + 32 =
    // 24608. An f within 0..1 keeps each channel within its byte.
    const std::int32_t packed = chk::add(chk::add(chk::mul(b, 65536), chk::mul(g, 256)), r);
    return static_cast<TColor>(packed);
}

namespace {

enum class Shape { RectH, RectV, Ellipse };

void Shaded(TCanvas& c, int x1, int y1, int x2, int y2, Shape shape) {
    if (c.Scale() > 1 && c.PenStyle == TPenStyle::Clear) {
        // Rings one device pixel wide, not one logical pixel: on a finer screen the
        // ball gets more shades instead of wider bands. The same pixels, seen as an
        // image of scale 1.
        QImage& img = c.Image();
        // Wraps the same pixel memory without copying, so what d draws appears in the canvas; img
        // has to outlive it.
        QImage device(img.bits(), img.width(), img.height(), img.bytesPerLine(), img.format());
        TCanvas d(&device);
        d.BrushColor = c.BrushColor;
        d.BrushStyle = c.BrushStyle;
        d.PenStyle = TPenStyle::Clear;
        // QRect's right and bottom are inclusive, so the edge one past the end is converted and 1
        // taken off afterwards. At scale 2, left 3 and width 4 become 6..13; converting the
        // inclusive right edge 6 would give 12 and lose a column.
        if (const QRect clip = c.ClipRect(); clip.isValid())
            d.SetClipRect(QRect(QPoint(c.Dev(clip.left()), c.Dev(clip.top())),
                                QPoint(c.Dev(clip.left() + clip.width()) - 1, c.Dev(clip.top() + clip.height()) - 1)));
        Shaded(d, c.Dev(x1), c.Dev(y1), c.Dev(x2), c.Dev(y2), shape);
        return;
    }
    const TColor base = c.BrushColor;
    const TColor light = BlendColor(base, clWhite, 0.75);
    int l = x1, t = y1, r = x2, b = y2;
    auto extent = [&] { return shape == Shape::RectV ? chk::sub(b, t) : chk::sub(r, l); };
    const int e0 = extent();
    // Each pass moves the near edge by 1 and the far edge by 2, so the extent falls by 3 and the
    // light spot drifts to the upper left for a ball. An extent of 29 takes ten passes, from 29
    // down to 2. Below 2 nothing is drawn, which also keeps e0 = 0 out of the division.
    for (int e = e0; e >= 2; e = extent()) {
        const int s = e0 - e;
        // The first pass uses the base colour itself; the square root makes the shades lighten
        // quickly near the rim and slowly towards the middle.
        c.BrushColor = BlendColor(base, light, std::sqrt(static_cast<double>(s) / e0));
        switch (shape) {
            case Shape::RectH:
                c.Rectangle(l, y1, r, y2);
                l = chk::add(l, 1);
                r = chk::sub(r, 2);
                break;
            case Shape::RectV:
                c.Rectangle(x1, t, x2, b);
                t = chk::add(t, 1);
                b = chk::sub(b, 2);
                break;
            case Shape::Ellipse:
                c.Ellipse(l, t, r, b);
                l = chk::add(l, 1);
                t = chk::add(t, 1);
                r = chk::sub(r, 2);
                b = chk::sub(b, 2);
                break;
        }
    }
    // The loop changed the brush, and callers go on drawing with the base colour.
    c.BrushColor = base;
}

}  // namespace

void ShadedRectH(TCanvas& canvas, int x1, int y1, int x2, int y2) { Shaded(canvas, x1, y1, x2, y2, Shape::RectH); }
void ShadedRectV(TCanvas& canvas, int x1, int y1, int x2, int y2) { Shaded(canvas, x1, y1, x2, y2, Shape::RectV); }
void ShadedEllipse(TCanvas& canvas, int x1, int y1, int x2, int y2) {
    Shaded(canvas, x1, y1, x2, y2, Shape::Ellipse);
}

std::unique_ptr<TBitmap> MakeBitmap(int width, int height, TColor color, double scale) {
    auto bmp = std::make_unique<TBitmap>(width, height, scale);
    TCanvas& c = bmp->Canvas();
    c.BrushColor = color;
    c.BrushStyle = TBrushStyle::Solid;
    c.PenWidth = 0;
    c.PenStyle = TPenStyle::Clear;
    c.FillRect(0, 0, width, height);
    return bmp;
}

void DrawBitmap(TCanvas& canvas, TCopyMode mode, int x, int y, const TBitmap& bitmap) {
    // The mode stays set on the canvas after the call.
    canvas.CopyMode = mode;
    canvas.Draw(x, y, bitmap.Image());
}

// A ^ raises and a _ lowers just the next character, and neither mark is drawn. The text is
// measured first, because alignment needs the full size before the first character is placed. For
// hAlign and vAlign, 1 centres and 2 aligns to the right or bottom; other values leave x or y as
// the left or top edge.
void TextOutExp(TCanvas& canvas, int x, int y, int hAlign, int vAlign, const QString& text) {
    const int h = canvas.FontHeight;
    const int hs = chk::Round(0.75 * h);
    // FontHeight may be negative, hence abs: a height of -16 gives small characters of -12 and a
    // shift of 8.
    const int shift = std::abs(h) / 2;
    enum State { Normal, Super, Sub };

    // Measuring pass.
    State state = Normal;
    bool hasSuper = false;
    int width = 0, lineHeight = 0;
    for (const QChar ch : text) {
        if (ch == u'^') {
            state = Super;
            hasSuper = true;
        } else if (ch == u'_') {
            state = Sub;
        } else {
            canvas.FontHeight = state != Normal ? hs : h;
            width = chk::add(width, canvas.TextWidth(QString(ch)));
            int lh = canvas.TextHeight(QString(ch));
            if (state == Sub) lh = chk::add(lh, shift);
            lineHeight = std::max(lineHeight, lh);
            state = Normal;
        }
    }
    // With a raised character in the text, normal ones move down by shift so that the raised one
    // starts at the top edge.
    const int top = hasSuper ? shift : 0;
    const int total = chk::add(lineHeight, top);

    if (hAlign == 1)
        x = chk::sub(x, width / 2);
    else if (hAlign == 2)
        x = chk::sub(x, width);
    if (vAlign == 1)
        y = chk::sub(y, total / 2);
    else if (vAlign == 2)
        y = chk::sub(y, total);

    // Drawing pass.
    const TTextRun run(text);
    state = Normal;
    for (const QChar ch : text) {
        if (ch == u'^') {
            state = Super;
        } else if (ch == u'_') {
            state = Sub;
        } else {
            // Has to choose the same font height as the measuring pass, or the drawn width would
            // not fit the alignment.
            canvas.FontHeight = state != Normal ? hs : h;
            const int yy = state == Normal ? chk::add(y, top) : state == Super ? y : chk::add(chk::add(y, top), shift);
            canvas.TextOut(x, yy, QString(ch));
            x = chk::add(x, canvas.TextWidth(QString(ch)));
            state = Normal;
        }
    }
    // Both passes change the font height, so the caller's value is put back.
    canvas.FontHeight = h;
}

}  // namespace trelvano
