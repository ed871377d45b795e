// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Canvas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSvgRenderer>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <tuple>

#include "Checked.h"
#include "OwnerCallbacks.h"

namespace trelvano {

// Draws in logical coordinates into an image that may hold several device pixels for each logical
// one. Shapes and text go through a QPainter opened for the call, which scales by the image's own
// ratio. Thin lines, flood fills, single pixels and picture copies touch the 32-bit pixels
// directly, so they convert and clip for themselves. Pen, brush, font and clip are canvas state
// read at each call, and LineTo also moves the current position on. The screen's scale is a
// separate process-wide value with its own watchers.
QColor ToQColor(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
TColor FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

namespace {
double gDrawScale = 1;
TOwnerCallbacks& ScaleWatchers() {
    static TOwnerCallbacks w;
    return w;
}
}  // namespace

double DrawScale() { return gDrawScale; }

double DrawScaleFor(double devicePixelRatio) {
    // Written as a negation so that NaN, too, ends up as 1.
    if (!(devicePixelRatio > 0)) return 1;
    // A hair beside a whole ratio (rounding in the platform) counts as that ratio.
    const double whole = std::round(devicePixelRatio);
    const double r = std::abs(devicePixelRatio - whole) < 1e-3 ? whole : devicePixelRatio;
    // A ratio of 0.75 gives 1 and one of 5 gives 4.
    return std::clamp(r, 1.0, 4.0);
}

int WholeScaleFor(double devicePixelRatio) {
    // Rounds up, so 1.25 gives 2; the small subtraction keeps a ratio a hair above a whole number
    // from costing a full step.
    return static_cast<int>(std::ceil(DrawScaleFor(devicePixelRatio) - 1e-3));
}

int DeviceOf(int v, double scale) {
    if (scale == 1) return v;
    // Halves go up on both sides of zero: at 1.5, 1 becomes 2 and -1 becomes -1. The rounding
    // therefore does not change direction where coordinates turn negative.
    return chk::Trunc(std::floor(v * scale + 0.5));
}

void SetDrawScale(double scale) {
    // Brought into range before the comparison, so two ratios that clamp to the same scale do not
    // wake the watchers.
    scale = DrawScaleFor(scale);
    if (scale == gDrawScale) return;
    // Stored before the watchers run, so that they already read the new scale.
    gDrawScale = scale;
    ScaleWatchers().Run();
}

void OnDrawScaleChanged(QObject* owner, std::function<void()> action) { ScaleWatchers().Add(owner, std::move(action)); }

// Points become pixels at 96 to the inch, negative to mark a character height: 9 points give -12.
void TCanvas::SetFontSizePt(int points) { FontHeight = -chk::Round(points * 96.0 / 72.0); }

namespace {

int CellHeightOf(const QFont& font, int pixelSize) {
    QFont f(font);
    f.setPixelSize(pixelSize);
    const QFontMetrics fm(f);
    return fm.ascent() + fm.descent();
}

// The character height (em size) whose cell, ascent plus descent with the internal
// leading, is the given height. Fonts differ in how much room they keep above and
// below their letters, so the font itself is measured; where the whole-pixel
// metrics skip the height, the nearest em is taken.
int CharacterHeightForCell(const QFont& font, int cell) {
    // Holds what the measured height depends on here; underlining is left out because it does not
    // change ascent or descent.
    struct Key {
        QString family;
        bool bold, italic;
        int cell;
        bool operator<(const Key& o) const {
            return std::tie(family, bold, italic, cell) < std::tie(o.family, o.bold, o.italic, o.cell);
        }
    };
    // One cache for each thread, so no lock is needed.
    thread_local std::map<Key, int> cache;
    const Key key{font.family(), font.bold(), font.italic(), cell};
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    // Measured at a large size so that the ratio is hardly touched by rounding to whole pixels.
    constexpr int kReference = 1000;
    QFont f(font);
    f.setPixelSize(kReference);
    const QFontMetricsF fm(f);
    const double perPixel = (fm.ascent() + fm.descent()) / kReference;
    // If ascent and descent make 1170 at size 1000, perPixel is 1.17 and a cell of 20 gives 17.09,
    // so 17. The cap keeps the rounding within int, and the lower bound keeps the pixel size above
    // zero, as Qt requires.
    int size = perPixel > 0 ? std::max(1, chk::Round(std::min(cell / perPixel, 1e6))) : cell;
    if (CellHeightOf(font, size) != cell) {
        // Only the direct neighbours are tried; if neither hits the cell height, the first
        // estimate stays.
        for (const int other : {size - 1, size + 1})
            if (other >= 1 && CellHeightOf(font, other) == cell) {
                size = other;
                break;
            }
    }
    cache.emplace(key, size);
    return size;
}

}  // namespace

// A FontHeight of -12 gives 12 pixels and 0 gives 1, while 20 is searched as a cell height. The
// bound in the negative branch keeps the smallest int from overflowing when its sign is turned.
QFont TCanvas::Font() const {
    QFont f(FontName);
    f.setBold(FontStyle.Bold);
    f.setItalic(FontStyle.Italic);
    f.setUnderline(FontStyle.Underline);
    f.setStyleStrategy(QFont::NoAntialias);
    // Negative heights are character heights, positive ones cell heights.
    if (FontHeight > 0)
        f.setPixelSize(CharacterHeightForCell(f, FontHeight));
    else
        f.setPixelSize(std::max(1, -std::max(FontHeight, -std::numeric_limits<int>::max())));
    return f;
}

void TCanvas::Prepare(QPainter& p, bool withPen, bool withBrush) const {
    // Smoothed edges would hold mixed colours, and FloodFill compares colours exactly.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    // An invalid rectangle stands for no clip.
    if (clip_.isValid()) p.setClipRect(clip_);
    if (withPen && PenStyle == TPenStyle::Solid) {
        QPen pen(ToQColor(PenColor));
        // Qt takes width 0 as one device pixel at any scale; at least 1 keeps the line a logical
        // pixel thick.
        pen.setWidth(std::max(1, PenWidth));
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
    } else {
        p.setPen(Qt::NoPen);
    }
    if (withBrush && BrushStyle == TBrushStyle::Solid)
        p.setBrush(ToQColor(BrushColor));
    else
        p.setBrush(Qt::NoBrush);
}

// Right and bottom are exclusive: l = 2 and r = 5 fill columns 2, 3 and 4. The brush colour is
// used whatever BrushStyle says, so callers check the style first.
void TCanvas::FillRect(int l, int t, int r, int b) {
    if (r <= l || b <= t) return;
    QPainter p(img_);
    if (clip_.isValid()) p.setClipRect(clip_);
    p.fillRect(QRect(l, t, r - l, b - t), ToQColor(BrushColor));
}

void TCanvas::Rectangle(int l, int t, int r, int b) {
    if (r <= l || b <= t) return;
    if (PenStyle == TPenStyle::Clear) {
        if (BrushStyle == TBrushStyle::Solid) FillRect(l, t, r, b);
        return;
    }
    QPainter p(img_);
    // No pen is asked for, since a stroke would straddle the edge; four filled strips make the
    // outline instead.
    Prepare(p, false, true);
    const int w = std::max(1, PenWidth);
    if (BrushStyle == TBrushStyle::Solid) p.fillRect(QRect(l, t, r - l, b - t), ToQColor(BrushColor));
    // The outline lies inside the rectangle.
    const QColor pc = ToQColor(PenColor);
    // The limits keep a pen thicker than the box inside it: with w = 5 and a height of 3, the top
    // and bottom strips both cover just those 3 rows.
    p.fillRect(QRect(l, t, r - l, std::min(w, b - t)), pc);
    p.fillRect(QRect(l, std::max(t, b - w), r - l, std::min(w, b - t)), pc);
    p.fillRect(QRect(l, t, std::min(w, r - l), b - t), pc);
    p.fillRect(QRect(std::max(l, r - w), t, std::min(w, r - l), b - t), pc);
}

void TCanvas::Ellipse(int l, int t, int r, int b) {
    if (r <= l || b <= t) return;
    QPainter p(img_);
    Prepare(p, true, true);
    // Qt's one-pixel outline takes a pixel more than the size it is given, so a box 10 wide is
    // passed as 9 with a pen and as 10 without.
    if (PenStyle == TPenStyle::Clear) {
        p.drawEllipse(QRect(l, t, r - l, b - t));
    } else {
        // The outline stays inside the box like the fill.
        p.drawEllipse(QRect(l, t, r - l - 1, b - t - 1));
    }
}

void TCanvas::Polygon(const std::vector<QPoint>& pts) {
    if (pts.empty()) return;
    QPainter p(img_);
    Prepare(p, true, true);
    // Qt joins the last point to the first and, by default, fills by the odd-even rule.
    p.drawPolygon(pts.data(), static_cast<int>(pts.size()));
}

void TCanvas::LineTo(int x, int y) {
    const QPoint a = pos_, e(x, y);
    // The position moves on even when nothing is drawn, so a clear pen can still travel along a
    // path.
    pos_ = e;
    if (PenStyle == TPenStyle::Clear || a == e) return;
    if (PenWidth <= 1) {
        // A thin line is walked pixel by pixel from its start, leaving out the end point.
        // At a scale k the line is k device lines side by side across its run (k
        // rounded at a fractional scale), so it is k pixels thick and still leaves
        // out the end point's pixels.
        const std::uint32_t color = ToPixel(PenColor);
        // A scale of 1.25 gives one line, 1.5 gives two.
        const int k = std::max(1, static_cast<int>(std::lround(Scale())));
        const QRect bounds = DeviceClip();
        // A mostly level line is thickened downwards, a steep one to the right; an exact diagonal
        // counts as level.
        const bool flat = std::abs(e.x() - a.x()) >= std::abs(e.y() - a.y());
        for (int o = 0; o < k; ++o) {
            const QPoint shift = flat ? QPoint(0, o) : QPoint(o, 0);
            const QPoint da = QPoint(Dev(a.x()), Dev(a.y())) + shift, de = QPoint(Dev(e.x()), Dev(e.y())) + shift;
            int x0 = da.x(), y0 = da.y();
            const int dx = std::abs(de.x() - x0), sx = x0 < de.x() ? 1 : -1;
            const int dy = -std::abs(de.y() - y0), sy = y0 < de.y() ? 1 : -1;
            // Bresenham's walk, with dy kept negative so that one error term serves both axes.
            // From (0,0) to (3,1) it starts at 2 and sets (0,0), (1,0) and (2,1), stopping before
            // the end point.
            int err = dx + dy;
            while (x0 != de.x() || y0 != de.y()) {
                // This bypasses the painter, so each pixel is checked against the clip and the
                // image here.
                if (bounds.contains(x0, y0)) reinterpret_cast<std::uint32_t*>(img_->scanLine(y0))[x0] = color;
                const int e2 = 2 * err;
                if (e2 >= dy) {
                    err += dy;
                    x0 += sx;
                }
                if (e2 <= dx) {
                    err += dx;
                    y0 += sy;
                }
            }
        }
        return;
    }
    // Wide pens have round ends, so joined segments leave no gaps.
    QPainter p(img_);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (clip_.isValid()) p.setClipRect(clip_);
    QPen pen(ToQColor(PenColor));
    pen.setWidth(PenWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.drawLine(a, e);
}

void TCanvas::PolylineF(const std::vector<QPointF>& pts) {
    if (pts.size() < 2 || PenStyle == TPenStyle::Clear) return;
    const double k = Scale();
    std::vector<QPointF> device;
    device.reserve(pts.size());
    // Snapped to whole device pixels, then given back in logical units for the painter: at k = 2,
    // 3.3 becomes 7 / 2 = 3.5.
    for (const QPointF& q : pts) device.emplace_back(std::round(q.x() * k) / k, std::round(q.y() * k) / k);
    QPainter p(img_);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (clip_.isValid()) p.setClipRect(clip_);
    QPen pen(ToQColor(PenColor));
    pen.setWidth(std::max(1, PenWidth));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.drawPolyline(device.data(), static_cast<int>(device.size()));
}

void TCanvas::Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
    if (PenStyle == TPenStyle::Clear || r <= l || b <= t) return;
    QPainter p(img_);
    Prepare(p, true, false);
    // One pixel smaller for the outline, as in Ellipse.
    const QRectF box(l, t, r - l - 1, b - t - 1);
    const QPointF c = box.center();
    auto angle = [&](int x, int y) {
        // Qt angles run counter-clockwise with y up.
        return std::atan2(-(y - c.y()), x - c.x()) * 180.0 / M_PI;
    };
    // The two points only give directions from the centre; they need not lie on the curve.
    double a0 = angle(x3, y3), a1 = angle(x4, y4);
    double span = a1 - a0;
    // Keeps the arc counter-clockwise across the jump at 180 degrees: from 170 to -170 the span is
    // -340, which becomes 20. Equal directions give the whole ellipse.
    if (span <= 0) span += 360.0;
    // Qt counts arcs in sixteenths of a degree, so 90 becomes 1440.
    p.drawArc(box, chk::Round(a0 * 16), chk::Round(span * 16));
}

void TCanvas::FloodFill(int x, int y, TColor c, TFillStyle style) {
    QImage& im = *img_;
    // Filled in device pixels from the logical seed's top-left device pixel.
    const QRect bounds = DeviceClip();
    x = Dev(x);
    y = Dev(y);
    // The seed must pass this test before its pixel is read, as the lookup below does no checking
    // of its own.
    if (!bounds.contains(x, y) || BrushStyle == TBrushStyle::Clear) return;
    // The top byte carries no colour in this format and is masked out of comparisons.
    const std::uint32_t key = ToPixel(c) & 0xFFFFFF, fill = ToPixel(BrushColor);
    auto px = [&](int xx, int yy) -> std::uint32_t& {
        return reinterpret_cast<std::uint32_t*>(im.scanLine(yy))[xx];
    };
    auto inside = [&](int xx, int yy) {
        const std::uint32_t v = px(xx, yy) & 0xFFFFFF;
        return style == TFillStyle::Surface ? v == key : v != key;
    };
    // A surface that already has the fill colour is left alone: its painted pixels would still
    // match, and the loop would never run dry.
    if (!inside(x, y) || (px(x, y) & 0xFFFFFF) == (fill & 0xFFFFFF)) return;
    // Scanline fill with an explicit stack: no recursion depth limits.
    std::vector<QPoint> stack{QPoint(x, y)};
    while (!stack.empty()) {
        QPoint s = stack.back();
        stack.pop_back();
        int yy = s.y(), lx = s.x();
        // Another run may have painted this pixel since it was pushed.
        if (!inside(lx, yy)) continue;
        while (lx > bounds.left() && inside(lx - 1, yy)) --lx;
        int rx = s.x();
        while (rx < bounds.right() && inside(rx + 1, yy)) ++rx;
        for (int i = lx; i <= rx; ++i) px(i, yy) = fill;
        for (int ny : {yy - 1, yy + 1}) {
            if (ny < bounds.top() || ny > bounds.bottom()) continue;
            bool run = false;
            // One seed for each unbroken run is enough, because a popped seed is widened both
            // ways. If pixels 2 to 4 and 7 to 9 match, only 2 and 7 are pushed.
            for (int i = lx; i <= rx; ++i) {
                if (inside(i, ny)) {
                    if (!run) stack.emplace_back(i, ny);
                    run = true;
                } else {
                    run = false;
                }
            }
        }
    }
}

namespace {
std::function<void(const QString&)> g_textWatch;
// A depth, not a flag, so that the end of an inner run does not end the outer one.
int g_textRuns = 0;
}  // namespace

void SetTextWatch(std::function<void(const QString&)> watch) { g_textWatch = std::move(watch); }

TTextRun::TTextRun(const QString& whole) {
    // Only the outermost run reports, and TextOut stays silent while one is open, so the watcher
    // hears the whole text once and not its pieces.
    if (g_textWatch && g_textRuns == 0) g_textWatch(whole);
    ++g_textRuns;
}
TTextRun::~TTextRun() { --g_textRuns; }

void TCanvas::TextOut(int x, int y, const QString& text) {
    if (text.isEmpty()) return;
    // Reported before painting, so text hidden by the clip is heard as well.
    if (g_textWatch && g_textRuns == 0) g_textWatch(text);
    QPainter p(img_);
    Prepare(p, false, false);
    const QFont f = Font();
    p.setFont(f);
    const QFontMetrics fm(f);
    if (BrushStyle == TBrushStyle::Solid)
        p.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), ToQColor(BrushColor));
    // Needed after Prepare, which left no pen; Qt draws text in the pen's colour.
    p.setPen(ToQColor(FontColor));
    // Y is the top of the text, but Qt wants the baseline, hence the ascent.
    p.drawText(x, y + fm.ascent(), text);
}

// Measured with the same font that TextOut draws with, so widths and drawn text agree.
int TCanvas::TextWidth(const QString& text) const { return QFontMetrics(Font()).horizontalAdvance(text); }
int TCanvas::TextHeight(const QString&) const { return QFontMetrics(Font()).height(); }

void TCanvas::StretchDraw(const QRect& r, QSvgRenderer& picture) {
    QPainter p(img_);
    if (clip_.isValid()) p.setClipRect(clip_);
    picture.render(&p, QRectF(r));
}

void TCanvas::StretchDraw(const QRect& r, const QImage& picture) {
    QPainter p(img_);
    if (clip_.isValid()) p.setClipRect(clip_);
    p.drawImage(r, picture);
}

QRect TCanvas::DeviceClip() const {
    if (!clip_.isValid()) return img_->rect();
    // Both corners are converted rather than the size, so adjoining clips share an edge. At 1.5, a
    // left of 1 and a width of 1 run from 2 to 3, while the width rounded alone would be 2.
    const QPoint tl(Dev(clip_.left()), Dev(clip_.top()));
    const QPoint br(Dev(clip_.left() + clip_.width()), Dev(clip_.top() + clip_.height()));
    return QRect(tl, QSize(br.x() - tl.x(), br.y() - tl.y())).intersected(img_->rect());
}

void TCanvas::Draw(int x, int y, const QImage& src) {
    const double k = Scale();
    if (k == 1 && ScaleOf(src) == 1) {
        BlitRop(*img_, x, y, src, CopyMode, clip_);
        return;
    }
    // With no clip set, an invalid rectangle is passed on, which BlitRop takes as no limit.
    const QRect clip = clip_.isValid() ? DeviceClip() : QRect();
    if (ScaleOf(src) == k) {
        BlitRop(*img_, Dev(x), Dev(y), src, CopyMode, clip);
        return;
    }
    // A picture of another scale: sized to this one, pixel for pixel of its logical size.
    const QSize logical(qRound(src.width() / ScaleOf(src)), qRound(src.height() / ScaleOf(src)));
    // Unsmoothed, because blended colours would spoil masks combined bit by bit.
    const QImage fitted = src.scaled(QSize(DeviceOf(logical.width(), k), DeviceOf(logical.height(), k)),
                                     Qt::IgnoreAspectRatio, Qt::FastTransformation);
    BlitRop(*img_, Dev(x), Dev(y), fitted, CopyMode, clip);
}

TColor TCanvas::Pixel(int x, int y) const {
    if (!QRect(0, 0, Width(), Height()).contains(x, y)) return 0xFFFFFFFFu;
    // At a fractional scale, rounding may land just past the last device pixel.
    const int dx = std::min(Dev(x), img_->width() - 1), dy = std::min(Dev(y), img_->height() - 1);
    return FromPixel(reinterpret_cast<const std::uint32_t*>(img_->constScanLine(dy))[dx]);
}

void TCanvas::SetPixel(int x, int y, TColor c) {
    if (!QRect(0, 0, Width(), Height()).contains(x, y)) return;
    // Ends where the next logical pixel begins, so neighbours neither overlap nor leave gaps: at
    // 1.5, pixel 0 covers columns 0 and 1, pixel 1 only column 2.
    const int x0 = Dev(x), x1 = std::min(Dev(x + 1), img_->width());
    const int y0 = Dev(y), y1 = std::min(Dev(y + 1), img_->height());
    for (int row = y0; row < y1; ++row) {
        auto* line = reinterpret_cast<std::uint32_t*>(img_->scanLine(row));
        std::fill(line + x0, line + x1, ToPixel(c));
    }
}

// The image is made before the body can reject a negative size, so the initialisers treat one as
// 0. A scale below 1 counts as 1.
TBitmap::TBitmap(int w, int h, double scale)
    : image_(DeviceOf(std::max(0, w), std::max(1.0, scale)), DeviceOf(std::max(0, h), std::max(1.0, scale)),
             QImage::Format_RGB32),
      canvas_(&image_) {
    if (w < 0 || h < 0) throw ERangeError();
    // Changes no pixels: 10 by 10 at scale 2 holds 20 by 20, and the ratio makes painters on it
    // work in logical units.
    image_.setDevicePixelRatio(std::max(1.0, scale));
}

// Everything here is in device pixels; the ratios of the two images are not looked at.
void BlitRop(QImage& dst, int x, int y, const QImage& src, TCopyMode mode, const QRect& clip) {
    QRect area = dst.rect();
    if (clip.isValid()) area = area.intersected(clip);
    const QRect target = QRect(x, y, src.width(), src.height()).intersected(area);
    if (target.isEmpty()) return;
    Q_ASSERT(src.format() == QImage::Format_RGB32 && dst.format() == QImage::Format_RGB32);
    // Where the visible part starts in the source: with x = -3, the target begins at column 0 and
    // the source at column 3.
    const int sx0 = target.left() - x, sy0 = target.top() - y, w = target.width();
    for (int row = 0; row < target.height(); ++row) {
        auto* d = reinterpret_cast<std::uint32_t*>(dst.scanLine(target.top() + row)) + target.left();
        const auto* s = reinterpret_cast<const std::uint32_t*>(src.constScanLine(sy0 + row)) + sx0;
        switch (mode) {
            case TCopyMode::SrcCopy:
                std::copy(s, s + w, d);
                break;
            case TCopyMode::SrcAnd:
                // White source pixels keep what is there and black ones clear it; with SrcPaint,
                // black keeps it.
                for (int i = 0; i < w; ++i) d[i] &= s[i];
                break;
            case TCopyMode::SrcPaint:
                for (int i = 0; i < w; ++i) d[i] |= s[i];
                break;
        }
    }
}

QSize ScreenSize() {
    // The cast gives null without a GUI application, and then, as without a screen, the fixed size
    // is returned.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (QScreen* s = app->primaryScreen()) return s->size();
    }
    return QSize(1920, 1080);
}

}  // namespace trelvano
