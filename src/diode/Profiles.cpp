// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Profiles.h"

#include <QFontMetrics>
#include <algorithm>

#include <cmath>
#include <numbers>

#include "Checked.h"
#include "DiodeModel.h"
#include "Junction.h"
#include "Language.h"
#include "Primitives.h"

namespace trelvano {

TProfileShape ProfileShape(std::int32_t w, std::int32_t h, double phase, double u, double t) {
    TProfileShape s;
    const std::int32_t left = 0;
    s.mid = (left + w) / 2;
    const std::int32_t half = s.mid - left;
    s.top1 = h / 10;
    s.base1 = h / 2 - 10;
    s.pw = (s.base1 - s.top1) / 30;
    s.top2 = chk::add(h / 10, h / 2);
    s.zero = chk::add(h, s.top2) / 2;
    s.amp = (h - s.top2) / 2;
    s.zw = chk::Round(ZoneWidth(u, t) * half);
    if (phase < 1) {
        s.apart = true;
        s.zw = chk::Round((1 - phase) * s.zw);
        return s;
    }
    if (phase < kPhaseFormed) s.zw = chk::Round((phase - 1) * s.zw + 1);

    // Tails: how far past the junction the densities reach (negative: into the
    // other side) and where the space charge reaches its full amplitude.
    std::int32_t tail = chk::Round(s.zw - ZoneWidth(0, 0) * half);
    if (u < 0) tail = 0;
    if (tail < -s.zw) tail = -s.zw;
    s.chargeTail = tail;
    if (u < -0.8) tail = chk::Round((5 * u + 4) * s.zw);
    s.densityTail = tail;
    if (s.chargeTail < 0) {
        // A zone narrower than the reference holds proportionally less charge.
        s.amp = chk::Round(s.amp * static_cast<double>(s.zw) / 0.25 / half);
        s.chargeTail = 0;
    }
    return s;
}

std::vector<double> HalfWave(std::int32_t n) {
    if (n <= 0) return {1.0, -1.0};
    std::vector<double> c;
    c.reserve(static_cast<std::size_t>(n) + 1);
    for (std::int32_t k = 0; k <= n; ++k) c.push_back(std::cos(k * std::numbers::pi / n));
    return c;
}

namespace {

constexpr TColor kLime = RGB(0, 255, 0);

void Line(TCanvas& c, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// Fills the grey area around seed with color, but keeps the fill only if it stayed
// inside box, the charge's outline with a margin: a seed that misses a charge thinner
// than the pen, or a gap in the outline, would otherwise flood the whole diagram.
void FillCharge(TCanvas& c, QPoint seed, const QRect& box, TColor color) {
    const QRect area = box.intersected(QRect(0, 0, c.Width(), c.Height()));
    if (!area.contains(seed)) return;
    const QPoint origin(c.Dev(area.left()), c.Dev(area.top()));
    QImage before = c.Image().copy(QRect(origin, QPoint(c.Dev(area.left() + area.width()) - 1,
                                                        c.Dev(area.top() + area.height()) - 1)));
    before.setDevicePixelRatio(c.Scale());
    c.BrushColor = color;
    c.SetClipRect(area);
    c.FloodFill(seed.x(), seed.y(), kDiodeGrey, TFillStyle::Surface);
    c.ClearClip();
    auto changed = [&](int x, int y) {
        return c.Pixel(x, y) != FromPixel(before.pixel(c.Dev(x) - origin.x(), c.Dev(y) - origin.y()));
    };
    // Only the sides of the box inside the picture tell a leak; at the picture's edge the fill may end.
    bool leaked = false;
    for (int y = area.top(); y <= area.bottom() && !leaked; ++y)
        leaked = (box.left() == area.left() && changed(area.left(), y)) ||
                 (box.right() == area.right() && changed(area.right(), y));
    for (int x = area.left(); x <= area.right() && !leaked; ++x)
        leaked = (box.top() == area.top() && changed(x, area.top())) ||
                 (box.bottom() == area.bottom() && changed(x, area.bottom()));
    if (leaked) BlitRop(c.Image(), origin.x(), origin.y(), before, TCopyMode::SrcCopy);
}

// The letters beside the diagrams end at kLettersEnd in a box 60 wide.
constexpr int kLettersEnd = 50, kLetterMargin = 2;

// The width of text as drawn: at a finer scale the font is drawn at its device
// size, whose hinted letters may be wider than the logical measure says.
int LettersWidth(const TCanvas& c, const QString& text) {
    QFont f = c.Font();
    const double k = c.Scale();
    const int logical = QFontMetrics(f).horizontalAdvance(text);
    f.setPixelSize(std::max(1, qRound(f.pixelSize() * k)));
    const int device = static_cast<int>(std::ceil(QFontMetricsF(f).horizontalAdvance(text) / k));
    return std::max(logical, device);
}

// Smaller letters where the language's words ("n, p") would not fit the box.
void FitLetters(TCanvas& c, const QString& text) {
    while (c.FontHeight > 6 && LettersWidth(c, text) > kLettersEnd - kLetterMargin) --c.FontHeight;
}

// Writes the letters beside the two diagrams into the narrow box on the left.
void AxisLetters(TCanvas& legend, std::int32_t h, std::int32_t top2) {
    legend.BrushStyle = TBrushStyle::Solid;
    legend.BrushColor = kDiodeGrey;
    legend.FillRect(0, 0, legend.Width(), legend.Height());
    legend.BrushStyle = TBrushStyle::Clear;
    legend.FontColor = clBlack;
    legend.FontStyle = TFontStyle();
    legend.FontName = QStringLiteral("Arial");
    legend.FontHeight = h / 12;
    // Each language names the axes with its own letters.
    const QString e = Tr("Profiles", "E");
    FitLetters(legend, e);
    legend.TextOut(std::max(kLetterMargin, kLettersEnd - LettersWidth(legend, e)), legend.FontHeight / 2, e);
    // The Greek letter by its own character: a symbol font's "d" is a delta
    // only where such a font is installed. A serif face keeps the symbol font's look.
    legend.FontName = QStringLiteral("Times New Roman");
    const QString delta = Tr("Profiles", "δ");
    FitLetters(legend, delta);
    legend.TextOut(std::max(kLetterMargin, kLettersEnd - LettersWidth(legend, delta)), top2, delta);
    legend.BrushStyle = TBrushStyle::Solid;
}

}  // namespace

void DrawProfiles(TCanvas& c, TCanvas* legend, double phase, double u, double t) {
    const std::int32_t w = c.Width(), h = c.Height();
    const std::int32_t left = 0, right = w;
    const TProfileShape s = ProfileShape(w, h, phase, u, t);
    const std::int32_t mid = s.mid, zw = s.zw, top1 = s.top1, base1 = s.base1, zero = s.zero;

    c.CopyMode = TCopyMode::SrcCopy;
    c.PenStyle = TPenStyle::Solid;
    c.BrushStyle = TBrushStyle::Solid;
    c.BrushColor = kDiodeGrey;
    c.FillRect(0, 0, w, h);

    // Upper diagram: density of the free carriers.
    c.PenWidth = s.pw;
    c.PenColor = clBlack;
    Line(c, left, top1 - 5, left, chk::add(base1, 5));
    Line(c, left, base1, right, base1);
    if (s.apart) {
        c.PenColor = kDiodePColor;
        Line(c, left, top1, mid - zw, top1);
        Line(c, mid + zw, base1, right, base1);
        c.PenColor = kDiodeNColor;
        Line(c, right, top1, mid + zw, top1);
        Line(c, mid - zw, base1, left, base1);
    } else {
        const std::int32_t n = zw - s.densityTail;
        const std::vector<double> wave = HalfWave(n);
        const std::int32_t last = static_cast<std::int32_t>(wave.size()) - 1;
        auto y = [&](std::int32_t k) { return chk::Round((wave[k] * (top1 - base1) + (top1 + base1)) * 0.5); };
        c.PenColor = kDiodePColor;
        c.MoveTo(left, top1);
        c.LineTo(mid - zw, top1);
        for (std::int32_t k = 0; k <= last; ++k) c.LineTo(mid - zw + Min(k, n), y(k));
        c.LineTo(right, base1);
        c.PenColor = kDiodeNColor;
        c.MoveTo(right, top1);
        c.LineTo(mid + zw, top1);
        for (std::int32_t k = 0; k <= last; ++k) c.LineTo(mid + zw - Min(k, n), y(k));
        c.LineTo(left, base1);
    }

    // Lower diagram: the space charge of the fixed ions.
    const std::int32_t top2 = s.top2;
    c.PenColor = clBlack;
    Line(c, left, top2 - 5, left, chk::add(h, 5));
    Line(c, left, zero, right, zero);
    c.PenColor = kLime;
    if (s.apart) {
        Line(c, left, zero, right, zero);
    } else {
        const std::int32_t tail = s.chargeTail, amp = s.amp, n = zw - tail;
        const std::vector<double> wave = HalfWave(n);
        const std::int32_t last = static_cast<std::int32_t>(wave.size()) - 1;
        c.MoveTo(left, zero);
        c.LineTo(mid - zw, zero);
        for (std::int32_t k = 0; k <= last; ++k)
            c.LineTo(mid - zw + Min(k, n), zero - chk::Round((wave[k] - 1) * (amp * 0.5)));
        c.LineTo(mid, zero + amp);
        c.LineTo(mid, zero - amp);
        c.LineTo(mid + tail, zero - amp);
        for (std::int32_t k = 0; k <= last; ++k)
            c.LineTo(mid + tail + Min(k, n), zero - chk::Round((wave[k] + 1) * (amp * 0.5)));
        c.LineTo(right, zero);
        // Negative charge of the acceptors on the p side, positive of the donors on the n side.
        const std::int32_t m = chk::add(s.pw, 2);
        FillCharge(c, QPoint(mid - s.pw, zero + s.pw), QRect(QPoint(mid - zw - m, zero - m), QPoint(mid + m, zero + amp + m)),
                   clBlue);
        FillCharge(c, QPoint(mid + s.pw, zero - s.pw), QRect(QPoint(mid - m, zero - amp - m), QPoint(mid + zw + m, zero + m)),
                   clRed);
    }

    c.BrushStyle = TBrushStyle::Clear;
    c.FontName = QStringLiteral("Arial");
    c.FontStyle = TFontStyle();
    c.FontColor = clBlack;
    c.FontHeight = h / 12;
    c.TextOut(left + 10, 0, Tr("Profiles", "Ladungsträgerdichte"));
    c.TextOut(left + 10, top2 - c.FontHeight, Tr("Profiles", "Raumladungszone"));
    if (legend) AxisLetters(*legend, h, top2);
    c.BrushStyle = TBrushStyle::Solid;
}

QStringList LegendTexts() {
    return {Tr("Profiles", "freibewegliche Löcher (p-Teil)"), Tr("Profiles", "freibewegliche Elektronen (n-Teil)"),
            Tr("Profiles", "ortsfeste Ladung (Donator)"), Tr("Profiles", "ortsfeste Ladung (Akzeptor)")};
}

void DrawLegend(TCanvas& c, TCanvas* legend) {
    const std::int32_t w = c.Width(), h = c.Height();
    const std::int32_t col = w / 15, tx = w / 12, row = h / 4, th = h / 6;
    const std::int32_t ty = (row - th) / 2, side = Min(col, th);
    const std::int32_t sx = (col - side) / 2, sy = (th - side) / 2;
    c.BrushStyle = TBrushStyle::Solid;
    c.BrushColor = kDiodeGrey;
    c.FillRect(0, 0, w, h);
    c.FontName = QStringLiteral("Arial");
    c.FontStyle = TFontStyle();
    c.FontColor = clBlack;
    c.FontHeight = th;
    const QStringList texts = LegendTexts();
    // As high as a row allows, but no wider than the strip: a tiled window has room
    // for the rows, not for the words at that height. A smaller text keeps its row's middle.
    std::int32_t widest = 0;
    for (const QString& t : texts) widest = Max(widest, c.TextWidth(t));
    const std::int32_t room = chk::sub(w, chk::add(tx, col / 2));
    const std::int32_t fh = widest > room && widest > 0 ? Max(1, static_cast<std::int32_t>(std::int64_t(th) * Max(room, 0) / widest)) : th;
    c.FontHeight = fh;
    auto rowTop = [&](std::int32_t k) { return chk::add(ty, chk::mul(k, row)); };
    for (std::int32_t k = 0; k < 4; ++k) c.TextOut(tx, chk::add(rowTop(k), (th - fh) / 2), texts[k]);
    if (legend) {
        legend->BrushStyle = TBrushStyle::Solid;
        legend->BrushColor = kDiodeGrey;
        legend->FillRect(0, 0, legend->Width(), legend->Height());
    }
    c.PenStyle = TPenStyle::Clear;
    for (std::int32_t k = 0; k < 2; ++k) {
        c.BrushColor = k == 0 ? kDiodePColor : kDiodeNColor;
        const std::int32_t y = chk::add(rowTop(k), sy);
        c.Rectangle(sx, y, chk::add(sx, side), chk::add(y, side));
    }
    DrawIon(c, sx, chk::add(rowTop(2), sy), side, true);
    DrawIon(c, sx, chk::add(rowTop(3), sy), side, false);
}

}  // namespace trelvano
