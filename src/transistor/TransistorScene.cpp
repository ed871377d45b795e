// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TransistorScene.h"

#include <QSvgRenderer>
#include <algorithm>
#include <vector>

#include "Checked.h"
#include "Language.h"
#include "Primitives.h"
#include "TransistorModel.h"

namespace trelvano {

TSceneMap::TSceneMap(int width, int height)
    : sx_(0.58 * width - 1),
      sy_(0.98 * height - 1),
      ox_(chk::Round(0.01 * width)),
      oy_(chk::Round(0.01 * height)),
      h_(Min(chk::Round(0.05 * sx_), chk::Round(sy_ / 14))) {}

int TSceneMap::X(double f) const { return chk::add(chk::Round(f * sx_), ox_); }
int TSceneMap::Y(double f) const { return chk::add(chk::Round(f * sy_), oy_); }

TDiagramMap::TDiagramMap(int width, int height)
    : sxd_((0.38 * width - 1) / 1.1),
      syd_(-(0.465 * height - 1) / 1.1),
      oxd_(chk::Round(0.61 * width + 0.1 * sxd_)),
      oyUpper_(chk::Round(0.01 * height - syd_)),
      oyLower_(chk::Round(0.53 * height - syd_)) {}

int TDiagramMap::X(double f) const { return chk::add(chk::Round(f * sxd_), oxd_); }
int TDiagramMap::YUpper(double f) const { return chk::add(chk::Round(f * syd_), oyUpper_); }
int TDiagramMap::YLower(double f) const { return chk::add(chk::Round(f * syd_), oyLower_); }

namespace {

using chk::add;
using chk::sub;

// Thick lines get round ends and joins, so that a curve made of short steps
// stays unbroken; thin lines are plain steps that each stop short of their end.
void Polyline(TCanvas& c, const std::vector<QPoint>& points) {
    if (points.empty()) return;
    c.MoveTo(points.front().x(), points.front().y());
    bool moves = false;
    for (std::size_t i = 1; i < points.size(); ++i) {
        moves = moves || points[i] != points.front();
        c.LineTo(points[i].x(), points[i].y());
    }
    const int w = c.PenWidth;
    if (!moves || c.PenStyle != TPenStyle::Solid || w <= 1) return;
    const TColor brush = c.BrushColor;
    const TBrushStyle brushStyle = c.BrushStyle;
    c.BrushColor = c.PenColor;
    c.BrushStyle = TBrushStyle::Solid;
    c.PenStyle = TPenStyle::Clear;
    for (const QPoint& p : points) {
        const int l = sub(p.x(), w / 2), t = sub(p.y(), w / 2);
        c.Ellipse(l, t, add(l, w), add(t, w));
    }
    c.PenStyle = TPenStyle::Solid;
    c.BrushColor = brush;
    c.BrushStyle = brushStyle;
}

// A downward arrow filling the box (x1, y1)-(x2, y2): a shaft a third as wide
// as the box and a head as wide as the box and half as high as it is wide.
void VoltageArrow(TCanvas& c, int x1, int y1, int x2, int y2) {
    const int d = sub(x2, x1), a = d / 3, b = sub(d, a) / 2, e = d / 2;
    const int xb = add(x1, b), xba = add(xb, a), yHead = sub(y2, e);
    c.PenStyle = TPenStyle::Clear;
    c.BrushColor = kTransistorGround;
    c.FillRect(x1, y1, x2, y2);
    c.BrushColor = clBlue;
    c.Polygon({{xb, y1}, {xba, y1}, {xba, yHead}, {x2, yHead}, {add(x1, e), y2}, {x1, yHead}, {xb, yHead}});
}

// The glow of a space-charge zone between rows y1 (the junction) and y2 (its
// edge): brightest at the junction, fading into the region's colour.
void ZoneBand(TCanvas& c, const TSceneMap& m, int y1, int y2, TColor color) {
    const int lo = std::min(y1, y2), hi = std::max(y1, y2);
    const int left = m.X(0.35), right = m.X(0.75);
    for (int y = add(lo, 1); y < hi; ++y) {
        const double t = static_cast<double>(sub(y, y1)) / sub(y2, y1);
        c.PenColor = BlendColor(kZoneGlow, color, t * t);
        c.MoveTo(left, y);
        c.LineTo(right, y);
    }
}

void Region(TCanvas& c, int l, int t, int r, int b, TColor color) {
    c.BrushColor = color;
    c.FillRect(l, t, r, b);
}

// A curve sampled at u = 0.02, 0.04, ..., 0.8, starting at the origin. On a finer
// canvas it is sampled scale times as densely and drawn as one path through
// device pixels, so that no corner of the logical grid shows where pieces join.
template <typename Curve>
void CurvePolyline(TCanvas& c, const TDiagramMap& d, bool upper, Curve curve) {
    // Samples per logical step: the whole number at or above the scale.
    const int k = WholeScaleFor(c.Scale());
    if (c.Scale() == 1) {
        std::vector<QPoint> points{{d.X(0), upper ? d.YUpper(0.0) : d.YLower(0.0)}};
        for (int i = 1; i <= 40; ++i) {
            const double u = 0.02 * i;
            points.emplace_back(d.X(u), upper ? d.YUpper(curve(u)) : d.YLower(curve(u)));
        }
        Polyline(c, points);
        return;
    }
    std::vector<QPointF> points;
    for (int i = 0; i <= 40 * k; ++i) {
        const double u = 0.02 * i / k, f = i == 0 ? 0.0 : curve(u);
        points.emplace_back(d.XF(u), upper ? d.YUpperF(f) : d.YLowerF(f));
    }
    c.PolylineF(points);
}

void Axes(TCanvas& c, const TDiagramMap& d, auto mapY, const QString& yLabel, const QString& xLabel) {
    TextOutExp(c, d.X(-0.02), mapY(1.0), 2, 0, yLabel);
    Polyline(c, {{d.X(0), mapY(1.0)}, {d.X(0), mapY(-0.1)}});
    TextOutExp(c, d.X(1), mapY(0.01), 2, 2, xLabel);
    Polyline(c, {{d.X(-0.1), mapY(0.0)}, {d.X(1), mapY(0.0)}});
}

void DrawCircuit(TCanvas& c, const TSceneMap& m, double uB, double uC) {
    auto P = [&m](double a, double b) { return QPoint(m.X(a), m.Y(b)); };

    // Wires; the parts inside the transistor are painted over by its regions.
    Polyline(c, {P(0.55, 0.5), P(0.1, 0.5), P(0.1, 1), P(0.9, 1), P(0.9, 0), P(0.55, 0), P(0.55, 0.1)});
    Polyline(c, {P(0.55, 1), P(0.55, 0.9)});

    // Source symbols: outlined circles through which the wire shows.
    c.BrushStyle = TBrushStyle::Clear;
    const int s = Min(chk::Round(0.05 * m.ScaleY()), chk::Round(0.05 * m.ScaleX()));
    const int s2x = chk::mul(2, s);
    c.Ellipse(sub(m.X(0.1), s), m.Y(0.8), add(add(m.X(0.1), s), 1), add(add(m.Y(0.8), s2x), 1));
    c.Ellipse(sub(m.X(0.9), s), m.Y(0.55), add(add(m.X(0.9), s), 1), add(add(m.Y(0.55), s2x), 1));

    TextOutExp(c, m.X(0.54), m.Y(0.09), 2, 2, Tr("TransistorScene", "Kollektor"));
    TextOutExp(c, m.X(0.54), m.Y(0.91), 2, 0, Tr("TransistorScene", "Emitter"));
    TextOutExp(c, m.X(0.2), m.Y(0.56), 0, 0, Tr("TransistorScene", "Basis"));

    // Resistors.
    c.BrushStyle = TBrushStyle::Solid;
    c.BrushColor = kTransistorGround;
    c.Rectangle(m.X(0.07), m.Y(0.6), add(m.X(0.13), 1), add(m.Y(0.7), 1));
    c.Rectangle(m.X(0.87), m.Y(0.35), add(m.X(0.93), 1), add(m.Y(0.45), 1));

    // Voltage arrows beside the sources; they grow with their voltage.
    const int s2 = chk::mul(4, s) / 3;
    const int s2a = chk::mul(3, s2) / 4, s2b = chk::mul(5, s2) / 4, s2d = chk::mul(2, s2);
    if (uB > 0) {
        const int x = m.X(0.1);
        VoltageArrow(c, add(x, s2), add(m.Y(0.8 - uB * s2 / m.ScaleY()), s2a), add(add(x, s2d), 1),
                     add(m.Y(0.8 + uB * s2 / m.ScaleY()), s2b));
    }
    if (uC > 0) {
        const int x = m.X(0.9);
        VoltageArrow(c, sub(x, s2d), add(m.Y(0.55 - uC * s2 / m.ScaleY()), s2a), add(sub(x, s2), 1),
                     add(m.Y(0.55 + uC * s2 / m.ScaleY()), s2b));
    }
}

void DrawTransistorBody(TCanvas& c, const TSceneMap& m, double uB, double uC) {
    c.PenStyle = TPenStyle::Clear;
    c.BrushStyle = TBrushStyle::Solid;
    Region(c, m.X(0.35), m.Y(0.1), add(m.X(0.75), 1), add(m.Y(0.9), 1), kBodyColor);
    Region(c, m.X(0.2), m.Y(0.45), add(m.X(0.75), 1), add(m.Y(0.55), 1), kBaseColor);
    Region(c, m.X(0.38), m.Y(0.09), add(m.X(0.72), 1), add(m.Y(0.1), 1), kContactColor);
    Region(c, m.X(0.38), m.Y(0.9), add(m.X(0.72), 1), add(m.Y(0.91), 1), kContactColor);
    Region(c, m.X(0.19), add(m.Y(0.48), 1), add(m.X(0.2), 1), add(m.Y(0.52), 1), kContactColor);

    c.PenStyle = TPenStyle::Solid;
    c.PenWidth = 1;
    const double wC = CollectorJunctionWidth(uB, uC), wE = EmitterJunctionWidth(uB);
    ZoneBand(c, m, add(m.Y(0.45), 1), sub(m.Y(0.45 - wC), 1), kBodyColor);
    ZoneBand(c, m, sub(m.Y(0.45), 1), add(m.Y(0.45 + wC / 2), 1), kBaseColor);
    ZoneBand(c, m, add(m.Y(0.55), 1), sub(m.Y(0.55 - wE), 1), kBaseColor);
    ZoneBand(c, m, sub(m.Y(0.55), 1), add(m.Y(0.55 + wE / 2), 1), kBodyColor);
}

void DrawCharacteristics(TCanvas& c, const TDiagramMap& d, int h, double uB, double uC) {
    auto upper = [&d](double f) { return d.YUpper(f); };
    auto lower = [&d](double f) { return d.YLower(f); };

    // Input characteristic with the working point.
    c.FontName = QStringLiteral("Arial");
    c.FontColor = clBlack;
    c.PenStyle = TPenStyle::Solid;
    c.PenColor = clBlack;
    c.PenWidth = h / 7;
    c.BrushStyle = TBrushStyle::Solid;
    c.BrushColor = kTransistorGround;
    Axes(c, d, upper, QStringLiteral("I_B"), Tr("TransistorScene", "U_B_E"));
    c.PenColor = kInputCurveColor;
    c.PenWidth = h / 5;
    CurvePolyline(c, d, true, InputCurve);
    c.BrushColor = clRed;
    c.PenColor = clWhite;
    c.PenWidth = (h / 5) / 2;
    if (uB > 0) {
        const double i = 0.7 * uB;
        const int x = d.X(InputCurveInverse(i)), y = d.YUpper(i), r = h / 3;
        c.Ellipse(sub(x, r), sub(y, r), add(add(x, r), 1), add(add(y, r), 1));
    }

    // Output characteristics: the family, the present curve and the load line.
    c.BrushColor = kTransistorGround;
    c.PenColor = clBlack;
    c.PenWidth = h / 7;
    Axes(c, d, lower, QStringLiteral("I_C"), Tr("TransistorScene", "U_C_E"));
    c.PenColor = clBlue;
    c.PenWidth = h / 5;
    for (int j = 0; j <= 5; ++j) {
        const double level = 0.2 + 0.12 * j;
        CurvePolyline(c, d, false, [level](double u) { return OutputCurve(u, level); });
    }
    if (uB > 0) {
        const double level = 0.2 + 0.6 * uB;
        c.PenColor = clRed;
        CurvePolyline(c, d, false, [level](double u) { return OutputCurve(u, level); });
    }
    c.PenColor = kLoadLineColor;
    Polyline(c, {{d.X(0), d.YLower(0.95 * uC)}, {d.X(0.95 * uC), d.YLower(0)}});
}

}  // namespace

void DrawMirrorBG(TCanvas& c, double baseLevel, double collectorLevel) {
    const int W = c.Width(), H = c.Height();
    if (W <= 0 || H <= 0) return;
    const TSceneMap m(W, H);
    const int h = m.TextHeight();

    c.FontName = QStringLiteral("Arial");
    c.FontHeight = h;
    c.FontColor = clBlack;
    c.CopyMode = TCopyMode::SrcCopy;
    c.PenColor = clBlack;
    c.PenStyle = TPenStyle::Solid;
    c.PenWidth = h / 5;
    c.BrushStyle = TBrushStyle::Solid;
    c.BrushColor = kTransistorGround;
    c.FillRect(0, 0, W, H);

    const int r = add(Min(chk::Round(0.3 * m.ScaleX()), chk::Round(0.3 * m.ScaleY())), 1);
    DrawTransistorSymbol(c, QRect(m.X(0.01), m.Y(0.01), r, r));

    DrawCircuit(c, m, baseLevel, collectorLevel);
    DrawTransistorBody(c, m, baseLevel, collectorLevel);
    DrawCharacteristics(c, TDiagramMap(W, H), h, baseLevel, collectorLevel);
}

void DrawTransistorSymbol(TCanvas& canvas, const QRect& square) {
    static QSvgRenderer symbol(QStringLiteral(":/pictures/transistor.svg"));
    if (square.width() <= 0 || square.height() <= 0 || !symbol.isValid()) return;
    // The vector picture is stretched into a clear bitmap first; its
    // smoothed edges are then cut at half cover, so the scene gets the
    // symbol's one colour and no blended pixels.
    // It is drawn at the canvas's device pixels and cut there.
    const QPoint origin(canvas.Dev(square.left()), canvas.Dev(square.top()));
    const QSize device(canvas.Dev(square.left() + square.width()) - origin.x(),
                       canvas.Dev(square.top() + square.height()) - origin.y());
    QImage ink(device, QImage::Format_ARGB32);
    ink.fill(Qt::transparent);
    TCanvas(&ink).StretchDraw(QRect(QPoint(0, 0), device), symbol);
    QImage& dst = canvas.Image();
    const QRect inside = dst.rect();
    const std::uint32_t color = ToPixel(kSymbolColor);
    for (int y = 0; y < ink.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(ink.constScanLine(y));
        const long long dy = static_cast<long long>(origin.y()) + y;
        for (int x = 0; x < ink.width(); ++x) {
            const long long dx = static_cast<long long>(origin.x()) + x;
            if (qAlpha(row[x]) >= 128 && inside.contains(static_cast<int>(dx), static_cast<int>(dy)) &&
                dx == static_cast<int>(dx) && dy == static_cast<int>(dy))
                reinterpret_cast<std::uint32_t*>(dst.scanLine(static_cast<int>(dy)))[dx] = color;
        }
    }
}

}  // namespace trelvano
