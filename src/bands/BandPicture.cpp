// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BandPicture.h"

#include <QRect>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "Language.h"
#include "Primitives.h"

namespace trelvano {

namespace {
constexpr TColor kBoundElectron = RGB(120, 200, 60);  // an electron held by a donor or acceptor
constexpr TColor kLabel = clWhite;

int FontPixels(int h) { return std::clamp(h / 26, 11, 16); }

void SetLabelFont(TCanvas& c, int h) {
    c.FontName = QStringLiteral("Arial");
    c.FontHeight = -FontPixels(h);
    c.FontColor = kLabel;
    c.FontStyle = TFontStyle{};
    c.BrushStyle = TBrushStyle::Clear;
}

// The plot's margins: the energy axis to the left, its name above.
TBandFrame PlotArea(int w, int h) {
    TBandFrame f;
    const int fh = FontPixels(h);
    f.Left = 3 * fh;
    f.Top = 2 * fh + 4;
    f.Right = std::max(f.Left + 1, w - fh);
    f.Bottom = std::max(f.Top + 1, h - fh);
    return f;
}

void Line(TCanvas& c, int x1, int y1, int x2, int y2) {
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// The energy axis: an arrow up the left margin, named at its head.
void DrawAxis(TCanvas& c, const TBandFrame& f, int h) {
    const int fh = FontPixels(h);
    const int x = f.Left - fh - fh / 2;
    c.PenStyle = TPenStyle::Solid;
    c.PenColor = kLabel;
    c.PenWidth = 1;
    Line(c, x, f.Bottom - 1, x, f.Top - fh / 2);
    c.BrushStyle = TBrushStyle::Solid;
    c.BrushColor = kLabel;
    const int a = std::max(3, fh / 3);
    c.Polygon({QPoint(x, f.Top - fh / 2 - a), QPoint(x - a, f.Top - fh / 2 + a), QPoint(x + a, f.Top - fh / 2 + a)});
    SetLabelFont(c, h);
    c.TextOut(x - a, 2, Tr("TBandForm", "Energie"));
}

// A band between lower(px) and upper(px), over the plot columns from x0 to x1.
void DrawBand(TCanvas& c, int x0, int x1, const std::function<int(int)>& lower, const std::function<int(int)>& upper,
              TColor fill, TColor edge, bool edgeBelow) {
    if (x1 <= x0) return;
    std::vector<QPoint> pts;
    for (int px = x0; px < x1; px += 2) pts.emplace_back(px, upper(px));
    pts.emplace_back(x1, upper(x1));
    for (int px = x1; px > x0; px -= 2) pts.emplace_back(px, lower(px));
    pts.emplace_back(x0, lower(x0));
    c.PenStyle = TPenStyle::Clear;
    c.BrushStyle = TBrushStyle::Solid;
    c.BrushColor = fill;
    c.Polygon(pts);
    // The edge the carriers sit on, drawn bright.
    c.PenStyle = TPenStyle::Solid;
    c.PenWidth = 2;
    c.PenColor = edge;
    const auto& y = edgeBelow ? lower : upper;
    c.MoveTo(x0, y(x0));
    for (int px = x0 + 2; px < x1; px += 2) c.LineTo(px, y(px));
    c.LineTo(x1, y(x1));
    c.PenWidth = 1;
}

void DrawElectron(TCanvas& c, int x, int y, int r, TColor color) {
    c.PenStyle = TPenStyle::Clear;
    c.BrushStyle = TBrushStyle::Solid;
    c.BrushColor = color;
    ShadedEllipse(c, x - r, y - r, x + r + 1, y + r + 1);
}

// A hole is a missing electron: an empty place ringed in hole red.
void DrawHole(TCanvas& c, int x, int y, int r) {
    c.PenStyle = TPenStyle::Solid;
    c.PenWidth = std::max(2, r / 2);
    c.PenColor = kBandHole;
    c.BrushStyle = TBrushStyle::Solid;
    c.BrushColor = clBlack;
    c.Ellipse(x - r, y - r, x + r + 1, y + r + 1);
    c.PenWidth = 1;
}

// A dopant's short level at x, with "+" or "−" when it is ionised and a bound
// electron on it when it holds one.
void DrawLevel(TCanvas& c, int px, int py, int half, bool donor, bool ionised, bool occupied, int r, int h) {
    c.PenStyle = TPenStyle::Solid;
    c.PenWidth = 2;
    c.PenColor = kLevelColor;
    Line(c, px - half, py, px + half + 1, py);
    c.PenWidth = 1;
    if (occupied) DrawElectron(c, px, py - r, std::max(2, r - 1), kBoundElectron);
    if (ionised) {
        SetLabelFont(c, h);
        const QString sign = donor ? QStringLiteral("+") : QString(QChar(0x2212));
        const int tw = c.TextWidth(sign), th = c.TextHeight(sign);
        // The donor's sign under its level, in the gap; the acceptor's above its level.
        c.TextOut(px - tw / 2, donor ? py + 1 : py - th - 1, sign);
    }
}

// Names the three regions at the left end of the plot. The bands' names stand at
// their far sides, away from the edges next to the gap where the carriers gather,
// so that no carrier hides behind a name (ecTop: the conduction band's top,
// evBottom: the valence band's bottom).
void DrawBandNames(TCanvas& c, const TBandFrame& f, int ecTop, int ec, int ev, int evBottom, int h) {
    SetLabelFont(c, h);
    const int fh = FontPixels(h);
    const int x = f.Left + fh / 2;
    const QString lb = Tr("TBandForm", "Leitungsband"), vb = Tr("TBandForm", "Valenzband"),
                  gap = Tr("TBandForm", "Bandlücke");
    const int th = c.TextHeight(lb);
    c.TextOut(x, ecTop + 2, lb);
    c.TextOut(x, evBottom - th - 2, vb);
    // The gap with a double arrow across it, when it is tall enough to take the name.
    if (ev - ec > 2 * th) {
        c.PenStyle = TPenStyle::Solid;
        c.PenColor = kLabel;
        c.PenWidth = 1;
        const int ax = x + fh / 2, a = std::max(3, fh / 4);
        Line(c, ax, ec + 2, ax, ev - 1);
        c.BrushStyle = TBrushStyle::Solid;
        c.BrushColor = kLabel;
        c.Polygon({QPoint(ax, ec + 2), QPoint(ax - a, ec + 2 + 2 * a), QPoint(ax + a, ec + 2 + 2 * a)});
        c.Polygon({QPoint(ax, ev - 2), QPoint(ax - a, ev - 2 - 2 * a), QPoint(ax + a, ev - 2 - 2 * a)});
        SetLabelFont(c, h);
        c.TextOut(ax + fh, (ec + ev) / 2 - th / 2, gap);
    }
}

// Any colour the carriers do not use: it marks a stamp's transparent corners.
constexpr TColor kStampKey = RGB(255, 0, 255);

// One carrier drawn once at the canvas's scale, its corners see-through.
TStamp MakeStamp(int r, int scale, const std::function<void(TCanvas&)>& draw) {
    TBitmap bmp(2 * r + 1, 2 * r + 1, scale);
    TCanvas& c = bmp.Canvas();
    c.PenStyle = TPenStyle::Clear;
    c.BrushStyle = TBrushStyle::Solid;
    c.BrushColor = kStampKey;
    c.FillRect(0, 0, 2 * r + 1, 2 * r + 1);
    draw(c);
    TStamp s;
    s.Image = bmp.Image().convertToFormat(QImage::Format_RGB32);
    const QRgb key = ToPixel(kStampKey);
    for (int y = 0; y < s.Image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(s.Image.constScanLine(y));
        for (int x = 0; x < s.Image.width();) {
            if ((line[x] | 0xFF000000u) == key) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < s.Image.width() && (line[x] | 0xFF000000u) != key) ++x;
            s.Runs.push_back({y, x0, x});
        }
    }
    return s;
}

// Stamps carriers straight into a canvas's pixels. A carrier of a hot crystal is
// one of thousands in a picture, too many for a painter's call each.
class TStamper {
public:
    // drawn, when given, receives the device pixels each stamp covered.
    TStamper(TCanvas& c, TCarrierStamps& stamps, int r, std::vector<QRect>* drawn)
        : image_(c.Image()), bits_(image_.bits()), stride_(image_.bytesPerLine()), r_(r), scale_(c.Scale()),
          clip_(0, 0, image_.width(), image_.height()), drawn_(drawn) {
        if (stamps.Radius != r || stamps.Scale != scale_ || stamps.Electron.Image.isNull()) {
            stamps.Radius = r;
            stamps.Scale = scale_;
            stamps.Electron = MakeStamp(r, scale_, [r](TCanvas& s) { DrawElectron(s, r, r, r, kBandElectron); });
            stamps.Hole = MakeStamp(r, scale_, [r](TCanvas& s) { DrawHole(s, r, r, r); });
            // A jump is a dotted line of small dots, far smaller than a carrier.
            const int dot = std::max(1, r / 3);
            stamps.Jump = MakeStamp(r, scale_, [r, dot](TCanvas& s) { DrawElectron(s, r, r, dot, kBandElectron); });
        }
    }
    // Clips to r, in the canvas's own units.
    void Clip(const QRect& r) {
        clip_ = QRect(r.topLeft() * scale_, r.size() * scale_).intersected(QRect(0, 0, image_.width(), image_.height()));
    }
    // The stamp centred on (x, y), in the canvas's own units.
    void Stamp(const TStamp& s, int x, int y) {
        const int left = (x - r_) * scale_, top = (y - r_) * scale_;
        const int clipRight = clip_.x() + clip_.width(), clipBottom = clip_.y() + clip_.height();
        if (left >= clipRight || top >= clipBottom || left + s.Image.width() <= clip_.x() ||
            top + s.Image.height() <= clip_.y())
            return;
        if (drawn_) drawn_->push_back(QRect(left, top, s.Image.width(), s.Image.height()).intersected(clip_));
        const uchar* source = s.Image.constBits();
        const qsizetype sourceStride = s.Image.bytesPerLine();
        for (const TStamp::TRun& run : s.Runs) {
            const int py = top + run.Y;
            if (py < clip_.y() || py >= clipBottom) continue;
            const int x0 = std::max(left + run.X0, clip_.x()), x1 = std::min(left + run.X1, clipRight);
            if (x0 >= x1) continue;
            const auto* from =
                reinterpret_cast<const QRgb*>(source + static_cast<std::ptrdiff_t>(run.Y) * sourceStride) + (x0 - left);
            auto* to = reinterpret_cast<QRgb*>(bits_ + static_cast<std::ptrdiff_t>(py) * stride_) + x0;
            std::copy(from, from + (x1 - x0), to);
        }
    }

private:
    QImage& image_;
    uchar* bits_;
    qsizetype stride_;
    int r_, scale_;
    QRect clip_;
    std::vector<QRect>* drawn_;
};

// Draws the names with draw and notes which device pixels they changed, with a
// rim of one logical pixel around them.
class TNameMask {
public:
    TNameMask(TCanvas& c, const std::function<void()>& draw) : c_(c) {
        const QImage before = c.Image().copy();
        draw();
        const QImage& now = c.Image();
        w_ = now.width();
        h_ = now.height();
        mask_.assign(static_cast<std::size_t>(w_) * h_, 0);
        const int rim = c.Scale();
        for (int y = 0; y < h_; ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(now.constScanLine(y));
            for (int x = 0; x < w_; ++x) {
                if (a[x] == b[x]) continue;
                for (int my = std::max(0, y - rim); my <= std::min(h_ - 1, y + rim); ++my)
                    for (int mx = std::max(0, x - rim); mx <= std::min(w_ - 1, x + rim); ++mx)
                        mask_[static_cast<std::size_t>(my) * w_ + mx] = 1;
            }
        }
    }
    // The names' pixels as the background holds them now, after all else was drawn.
    TNamePixels Pixels() const {
        TNamePixels n;
        const QImage& img = c_.Image();
        for (int y = 0; y < h_; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < w_;) {
                if (!mask_[static_cast<std::size_t>(y) * w_ + x]) {
                    ++x;
                    continue;
                }
                const int x0 = x;
                while (x < w_ && mask_[static_cast<std::size_t>(y) * w_ + x]) n.Colours.push_back(line[x++]);
                n.Runs.push_back({y, x0, x});
            }
        }
        return n;
    }

private:
    TCanvas& c_;
    int w_ = 0, h_ = 0;
    std::vector<char> mask_;
};

void Clear(TCanvas& c) {
    c.ClearClip();
    c.CopyMode = TCopyMode::SrcCopy;
    c.PenStyle = TPenStyle::Clear;
    c.BrushStyle = TBrushStyle::Solid;
    c.BrushColor = clBlack;
    c.FillRect(0, 0, c.Width(), c.Height());
}
}  // namespace

int TBandFrame::Px(double x) const {
    return Left + static_cast<int>(std::lround((x - XMin) / (XMax - XMin) * (Right - Left)));
}

int TBandFrame::Py(double e) const {
    return Bottom - static_cast<int>(std::lround((e - EMin) / (EMax - EMin) * (Bottom - Top)));
}

double TBandFrame::XAt(int px) const { return XMin + (px - Left) * (XMax - XMin) / double(Right - Left); }

TBandFrame CrystalFrame(int w, int h, const TCrystalBands& b) {
    TBandFrame f = PlotArea(w, h);
    // Left to right as the crystal's picture, so that a carrier stands at the same place in both.
    const bool picture = b.ViewRight > b.ViewLeft;
    f.XMin = picture ? b.ViewLeft : b.ColMin - 0.5;
    f.XMax = picture ? b.ViewRight : b.ColMax + 0.5;
    // Room for the steepest tilt, so that the scale stays put while the voltage moves.
    f.EMin = -kFullTilt / 2 - kBandDepth;
    f.EMax = 1 + kFullTilt / 2 + kBandDepth;
    return f;
}

TBandFrame DiodeFrame(int w, int h) {
    TBandFrame f = PlotArea(w, h);
    f.XMin = -1;
    f.XMax = 1;
    // One scale for every bias, so that the step's growth can be seen.
    f.EMin = -kBandDepth;
    f.EMax = 1 + kHighestBarrier + kBandDepth;
    return f;
}

int CarrierRadius(int w, int h) { return std::clamp(std::min(w, h) / 90, 3, 8); }

void PutNamesOver(TCanvas& c, const TNamePixels& names) {
    QImage& img = c.Image();
    uchar* bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    const QRgb* from = names.Colours.data();
    for (const TStamp::TRun& run : names.Runs) {
        if (run.Y >= img.height() || run.X1 > img.width()) break;  // drawn for another size
        std::copy(from, from + (run.X1 - run.X0), reinterpret_cast<QRgb*>(bits + run.Y * stride) + run.X0);
        from += run.X1 - run.X0;
    }
}

TNamePixels DrawCrystalBackground(TCanvas& c, const TCrystalBands& b) {
    const int w = c.Width(), h = c.Height();
    Clear(c);
    const TBandFrame f = CrystalFrame(w, h, b);
    const auto y = [&f](double e) { return f.Py(e); };
    DrawBand(
        c, f.Left, f.Right, [&](int px) { return y(b.Ec(f.XAt(px))); },
        [&](int px) { return y(b.Ec(f.XAt(px)) + kBandDepth); }, kConductionFill, kConductionEdge, true);
    DrawBand(
        c, f.Left, f.Right, [&](int px) { return y(b.Ev(f.XAt(px)) - kBandDepth); },
        [&](int px) { return y(b.Ev(f.XAt(px))); }, kValenceFill, kValenceEdge, false);
    DrawAxis(c, f, h);
    const TNameMask names(c, [&] {
        DrawBandNames(c, f, y(b.Ec(f.XMin) + kBandDepth), y(b.Ec(f.XMin)), y(b.Ev(f.XMin)),
                      y(b.Ev(f.XMin) - kBandDepth), h);
    });

    const int r = CarrierRadius(w, h);
    const int cell = std::max(1, f.Px(1) - f.Px(0));
    const int half = std::clamp(cell * 3 / 10, 4, 3 * r);
    for (const TBandDopants& d : b.Dopants) {
        const int px = f.Px(d.Col);
        const double e = d.Donor ? b.Ec(d.Col) - kDopantLevel : b.Ev(d.Col) + kDopantLevel;
        // A neutral donor still holds its fifth electron on its level; an ionised acceptor holds the one it took.
        const bool occupied = d.Donor ? d.Ionised < d.Count : d.Ionised > 0;
        DrawLevel(c, px, y(e), half, d.Donor, d.Ionised > 0, occupied, r, h);
    }
    return names.Pixels();
}

void DrawCrystalCarriers(TCanvas& c, const TCrystalBands& b, TCarrierStamps& stamps, std::vector<QRect>* drawn) {
    const int w = c.Width(), h = c.Height();
    const TBandFrame f = CrystalFrame(w, h, b);
    TStamper p(c, stamps, CarrierRadius(w, h), drawn);
    // Carriers in the crystal's cut outer columns are cut by the picture's edge there too.
    p.Clip(QRect(f.Left, 0, f.Right - f.Left, h));
    for (const TBandJump& j : b.Jumps) {
        const int x = f.Px(j.X), y0 = std::min(f.Py(j.From), f.Py(j.To)), y1 = std::max(f.Py(j.From), f.Py(j.To));
        const int step = std::max(3, CarrierRadius(w, h));
        for (int y = y0; y <= y1; y += step) p.Stamp(stamps.Jump, x, y);
    }
    for (const TBandCarrier& e : b.Holes) p.Stamp(stamps.Hole, f.Px(e.X), f.Py(e.E));
    for (const TBandCarrier& e : b.Electrons) p.Stamp(stamps.Electron, f.Px(e.X), f.Py(e.E));
}

void DrawCrystalBands(TCanvas& c, const TCrystalBands& b) {
    TCarrierStamps stamps;
    const TNamePixels names = DrawCrystalBackground(c, b);
    DrawCrystalCarriers(c, b, stamps);
    PutNamesOver(c, names);
}

bool SameBackground(const TCrystalBands& a, const TCrystalBands& b) {
    return a.ColMin == b.ColMin && a.ColMax == b.ColMax && a.ViewLeft == b.ViewLeft && a.ViewRight == b.ViewRight &&
           a.Tilt == b.Tilt && a.Dopants == b.Dopants;
}

bool SameBackground(const TDiodeBands& a, const TDiodeBands& b) {
    return a.Apart == b.Apart && a.Gap == b.Gap && a.Zone == b.Zone && a.Barrier == b.Barrier;
}

TNamePixels DrawDiodeBackground(TCanvas& c, const TDiodeBands& b) {
    const int w = c.Width(), h = c.Height();
    Clear(c);
    const TBandFrame f = DiodeFrame(w, h);
    const auto y = [&f](double e) { return f.Py(e); };
    // The two pieces: apart, each ends at the gap; joined, the bands run through.
    const int gapL = b.Apart ? f.Px(-b.Gap) - 1 : f.Px(0);
    const int gapR = b.Apart ? f.Px(b.Gap) + 1 : f.Px(0);
    const auto ec = [&](int px) { return y(b.Ec(f.XAt(px))); };
    const auto ecTop = [&](int px) { return y(b.Ec(f.XAt(px)) + kBandDepth); };
    const auto ev = [&](int px) { return y(b.Ev(f.XAt(px))); };
    const auto evBottom = [&](int px) { return y(b.Ev(f.XAt(px)) - kBandDepth); };
    if (b.Apart) {
        for (auto [x0, x1] : {std::pair{f.Left, gapL}, std::pair{gapR, f.Right}}) {
            DrawBand(c, x0, x1, ec, ecTop, kConductionFill, kConductionEdge, true);
            DrawBand(c, x0, x1, evBottom, ev, kValenceFill, kValenceEdge, false);
        }
    } else {
        DrawBand(c, f.Left, f.Right, ec, ecTop, kConductionFill, kConductionEdge, true);
        DrawBand(c, f.Left, f.Right, evBottom, ev, kValenceFill, kValenceEdge, false);
    }
    DrawAxis(c, f, h);
    const TNameMask names(c, [&] {
        DrawBandNames(c, f, y(b.Ec(-1) + kBandDepth), y(b.Ec(-1)), y(b.Ev(-1)), y(b.Ev(-1) - kBandDepth), h);
        // The pieces' names under their bands.
        SetLabelFont(c, h);
        const int fh = FontPixels(h);
        c.TextOut(f.Px(-0.5), f.Bottom - fh - 2, Tr("TBandForm", "p-Teil"));
        c.TextOut(f.Px(0.5), f.Bottom - fh - 2, Tr("TBandForm", "n-Teil"));
    });

    const int r = CarrierRadius(w, h);
    const int half = std::max(4, (f.Px(0.06) - f.Px(0)) / 2);
    for (double x : DiodeDopantColumns()) {
        // Inside the zone the dopants are ions: their carriers have gone across.
        const bool inZone = !b.Apart && x < b.Zone;
        if (!b.Apart || x > b.Gap) {
            DrawLevel(c, f.Px(x), y(b.Ec(x) - kDopantLevel), half, true, inZone, false, r, h);
            DrawLevel(c, f.Px(-x), y(b.Ev(-x) + kDopantLevel), half, false, inZone, false, r, h);
        }
    }
    return names.Pixels();
}

void DrawDiodeCarriers(TCanvas& c, const TDiodeBands& b, TCarrierStamps& stamps, std::vector<QRect>* drawn) {
    const int w = c.Width(), h = c.Height();
    const TBandFrame f = DiodeFrame(w, h);
    TStamper p(c, stamps, CarrierRadius(w, h), drawn);
    for (const TBandCarrier& e : b.Holes) p.Stamp(stamps.Hole, f.Px(e.X), f.Py(e.E));
    for (const TBandCarrier& e : b.Electrons) p.Stamp(stamps.Electron, f.Px(e.X), f.Py(e.E));
}

void DrawDiodeBands(TCanvas& c, const TDiodeBands& b) {
    TCarrierStamps stamps;
    const TNamePixels names = DrawDiodeBackground(c, b);
    DrawDiodeCarriers(c, b, stamps);
    PutNamesOver(c, names);
}


}  // namespace trelvano
