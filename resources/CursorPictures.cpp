// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CursorPictures.h"

#include <QColor>
#include <QPointF>
#include <algorithm>
#include <cmath>
#include <vector>

namespace trelvano {

namespace {

using Shape = std::vector<std::vector<bool>>;
using Polygon = std::vector<QPointF>;

// One cursor drawn at a scale: shapes are given in cursor pixels, the picture
// has scale device pixels per cursor pixel.
class TCursorPainter {
public:
    explicit TCursorPainter(double scale) : s_(scale), size_(std::max(1, qRound(32 * scale))) {
        img_ = QImage(size_, size_, QImage::Format_ARGB32);
        img_.fill(Qt::transparent);
    }

    // Pixels whose centre lies inside the polygon or on its edges. Vertices are
    // given in cursor-pixel coordinates, so a vertex names the pixel it sits on.
    Shape Fill(const Polygon& poly) const {
        Shape s = Blank();
        const std::size_t n = poly.size();
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                const QPointF p(At1(x), At1(y));
                bool inside = false;
                for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                    const QPointF a = poly[i], b = poly[j];
                    if ((a.y() > p.y()) != (b.y() > p.y()) &&
                        p.x() < (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y()) + a.x())
                        inside = !inside;
                    if (SegmentDistance(p, a, b) <= 0.5) {
                        inside = true;
                        break;
                    }
                }
                s[y][x] = inside;
            }
        return s;
    }

    // Pixels within radius of a polyline: a band about 2 * radius + 1 cursor pixels wide.
    Shape Stroke(const Polygon& line, double radius) const {
        Shape s = Blank();
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x)
                for (std::size_t i = 0; i + 1 < line.size(); ++i)
                    if (SegmentDistance(QPointF(At1(x), At1(y)), line[i], line[i + 1]) <= radius) s[y][x] = true;
        return s;
    }

    // Stamps a shape white with a black outline one cursor pixel wide just inside its
    // edge, whole device pixels only: rounded up at a fractional ratio, the outline
    // of a narrow shape would leave no white inside it.
    void Stamp(const Shape& s) {
        const int w = std::max(1, static_cast<int>(std::floor(s_ + 1e-6)));
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                if (!s[y][x]) continue;
                const bool edge = !At(s, x - w, y) || !At(s, x + w, y) || !At(s, x, y - w) || !At(s, x, y + w);
                img_.setPixel(x, y, edge ? qRgba(0, 0, 0, 255) : qRgba(255, 255, 255, 255));
            }
    }

    // Blackens the cursor pixels x0..x1, y0..y1 (inclusive).
    void Black(int x0, int y0, int x1, int y1) {
        for (int y = Device(y0); y < Device(y1 + 1); ++y)
            for (int x = Device(x0); x < Device(x1 + 1); ++x) img_.setPixel(x, y, qRgba(0, 0, 0, 255));
    }

    const QImage& Image() const { return img_; }

private:
    // The cursor-pixel position of the centre of device pixel i.
    double At1(int i) const { return (i + 0.5) / s_ - 0.5; }
    int Device(int cursorPixel) const { return std::clamp(qRound(cursorPixel * s_), 0, size_); }
    Shape Blank() const { return Shape(size_, std::vector<bool>(size_, false)); }
    bool At(const Shape& s, int x, int y) const { return x >= 0 && y >= 0 && x < size_ && y < size_ && s[y][x]; }

    static double SegmentDistance(QPointF p, QPointF a, QPointF b) {
        const QPointF ab = b - a, ap = p - a;
        const double len2 = QPointF::dotProduct(ab, ab);
        const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(ap, ab) / len2, 0.0, 1.0) : 0.0;
        const QPointF d = ap - t * ab;
        return std::hypot(d.x(), d.y());
    }

    double s_;
    int size_;
    QImage img_;
};

// Arrow pointer with its tip at the hot spot (12, 8), a plus in its body, and a
// flash striking toward the tip from the upper left. The flash keeps clear of the
// picture's top and left edges, so that its outline closes there too.
QImage EnergiePlus(double scale) {
    TCursorPainter c(scale);
    c.Stamp(c.Stroke({{1.5, 3}, {4.5, 6.5}, {5.5, 1.5}, {9.5, 7}}, 1.2));
    c.Stamp(c.Fill({{12, 8}, {12, 27}, {16, 23}, {19, 30}, {22, 29}, {19, 22}, {25, 21}}));
    c.Black(15, 19, 19, 19);
    c.Black(17, 17, 17, 21);
    return c.Image();
}

// A hammer: the head in the upper left, tilted across the handle, whose
// striking face ends at the hot spot (6, 15); the handle runs down to the right
// to (27, 18).
QImage Hammer(double scale) {
    TCursorPainter c(scale);
    // Handle first, so that the head's outline lies over its upper end.
    c.Stamp(c.Fill({{13, 9}, {28, 16}, {27, 19}, {12, 12}}));
    c.Stamp(c.Fill({{6, 15}, {11, 3}, {17, 6}, {12, 18}}));
    return c.Image();
}

}  // namespace

QImage CursorPicture(const QString& name, double scale) {
    if (name == QLatin1String("ENERGIEPLUS")) return EnergiePlus(scale);
    if (name == QLatin1String("HAMMER")) return Hammer(scale);
    return QImage();
}

QPoint CursorHotSpot(const QString& name, double scale) {
    QPoint at;
    if (name == QLatin1String("ENERGIEPLUS"))
        at = QPoint(12, 8);
    else if (name == QLatin1String("HAMMER"))
        at = QPoint(6, 15);
    auto device = [scale](int c) { return static_cast<int>(std::floor((c + 0.5) * scale)); };
    return QPoint(device(at.x()), device(at.y()));
}

}  // namespace trelvano
