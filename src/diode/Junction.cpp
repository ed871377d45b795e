// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Junction.h"

#include <QImage>
#include <algorithm>
#include <utility>
#include <vector>

#include "Checked.h"
#include "Primitives.h"

namespace trelvano {

namespace {

// One pixel column of the scene, top to bottom.
void Column(TCanvas& c, std::int32_t x, TColor color) {
    c.BrushColor = color;
    c.FillRect(x, 0, chk::add(x, 1), c.Height());
}

// The zone's shading at a draw scale above 1: the same logical columns as at scale 1,
// but the blend follows each device column's own distance from the junction, so
// its steps are one device pixel wide instead of one logical pixel.
void ShadeZoneFinely(TCanvas& c, std::int32_t p, std::int32_t q, std::int32_t r) {
    const double k = c.Scale();
    const QRect clip = c.Image().rect();
    std::vector<std::pair<int, QRgb>> columns;
    for (int dx = clip.left(); dx <= clip.right(); ++dx) {
        // The logical column whose span holds the device column's centre.
        const std::int64_t column = static_cast<std::int64_t>(std::floor((dx + 0.5) / k));
        const bool left = column <= p;
        const std::int64_t band = left ? p - column : column - p;
        if (band < r || band > q) continue;
        const double x = (dx + 0.5) / k - 0.5, s = left ? p - x : x - p;
        const double f = q == r ? 1.0 : std::clamp((s - r) / (q - r), 0.0, 1.0);
        columns.emplace_back(dx, ToQColor(BlendColor(kDiodeZoneCore, left ? kDiodePColor : kDiodeNColor, f * f)).rgb());
    }
    QImage& img = c.Image();
    for (int y = clip.top(); y <= clip.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (const auto& [dx, rgb] : columns) line[dx] = rgb;
    }
}

}  // namespace

TJunctionGeometry JunctionGeometry(std::int32_t w, double phase, double u, double t) {
    TJunctionGeometry g;
    g.p = w / 2;
    g.q = chk::Round(ZoneWidth(u, t) * g.p);
    g.r0 = chk::Round(ZoneWidth(0, 0) * g.p);
    if (phase < 1) {
        g.q = chk::Round((1 - phase) * g.q);
        g.r = chk::add(g.q, 1);
        return g;
    }
    if (phase < kPhaseFormed) g.q = chk::Round((phase - 1) * g.q + 1);
    g.r = g.q > g.r0 ? g.q - g.r0 : 0;
    return g;
}

void DrawJunction(TCanvas& c, double phase, double u, double t) {
    const std::int32_t w = c.Width(), h = c.Height();
    const TJunctionGeometry g = JunctionGeometry(w, phase, u, t);
    const std::int32_t p = g.p, q = g.q, r = g.r;
    c.BrushStyle = TBrushStyle::Solid;
    c.BrushColor = kDiodePColor;
    c.FillRect(0, 0, chk::sub(p, q), h);
    c.BrushColor = kDiodeNColor;
    c.FillRect(chk::add(p, q), 0, w, h);

    // The zone shades from the core colour at r to the region colours at q.
    if (c.Scale() > 1) ShadeZoneFinely(c, p, q, r);
    for (std::int32_t s = r; c.Scale() == 1 && s <= q; ++s) {
        // A band without width (q = r) ends directly in the region colour.
        const double f = q == r ? 1.0 : static_cast<double>(s - r) / (q - r);
        Column(c, chk::sub(p, s), BlendColor(kDiodeZoneCore, kDiodePColor, f * f));
        Column(c, chk::add(p, s), BlendColor(kDiodeZoneCore, kDiodeNColor, f * f));
    }

    if (phase < 1) {
        c.BrushColor = kDiodeGrey;
        c.FillRect(chk::sub(p, r), 0, chk::add(chk::add(p, r), 1), h);
        return;
    }
    c.BrushColor = kDiodeZoneCore;
    if (r > 0) {
        c.FillRect(chk::sub(p, r), 0, p - 1, h);
        c.FillRect(chk::add(p, 2), 0, chk::add(chk::add(p, r), 1), h);
    }
    DrawIons(c, q);
    c.BrushStyle = TBrushStyle::Solid;
    c.BrushColor = clWhite;
    c.FillRect(p - 1, 0, chk::add(p, 2), h);
}

TIonGrid IonGrid(std::int32_t h) {
    TIonGrid g;
    g.size = chk::mul(2, h) / 21;
    g.step = h / 7;
    g.margin = (g.step - g.size) / 2;
    return g;
}

void DrawIons(TCanvas& c, std::int32_t q) {
    const std::int32_t half = c.Width() / 2;
    const TIonGrid g = IonGrid(c.Height());
    // Rows without height hold no ions (and would never advance the column).
    if (g.size < 1 || g.step < 1) return;
    for (std::int32_t x = g.margin; chk::add(x, g.size) < q; x = chk::add(x, g.step)) {
        for (std::int32_t i = 0; i < 7; ++i) {
            const std::int32_t y = chk::add(g.margin, chk::mul(i, g.step));
            DrawIon(c, chk::add(half, x), y, g.size, true);
            DrawIon(c, chk::sub(chk::sub(half, x), g.size), y, g.size, false);
        }
    }
}

void DrawIon(TCanvas& c, std::int32_t x, std::int32_t y, std::int32_t size, bool donor) {
    // A font of height 0 would fall back to the default size and spill over.
    if (size < 1) return;
    const QString sign = donor ? QStringLiteral("+") : QString(QChar(0x2013));
    c.BrushColor = donor ? clRed : clBlue;
    c.FontName = QStringLiteral("Arial");
    c.FontStyle = TFontStyle();
    c.FontColor = clWhite;
    c.FontHeight = size;
    const std::int32_t tw = c.TextWidth(sign) / 2, th = c.TextHeight(sign) / 2;
    c.PenStyle = TPenStyle::Clear;
    c.BrushStyle = TBrushStyle::Solid;
    ShadedEllipse(c, x, y, chk::add(x, size), chk::add(y, size));
    c.BrushStyle = TBrushStyle::Clear;
    c.TextOut(chk::sub(chk::add(x, size / 2), tw), chk::sub(chk::add(y, size / 2), th), sign);
    c.PenStyle = TPenStyle::Solid;
    c.BrushStyle = TBrushStyle::Solid;
}

void TCarrierSprites::Drop() {
    Hole.reset();
    Electron.reset();
    Mask.reset();
}

std::int32_t SpriteSide(std::int32_t w, std::int32_t h) { return Max(3, Min(w, h) / 50); }

void MakeMissingSprites(TCarrierSprites& s, std::int32_t side) {
    auto ball = [side](TColor color) {
        auto b = MakeBitmap(side, side, clBlack);
        b->Canvas().BrushColor = color;
        ShadedEllipse(b->Canvas(), 0, 0, side, side);
        return b;
    };
    if (!s.Hole) s.Hole = ball(clRed);
    if (!s.Electron) s.Electron = ball(clBlue);
    if (!s.Mask) {
        s.Mask = MakeBitmap(side, side, clWhite);
        s.Mask->Canvas().BrushColor = clBlack;
        s.Mask->Canvas().Ellipse(0, 0, side, side);
    }
}

std::optional<std::int32_t> ElectronLeft(const TPair& pair, std::int32_t w, std::int32_t side) {
    if (!(pair.Center + pair.Spread < 1)) return std::nullopt;
    return chk::sub(chk::Round(w * ((pair.Center + 1 + pair.Spread) * 0.5)), side / 2);
}

std::optional<std::int32_t> HoleLeft(const TPair& pair, std::int32_t w, std::int32_t side) {
    if (!(pair.Center - pair.Spread > -1)) return std::nullopt;
    return chk::sub(chk::Round(w * ((pair.Center + 1 - pair.Spread) * 0.5)), side / 2);
}

std::int32_t CarrierTop(const TPair& pair, std::int32_t h, std::int32_t side) {
    return chk::sub(chk::Round(h * pair.Level), side / 2);
}

void DrawCarriers(TBitmap& frame, const TBitmap& junction, TCarrierSprites& sprites, const TPairList& pairs) {
    const std::int32_t w = frame.Width(), h = frame.Height();
    const std::int32_t b = SpriteSide(w, h);
    TCanvas& c = frame.Canvas();
    DrawBitmap(c, TCopyMode::SrcCopy, 0, 0, junction);
    MakeMissingSprites(sprites, b);
    auto stamp = [&](std::int32_t x, std::int32_t y, const TBitmap& ball) {
        // The mask cuts a black hole that the ball on black then fills.
        DrawBitmap(c, TCopyMode::SrcAnd, x, y, *sprites.Mask);
        DrawBitmap(c, TCopyMode::SrcPaint, x, y, ball);
    };
    for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) {
        const std::int32_t y = CarrierTop(*it, h, b);
        if (auto x = ElectronLeft(*it, w, b)) stamp(*x, y, *sprites.Electron);
        if (auto x = HoleLeft(*it, w, b)) stamp(*x, y, *sprites.Hole);
    }
}

}  // namespace trelvano
