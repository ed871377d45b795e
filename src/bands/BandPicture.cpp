// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BandPicture.h"

#include <QRect>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <QLocale>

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
    f.Left = 4 * fh;
    f.Top = 2 * fh + 4;
    f.Right = std::max(f.Left + 1, w - fh);
    f.Bottom = std::max(f.Top + 1, h - fh);
    return f;
}

void Line(TCanvas& c, int x1, int y1, int x2, int y2) {
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// The energy axis: an arrow up the left margin, named at its head, with a mark
// every half electronvolt and its number at every whole one. 0 eV is the
// valence band's edge without voltage or charges.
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
    c.TextOut(x - a, 2, Tr("TBandForm", "Energie der Elektronen"));
    const int lowest = static_cast<int>(std::ceil(f.EMin * kGapEV * 2)), highest = static_cast<int>(std::floor(f.EMax * kGapEV * 2));
    for (int k = lowest; k <= highest; ++k) {
        const int y = f.Py(k / 2.0 / kGapEV);
        if (y < f.Top) continue;
        const bool whole = k % 2 == 0;
        c.PenStyle = TPenStyle::Solid;
        c.PenColor = kLabel;
        Line(c, x - (whole ? a : a / 2), y, x + 1, y);
        if (!whole) continue;
        SetLabelFont(c, h);
        const QString number = k == 0 ? QStringLiteral("0") : QLocale().toString(k / 2) .replace(QLatin1Char('-'), QChar(0x2212));
        const int tw = c.TextWidth(number), th = c.TextHeight(number);
        c.TextOut(x - a - 2 - tw, y - th / 2, number);
    }
    // The unit beside the arrow's head, left of the axis like the numbers.
    SetLabelFont(c, h);
    const QString unit = QStringLiteral("eV");
    c.TextOut(x - a - 2 - c.TextWidth(unit), f.Top - fh / 2 - c.TextHeight(unit) / 2, unit);
}

// A dashed horizontal-ish line through the points, the Fermi level's.
void DashedLine(TCanvas& c, const std::vector<QPoint>& pts) {
    c.PenStyle = TPenStyle::Solid;
    c.PenColor = kFermiColor;
    c.PenWidth = 2;
    // Dashes of 8 pixels with gaps of 5, along x.
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const QPoint p = pts[i], q = pts[i + 1];
        if (q.x() == p.x()) continue;
        for (int x = p.x(); x < q.x(); ++x) {
            if (((x / 13) * 13 + 8) <= x) continue;
            const int y = p.y() + (q.y() - p.y()) * (x - p.x()) / (q.x() - p.x());
            const int y2 = p.y() + (q.y() - p.y()) * (x + 1 - p.x()) / (q.x() - p.x());
            Line(c, x, y, x + 1, y2);
        }
    }
    c.PenWidth = 1;
}

QString EV(double e) { return QLocale().toString(e * kGapEV, 'f', 2); }

// Text whose "_" starts a subscript that runs to the next space, drawn smaller
// and lower; gives its width.
int SubscriptText(TCanvas& c, int x, int y, const QString& text, bool draw = true) {
    const int height = c.FontHeight;
    int at = x;
    bool sub = false;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('_')) {
            sub = true;
            continue;
        }
        if (text[i] == QLatin1Char(' ')) sub = false;
        const QString piece = text.mid(i, 1);
        c.FontHeight = sub ? height * 3 / 4 : height;
        if (draw) c.TextOut(at, sub ? y + c.TextHeight(QStringLiteral("0")) / 2 : y, piece);
        at += c.TextWidth(piece);
        c.FontHeight = height;
    }
    return at - x;
}

// A vertical double arrow from y0 to y1 at x.
void DoubleArrow(TCanvas& c, int x, int y0, int y1, int a) {
    const int top = std::min(y0, y1), bottom = std::max(y0, y1);
    c.PenStyle = TPenStyle::Solid;
    c.PenWidth = 1;
    Line(c, x, top, x, bottom);
    if (bottom - top < 4 * a) return;
    c.BrushStyle = TBrushStyle::Solid;
    c.BrushColor = c.PenColor;
    c.Polygon({QPoint(x, top), QPoint(x - a, top + 2 * a), QPoint(x + a, top + 2 * a)});
    c.Polygon({QPoint(x, bottom), QPoint(x - a, bottom - 2 * a), QPoint(x + a, bottom - 2 * a)});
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
        // Under its level, clear of the electron an acceptor holds above it.
        (void)th;
        c.TextOut(px - tw / 2, py + 1, sign);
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
                  gap = Tr("TBandForm", "Bandlücke: %1 eV").arg(EV(1));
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
        // On black, so that a Fermi level through the gap passes behind the name.
        c.BrushStyle = TBrushStyle::Solid;
        c.BrushColor = clBlack;
        c.TextOut(ax + fh, (ec + ev) / 2 - th / 2, gap);
        c.BrushStyle = TBrushStyle::Clear;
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
    f.EMin = -kFullTilt / 2 - kMostBend - kBandDepth;
    f.EMax = 1 + kFullTilt / 2 + kMostBend + kBandDepth;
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

int ElectronDotY(const TBandFrame& f, double e, int r) { return f.Py(e) - r - 1; }
int HoleDotY(const TBandFrame& f, double e, int r) { return f.Py(e) + r + 1; }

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

TNamePixels DrawCrystalBackground(TCanvas& c, const TCrystalBands& b, bool fermi) {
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
    const bool line = fermi && !b.Fermi.empty();
    if (line) {
        std::vector<QPoint> pts{{f.Left, y(b.Fermi.front())}};
        for (std::size_t i = 0; i < b.Fermi.size(); ++i) pts.emplace_back(f.Px(b.ColMin + double(i)), y(b.Fermi[i]));
        pts.emplace_back(f.Right, y(b.Fermi.back()));
        std::erase_if(pts, [&f](const QPoint& p) { return p.x() < f.Left || p.x() > f.Right; });
        DashedLine(c, pts);
    }
    // The words last, so that they stand over lines and levels, and over the carriers later.
    const TNameMask names(c, [&] {
        DrawBandNames(c, f, y(b.Ec(f.XMin) + kBandDepth), y(b.Ec(f.XMin)), y(b.Ev(f.XMin)),
                      y(b.Ev(f.XMin) - kBandDepth), h);
        if (!line) return;
        SetLabelFont(c, h);
        c.FontColor = kFermiColor;
        const QString name = Tr("TBandForm", "Fermi-Niveau");
        // On the side of the line away from the band it is near, where the dopant levels are not.
        const double at = b.Fermi.back(), x = b.ColMax;
        const bool below = at - b.Ev(x) > 0.5;
        c.TextOut(f.Right - c.TextWidth(name) - 2, below ? y(at) + 3 : y(at) - c.TextHeight(name) - 3, name);
    });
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
    const int r = CarrierRadius(w, h);
    for (const TBandCarrier& e : b.Holes) p.Stamp(stamps.Hole, f.Px(e.X), HoleDotY(f, e.E, r));
    for (const TBandCarrier& e : b.Electrons) p.Stamp(stamps.Electron, f.Px(e.X), ElectronDotY(f, e.E, r));
}

void DrawCrystalBands(TCanvas& c, const TCrystalBands& b, bool fermi) {
    TCarrierStamps stamps;
    const TNamePixels names = DrawCrystalBackground(c, b, fermi);
    DrawCrystalCarriers(c, b, stamps);
    PutNamesOver(c, names);
}

bool SameBackground(const TCrystalBands& a, const TCrystalBands& b) {
    return a.ColMin == b.ColMin && a.ColMax == b.ColMax && a.ViewLeft == b.ViewLeft && a.ViewRight == b.ViewRight &&
           a.Tilt == b.Tilt && a.Dopants == b.Dopants && a.Bend == b.Bend && a.Fermi == b.Fermi;
}

bool SameBackground(const TDiodeBands& a, const TDiodeBands& b) {
    return a.Apart == b.Apart && a.Gap == b.Gap && a.Zone == b.Zone && a.Barrier == b.Barrier &&
           a.RestBarrier == b.RestBarrier && a.FermiN == b.FermiN && a.FermiP == b.FermiP;
}

TNamePixels DrawDiodeBackground(TCanvas& c, const TDiodeBands& b, bool fermi) {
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

    const int r = CarrierRadius(w, h);
    const int half = std::max(4, (f.Px(0.06) - f.Px(0)) / 2);
    for (double x : DiodeDopantColumns()) {
        // Every dopant is an ion: outside the zone the majority carriers it gave or
        // took stand beside it, inside the zone they have gone across.
        if (!b.Apart || x > b.Gap) {
            DrawLevel(c, f.Px(x), y(b.Ec(x) - kDopantLevel), half, true, true, false, r, h);
            DrawLevel(c, f.Px(-x), y(b.Ev(-x) + kDopantLevel), half, false, true, true, r, h);
        }
    }
    const int fh = FontPixels(h);
    const int a = std::max(2, fh / 5);
    // The step with its height, e times the built-in voltage less the applied one:
    // an arrow on the n side up to the p part's band edge, carried across by a
    // dotted line, and its words above the band.
    const bool step = !b.Apart && b.Barrier > 0;
    const int stepX = f.Px(std::min(0.9, b.Zone + 0.12)), stepTop = y(b.Ec(-1)), stepBottom = y(b.Ec(1));
    if (step) {
        c.PenColor = kLabel;
        c.PenStyle = TPenStyle::Solid;
        for (int x = f.Px(-b.Zone); x < stepX; x += 4) Line(c, x, stepTop, x + 1, stepTop);
        DoubleArrow(c, stepX, stepTop, stepBottom, a);
    }
    const bool split = fermi && !b.Apart && std::abs(b.FermiN - b.FermiP) > 1e-9;
    if (fermi) {
        std::vector<QPoint> n, p;
        for (int px = f.Left; px <= f.Right; px += 2) {
            const double x = f.XAt(px);
            if (b.Apart && std::abs(x) < b.Gap) continue;
            n.emplace_back(px, y(ElectronFermi(b, x)));
            p.emplace_back(px, y(HoleFermi(b, x)));
        }
        const auto pieces = [&](const std::vector<QPoint>& pts) {
            // Apart, each piece has its own line.
            std::vector<QPoint> left, right;
            for (const QPoint& q : pts) (f.XAt(q.x()) < 0 ? left : right).push_back(q);
            DashedLine(c, left);
            DashedLine(c, right);
        };
        pieces(n);
        if (split) {
            pieces(p);
            // The split, e times the voltage, marked in the zone.
            c.PenColor = kFermiColor;
            DoubleArrow(c, f.Px(0), y(b.FermiN), y(b.FermiP), a);
        }
    }
    // The words last, so that they stand over lines and levels, and over the carriers later.
    const TNameMask names(c, [&] {
        DrawBandNames(c, f, y(b.Ec(-1) + kBandDepth), y(b.Ec(-1)), y(b.Ev(-1)), y(b.Ev(-1) - kBandDepth), h);
        // The pieces' names under their bands.
        SetLabelFont(c, h);
        c.TextOut(f.Px(-0.5), f.Bottom - fh - 2, Tr("TBandForm", "p-Teil"));
        c.TextOut(f.Px(0.5), f.Bottom - fh - 2, Tr("TBandForm", "n-Teil"));
        if (step) {
            const bool rest = std::abs(b.Barrier - b.RestBarrier) < 1e-9;
            const QString text = rest ? Tr("TBandForm", "e·U_D = %1 eV").arg(EV(b.Barrier))
                                      : Tr("TBandForm", "e·(U_D − U) = %1 eV").arg(EV(b.Barrier));
            const int above = std::min(stepTop, y(b.Ec(1) + kBandDepth)) - c.TextHeight(text) - 3;
            const int width = SubscriptText(c, 0, 0, text, false);
            SubscriptText(c, std::min(stepX - width / 2, f.Right - width), above, text);
        }
        if (!fermi) return;
        SetLabelFont(c, h);
        c.FontColor = kFermiColor;
        if (!split) {
            const QString name = Tr("TBandForm", "Fermi-Niveau");
            c.TextOut(f.Right - c.TextWidth(name) - 2, y(b.FermiN) + 3, name);
            if (b.Apart) c.TextOut(f.Px(-0.55), y(b.FermiP) - c.TextHeight(name) - 3, name);
            return;
        }
        // Under voltage the electrons' and the holes' Fermi levels part: each named where it lies alone.
        const QString en = Tr("TBandForm", "E_Fn"), ep = Tr("TBandForm", "E_Fp"), eu = Tr("TBandForm", "e·U");
        SubscriptText(c, f.Right - SubscriptText(c, 0, 0, en, false) - 2, y(b.FermiN) + 3, en);
        SubscriptText(c, f.Px(-0.55), y(b.FermiP) - c.TextHeight(ep) - 3, ep);
        c.TextOut(f.Px(0) + 3, (y(b.FermiN) + y(b.FermiP)) / 2 - c.TextHeight(eu) / 2, eu);
    });
    return names.Pixels();
}

void DrawDiodeCarriers(TCanvas& c, const TDiodeBands& b, TCarrierStamps& stamps, std::vector<QRect>* drawn) {
    const int w = c.Width(), h = c.Height();
    const TBandFrame f = DiodeFrame(w, h);
    TStamper p(c, stamps, CarrierRadius(w, h), drawn);
    const int r = CarrierRadius(w, h);
    for (const TBandJump& j : b.Jumps) {
        const int x = f.Px(j.X), y0 = std::min(f.Py(j.From), f.Py(j.To)), y1 = std::max(f.Py(j.From), f.Py(j.To));
        for (int y = y0; y <= y1; y += std::max(3, r)) p.Stamp(stamps.Jump, x, y);
    }
    for (const auto* list : {&b.MajorityHoles, &b.Holes})
        for (const TBandCarrier& e : *list) p.Stamp(stamps.Hole, f.Px(e.X), HoleDotY(f, e.E, r));
    for (const auto* list : {&b.MajorityElectrons, &b.Electrons})
        for (const TBandCarrier& e : *list) p.Stamp(stamps.Electron, f.Px(e.X), ElectronDotY(f, e.E, r));
}

void DrawDiodeBands(TCanvas& c, const TDiodeBands& b, bool fermi) {
    TCarrierStamps stamps;
    const TNamePixels names = DrawDiodeBackground(c, b, fermi);
    DrawDiodeCarriers(c, b, stamps);
    PutNamesOver(c, names);
}


}  // namespace trelvano
