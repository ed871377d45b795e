// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Paints the two crystal-window cursors once and writes them as 32 x 32 PNGs
// (white and black, the rest transparent), and as 64 x 64 @2x PNGs drawn anew
// at twice the size for screens of ratio 2 and more:
//   make_cursors <output folder>
// The PNGs are checked in under resources/pictures; run this again only to
// change the pictures.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPointF>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Pixels per cursor pixel: 1 for the cursors, 2 for their @2x forms, drawn anew
// at that size rather than enlarged. Shapes stay in cursor pixels.
int S = 1;
int kSize = 32;

// The cursor-pixel position of the centre of pixel i at scale S; i itself at 1.
double At1(int i) { return (i + 0.5) / S - 0.5; }
using Shape = std::vector<std::vector<bool>>;
using Polygon = std::vector<QPointF>;

// Distance from p to the segment a-b.
double SegmentDistance(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a, ap = p - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(ap, ab) / len2, 0.0, 1.0) : 0.0;
    const QPointF d = ap - t * ab;
    return std::hypot(d.x(), d.y());
}

// Pixels whose centre lies inside the polygon or on its edges. Vertices are
// given in pixel coordinates, so a vertex names the pixel it sits on.
Shape Fill(const Polygon& poly) {
    Shape s(kSize, std::vector<bool>(kSize, false));
    const std::size_t n = poly.size();
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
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

// Pixels within radius of a polyline: a band about 2 * radius + 1 pixels wide.
Shape Stroke(const Polygon& line, double radius) {
    Shape s(kSize, std::vector<bool>(kSize, false));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            for (std::size_t i = 0; i + 1 < line.size(); ++i)
                if (SegmentDistance(QPointF(At1(x), At1(y)), line[i], line[i + 1]) <= radius) s[y][x] = true;
    return s;
}

bool At(const Shape& s, int x, int y) { return x >= 0 && y >= 0 && x < kSize && y < kSize && s[y][x]; }

// Stamps a shape white with a one-pixel black outline just inside its edge.
void Stamp(QImage& img, const Shape& s) {
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            if (!s[y][x]) continue;
            const bool edge = !At(s, x - S, y) || !At(s, x + S, y) || !At(s, x, y - S) || !At(s, x, y + S);
            img.setPixel(x, y, edge ? qRgba(0, 0, 0, 255) : qRgba(255, 255, 255, 255));
        }
}

void Black(QImage& img, int x0, int y0, int x1, int y1) {
    for (int y = y0 * S; y < (y1 + 1) * S; ++y)
        for (int x = x0 * S; x < (x1 + 1) * S; ++x) img.setPixel(x, y, qRgba(0, 0, 0, 255));
}

QImage Blank() {
    QImage img(kSize, kSize, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

// Arrow pointer with its tip at the hot spot (12, 8), a plus in its body, and a
// flash striking toward the tip from the upper left.
QImage EnergiePlus() {
    QImage img = Blank();
    Stamp(img, Stroke({{0, 2}, {4, 6}, {5, 1}, {9, 7}}, 1.2));
    Stamp(img, Fill({{12, 8}, {12, 27}, {16, 23}, {19, 30}, {22, 29}, {19, 22}, {25, 21}}));
    Black(img, 15, 19, 19, 19);
    Black(img, 17, 17, 17, 21);
    return img;
}

// A hammer: the head in the upper left, tilted across the handle, whose
// striking face ends at the hot spot (6, 15); the handle runs down to the right
// to (27, 18).
QImage Hammer() {
    QImage img = Blank();
    // Handle first, so that the head's outline lies over its upper end.
    Stamp(img, Fill({{13, 9}, {28, 16}, {27, 19}, {12, 12}}));
    Stamp(img, Fill({{6, 15}, {11, 3}, {17, 6}, {12, 18}}));
    return img;
}

void Print(const char* name, const QImage& img) {
    std::printf("%s\n", name);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const QRgb p = img.pixel(x, y);
            std::putchar(qAlpha(p) == 0 ? '.' : (qRed(p) ? 'o' : '#'));
        }
        std::putchar('\n');
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_cursors <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QImage energie = EnergiePlus(), hammer = Hammer();
    Print("cursor_energieplus", energie);
    Print("cursor_hammer", hammer);
    bool ok = energie.save(out.filePath(QStringLiteral("cursor_energieplus.png"))) &&
              hammer.save(out.filePath(QStringLiteral("cursor_hammer.png")));
    // Twice the size, for screens of ratio 2 and more.
    S = 2;
    kSize = 32 * S;
    ok = ok && EnergiePlus().save(out.filePath(QStringLiteral("cursor_energieplus@2x.png"))) &&
         Hammer().save(out.filePath(QStringLiteral("cursor_hammer@2x.png")));
    return ok ? 0 : 1;
}
