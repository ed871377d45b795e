// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlyphPictures.h"

#include "Pictures.h"

#include <QColor>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace trelvano {

namespace {

const QColor kMagenta(255, 0, 255);
const QColor kOlive(128, 128, 0);

// Sizes and positions in glyph pixels, drawn at s device pixels per glyph pixel.
class TGlyphScale {
public:
    explicit TGlyphScale(double s) : s_(s), side_(std::max(1, qRound(16 * s))), step_(std::max(1, qRound(s))) {}
    // The glyph-pixel position of the centre of device pixel i.
    double At1(int i) const { return (i + 0.5) / s_ - 0.5; }
    // The first device pixel of glyph pixel g.
    int Device(int g) const { return qRound(g * s_); }
    // The glyph pixel that device pixel i lies in.
    int Glyph(int i) const { return static_cast<int>(std::floor(i / s_)); }
    int Side() const { return side_; }
    // How far a neighbour one glyph pixel away lies, in device pixels.
    int Step() const { return step_; }

private:
    double s_;
    int side_, step_;
};


// A ball with a minus (electron) or a plus (hole), 16 x 16 glyph pixels on magenta.
QImage Ball(const TGlyphScale& g, bool active, bool plus) {
    const QColor body = plus ? QColor(255, 0, 0) : QColor(0, 0, 255);
    const QColor deep = plus ? QColor(128, 0, 0) : QColor(0, 0, 128);
    const int n = g.Side(), step = g.Step();
    QImage img(n, n, QImage::Format_RGB32);
    img.fill(kMagenta);
    auto inside = [&g](int x, int y) { return std::hypot(g.At1(x) - 7.5, g.At1(y) - 7.5) <= 6.9; };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (!inside(x, y)) continue;
            const bool rim = !inside(x - step, y) || !inside(x + step, y) || !inside(x, y - step) || !inside(x, y + step);
            const bool shade = (g.At1(x) - 7.5) + (g.At1(y) - 7.5) > 3.5;  // lit from the upper left
            QColor c;
            if (active)
                c = rim || shade ? deep : body;
            else if (rim || shade)
                c = QColor(128, 128, 128);
            else
                c = (g.Glyph(x) % 2 == 0 && g.Glyph(y) % 2 == 0) ? (plus ? deep : body) : QColor(192, 192, 192);
            img.setPixelColor(x, y, c);
        }
    for (int x = g.Device(4); x < g.Device(12); ++x)
        for (int y = g.Device(7); y < g.Device(9); ++y) img.setPixelColor(x, y, Qt::black);
    if (plus)
        for (int y = g.Device(4); y < g.Device(12); ++y)
            for (int x = g.Device(7); x < g.Device(9); ++x) img.setPixelColor(x, y, Qt::black);
    return img;
}

}  // namespace

QImage EmbossedGlyph(const QImage& src, QColor key, int step) {
    QImage out(src.size(), QImage::Format_RGB32);
    out.fill(key);
    auto solid = [&](int x, int y) { return src.rect().contains(x, y) && src.pixelColor(x, y) != key; };
    auto ink = [&](int x, int y) {
        if (!solid(x, y)) return false;
        const bool outline =
            !solid(x - step, y) || !solid(x + step, y) || !solid(x, y - step) || !solid(x, y + step);
        return outline || src.pixelColor(x, y) == QColor(Qt::black);
    };
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            if (ink(x - step, y - step)) out.setPixelColor(x, y, Qt::white);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            if (ink(x, y)) out.setPixelColor(x, y, QColor(128, 128, 128));
    return out;
}

QImage BallGlyphPicture(bool plus, double scale) {
    const TGlyphScale g(scale);
    const int n = g.Side();
    QImage strip(4 * n, n, QImage::Format_RGB32);
    QPainter p(&strip);
    const QImage on = Ball(g, true, plus);
    p.drawImage(0, 0, Ball(g, false, plus));
    p.drawImage(n, 0, EmbossedGlyph(on, kMagenta, g.Step()));
    p.drawImage(2 * n, 0, on);
    p.drawImage(3 * n, 0, on);
    return strip;
}

QImage DiagramGlyphPicture(double scale) {
    const TGlyphScale g(scale);
    const int n = g.Side(), width = g.Step();
    // A line over glyph pixel i is width device pixels from first(i): on the pixels
    // that glyph pixel covers, centred in them where they are more. Straight lines
    // are filled as such, so that no ratio makes one thicker than another.
    auto first = [&](int i) { return int(std::lround(i * scale + (scale - width) / 2)); };
    auto point = [&](int x, int y) { return QPointF(first(x) + (width - 1) / 2.0, first(y) + (width - 1) / 2.0); };
    auto across = [&](int x0, int x1, int y) { return QRect(first(x0), first(y), first(x1) + width - first(x0), width); };
    auto down = [&](int x, int y0, int y1) { return QRect(first(x), first(y0), width, first(y1) + width - first(y0)); };
    QImage img(n, n, QImage::Format_RGB32);
    img.fill(kOlive);
    {
        QPainter p(&img);  // no antialiasing: every pixel keeps its colour
        for (int y : {3, 7, 11}) p.fillRect(across(3, 15, y), QColor(128, 128, 128));
        p.setPen(QPen(QColor(0, 0, 255), width));
        p.drawEllipse(QRectF(point(5, 6), point(13, 11)));
        p.setPen(QPen(QColor(255, 0, 0), width));
        p.drawPolyline(QPolygonF({point(3, 13), point(6, 8), point(8, 3), point(10, 3), point(12, 8), point(15, 12)}));
        p.fillRect(down(1, 1, 14), Qt::black);
        p.fillRect(across(1, 15, 14), Qt::black);
    }
    QImage strip(2 * n, n, QImage::Format_RGB32);
    QPainter p(&strip);
    p.drawImage(0, 0, img);
    p.drawImage(n, 0, EmbossedGlyph(img, kOlive, g.Step()));
    return strip;
}

QImage DiagramGlyphAt(double ratio) {
    if (std::abs(ratio - 1) < 1e-3 || ratio <= 0) return Picture(QStringLiteral("glyph_diagram"));
    QImage strip = DiagramGlyphPicture(ratio);
    strip.setDevicePixelRatio(ratio);
    return strip;
}

QImage BallGlyphAt(bool plus, double ratio) {
    if (std::abs(ratio - 1) < 1e-3 || ratio <= 0) return Picture(plus ? QStringLiteral("glyph_hole") : QStringLiteral("glyph_electron"));
    QImage strip = BallGlyphPicture(plus, ratio);
    strip.setDevicePixelRatio(ratio);
    return strip;
}

}  // namespace trelvano
