// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Paints the window pictures once and writes them as PNGs, and renders the
// program icon's vector drawing in the sizes a Linux desktop looks for:
//   make_artwork <repository root>
// writes resources/pictures/*.png (except the cursors), their @2x and @3x forms
// (drawn anew at twice and three times the size), the title page once more for every catalogue
// translations/trelvano_<code>.ts as title_<code>.png, in its words, and
// desktop/icons/hicolor/<n>x<n>/apps/trelvano.png. The results are checked
// in; run this again only to change the pictures, and look at them after.
#include <QDir>
#include <QFile>
#include <QFont>
#include <QHash>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "GlyphPictures.h"

namespace {

// ---------------------------------------------------------------- colours

const QColor kGround(178, 178, 178);  // frame background
const QColor kWire(158, 167, 192);
const QColor kLight(204, 204, 204);
const QColor kDark(51, 51, 51);
const QColor kEdgeGreen(122, 178, 125);
const QColor kEdgeInner(25, 25, 25);
const QColor kElectrode(64, 96, 208);
const QColor kPost(128, 128, 128);
const QColor kTitleGround(192, 192, 192);
const QColor kGold(235, 177, 16);
const QColor kMagenta(255, 0, 255);

// ---------------------------------------------------------------- frame raster
//
// Frame pieces are built as a grid of materials first and coloured after, so
// the raised edges of wires follow any shape: a wire pixel whose neighbour
// below or to the right is no conductor gets the dark edge, else one whose
// neighbour above or to the left is none gets the light edge. Beyond the
// picture's border a wire counts as running on, so it joins the next piece.

enum Material { None, Wire, Electrode, EdgeLight, EdgeGreen, EdgeInner, Post };

// Pixels per picture pixel: 1 for the pictures themselves, 2 for their @2x
// forms, which are drawn anew at that size (round shapes follow their true
// outline) rather than enlarged. Layouts stay in picture pixels.
int S = 1;

// The picture-pixel position of the centre of pixel i at scale S; i itself at 1.
double At1(int i) { return (i + 0.5) / S - 0.5; }

struct Grid {
    int w, h;  // in pixels at scale S
    std::vector<Material> m;
    Grid(int w_, int h_) : w(w_ * S), h(h_ * S), m(std::size_t(w) * h, None) {}
    Material At(int x, int y) const {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return m[std::size_t(y) * w + x];
    }
    void SetPixel(int x, int y, Material v) {
        if (x >= 0 && y >= 0 && x < w && y < h) m[std::size_t(y) * w + x] = v;
    }
    // One picture pixel.
    void Set(int x, int y, Material v) { Fill(x, y, x, y, v); }
    // Inclusive rectangle in picture pixels.
    void Fill(int x0, int y0, int x1, int y1, Material v) {
        for (int y = y0 * S; y < (y1 + 1) * S; ++y)
            for (int x = x0 * S; x < (x1 + 1) * S; ++x) SetPixel(x, y, v);
    }
    // A band within radius of the segment a-b.
    void Stroke(QPointF a, QPointF b, double radius, Material v) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QPointF ab = b - a, ap = QPointF(At1(x), At1(y)) - a;
                const double len2 = QPointF::dotProduct(ab, ab);
                const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(ap, ab) / len2, 0.0, 1.0) : 0.0;
                const QPointF d = ap - t * ab;
                if (std::hypot(d.x(), d.y()) <= radius) SetPixel(x, y, v);
            }
    }
    // The right-hand pieces are the left ones mirrored and moved one pixel
    // to the left (electrode at 6..12 where the left one has 46..52).
    Grid Mirrored() const {
        Grid g(w / S, h / S);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x + S < w; ++x) g.SetPixel(x, y, m[std::size_t(y) * w + (w - S - 1 - x)]);
        return g;
    }
};

bool Conducts(Material v) { return v == Wire || v == Electrode; }

struct Palette {
    QColor wire = kWire, light = kLight, dark = kDark, post = kPost;
};

QImage Render(const Grid& g, const Palette& pal = {}) {
    QImage img(g.w, g.h, QImage::Format_RGB32);
    img.fill(kGround);
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            const Material v = g.At(x, y);
            QColor c = kGround;
            switch (v) {
                case None: continue;
                case EdgeLight: c = kLight; break;
                case EdgeGreen: c = kEdgeGreen; break;
                case EdgeInner: c = kEdgeInner; break;
                case Wire:
                case Electrode:
                case Post: {
                    auto same = [&](int dx, int dy) {
                        const Material n = g.At(x + dx * S, y + dy * S);
                        return v == Post ? n == Post : Conducts(n);
                    };
                    if (!same(1, 0) || !same(0, 1))
                        c = pal.dark;
                    else if (!same(-1, 0) || !same(0, -1))
                        c = pal.light;
                    else
                        c = v == Wire ? pal.wire : v == Post ? pal.post : kElectrode;
                    break;
                }
            }
            img.setPixelColor(x, y, c);
        }
    return img;
}

// The crystal's green edge: light outside, near-black on the crystal's side.
void EdgeTop(Grid& g, int x0, int x1, int y) {
    g.Fill(x0, y, x1, y, EdgeLight);
    g.Fill(x0, y + 1, x1, y + 3, EdgeGreen);
    g.Fill(x0, y + 4, x1, y + 4, EdgeInner);
}
void EdgeBottom(Grid& g, int x0, int x1, int y) {
    g.Fill(x0, y, x1, y, EdgeInner);
    g.Fill(x0, y + 1, x1, y + 3, EdgeGreen);
    g.Fill(x0, y + 4, x1, y + 4, EdgeLight);
}
void EdgeLeft(Grid& g, int x, int y0, int y1) {
    g.Fill(x, y0, x, y1, EdgeLight);
    g.Fill(x + 1, y0, x + 3, y1, EdgeGreen);
    g.Fill(x + 4, y0, x + 4, y1, EdgeInner);
}

// Left-hand layouts; the right-hand pieces mirror them.
Grid TopLeft() {
    Grid g(60, 60);
    g.Fill(25, 33, 59, 39, Wire);  // from the top strip ...
    g.Fill(25, 33, 31, 59, Wire);  // ... turning down the side
    g.Fill(46, 46, 52, 59, Electrode);
    // The crystal's corner, lit from outside: the left edge meets the top edge.
    for (int y = 53; y <= 59; ++y)
        for (int x = 53; x <= 59; ++x) {
            if (x >= 58 && y >= 58) continue;  // the crystal
            if (x == 53 || y == 53)
                g.Set(x, y, EdgeLight);
            else if ((x == 57 && y >= 57) || (y == 57 && x >= 57))
                g.Set(x, y, EdgeInner);
            else
                g.Set(x, y, EdgeGreen);
        }
    return g;
}

Grid Left() {
    Grid g(60, 358);
    g.Fill(25, 0, 31, 179, Wire);     // down to half height
    g.Fill(25, 173, 45, 179, Wire);   // and in to the electrode
    g.Fill(46, 0, 52, 357, Electrode);
    EdgeLeft(g, 53, 0, 357);
    return g;
}

Grid BottomLeft() {
    Grid g(60, 61);
    g.Fill(46, 0, 52, 8, Electrode);
    // The left edge meets the bottom edge.
    for (int y = 0; y <= 6; ++y)
        for (int x = 53; x <= 59; ++x) {
            if (x >= 58 && y <= 1) continue;  // the crystal
            if (x == 53 || y == 6)
                g.Set(x, y, EdgeLight);
            else if ((x == 57 && y <= 2) || (y == 2 && x >= 57))
                g.Set(x, y, EdgeInner);
            else
                g.Set(x, y, EdgeGreen);
        }
    return g;
}

Grid Top() {
    Grid g(401, 60);
    g.Fill(0, 33, 400, 39, Wire);
    EdgeTop(g, 0, 400, 53);
    return g;
}

Grid Bottom() {
    Grid g(518, 11);
    EdgeBottom(g, 0, 517, 2);
    return g;
}

// The source: a ring of wire with the top wire running through its centre.
QImage Source() {
    Grid g(31, 33);
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            const double d = std::hypot(At1(x) - 15.0, At1(y) - 16.0);
            if (d <= 15.4 && d >= 8.6) g.SetPixel(x, y, Wire);
        }
    g.Fill(0, 13, 30, 19, Wire);
    return Render(g);
}

// One switch image, 39 x 33. Its wire stubs sit at rows 25..31, where the
// top wire runs when the button stands at 104, 8. The button draws a sunken
// glyph one pixel down and right, so the closed images are painted one pixel
// up and left to keep the wire in line.
Grid SwitchImage(bool closed) {
    Grid g(39, 33);
    const int d = closed ? -1 : 0;
    g.Fill(24 + d, 5 + d, 37 + d, 9 + d, Post);   // the T's bar ...
    g.Fill(29 + d, 10 + d, 33 + d, 24 + d, Post);  // ... and its stem on the contact
    g.Fill(27 + d, 25 + d, 38, 31 + d, Wire);      // fixed contact, on to the right
    if (closed) {
        g.Fill(0, 25 + d, 38, 31 + d, Wire);  // lever down: the circuit is closed
    } else {
        g.Fill(0, 25, 6, 31, Wire);
        g.Stroke(QPointF(5, 28), QPointF(22, 16), 3.3, Wire);  // lever raised
    }
    return g;
}

QImage Switch() {
    QImage strip(156 * S, 33 * S, QImage::Format_RGB32);
    QPainter p(&strip);
    Palette greyed;
    greyed.wire = QColor(150, 150, 150);
    greyed.light = QColor(224, 224, 224);
    greyed.dark = QColor(110, 110, 110);
    greyed.post = QColor(150, 150, 150);
    p.drawImage(0, 0, Render(SwitchImage(false)));              // up
    p.drawImage(39 * S, 0, Render(SwitchImage(false), greyed)); // disabled
    p.drawImage(78 * S, 0, Render(SwitchImage(true)));         // pressed while held
    p.drawImage(117 * S, 0, Render(SwitchImage(true)));        // down
    return strip;
}

// ---------------------------------------------------------------- toggle glyphs

// Four images: up, disabled, pressed while held, down; drawn by the program's own code.
QImage BallGlyph(bool plus) { return trelvano::BallGlyphPicture(plus, S); }

// ---------------------------------------------------------------- title page

QRandomGenerator rng(1103);

// The title page is drawn once per language: in German, and in the words of
// each catalogue's context TitlePage (lupdate reads them from here).
QHash<QString, QString> g_words;
QString Words(const char* german) { return g_words.value(QString::fromUtf8(german), QString::fromUtf8(german)); }

// A catalogue's finished translations of the title page's words.
QHash<QString, QString> TitleWords(const QString& catalogue) {
    QHash<QString, QString> words;
    QFile file(catalogue);
    if (!file.open(QIODevice::ReadOnly)) return words;
    QXmlStreamReader xml(&file);
    QString context, source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == QLatin1String("translation")) {
            const bool finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (context == QLatin1String("TitlePage") && finished && !text.isEmpty()) words.insert(source, text);
        }
    }
    if (xml.hasError()) std::fprintf(stderr, "%s: %s\n", qPrintable(catalogue), qPrintable(xml.errorString()));
    return words;
}

// Paints a vignette into its own picture and lays it onto the page with
// edges that fade into the ground over about 18 picture pixels. where is in
// picture pixels; page and content are at scale S.
void Vignette(QImage& page, const QRect& where, const QImage& content) {
    const double fade = 18.0;
    for (int y = 0; y < where.height() * S; ++y)
        for (int x = 0; x < where.width() * S; ++x) {
            const double px = (x + 0.5) / S, py = (y + 0.5) / S;
            const double d = std::min({px, py, where.width() - px, where.height() - py});
            double a = std::clamp(d / fade, 0.0, 1.0);
            a = a * a * (3 - 2 * a);
            const QColor c = content.pixelColor(x, y);
            const QColor g = page.pixelColor(where.x() * S + x, where.y() * S + y);
            page.setPixelColor(where.x() * S + x, where.y() * S + y,
                               QColor(int(std::lround(g.red() + (c.red() - g.red()) * a)),
                                      int(std::lround(g.green() + (c.green() - g.green()) * a)),
                                      int(std::lround(g.blue() + (c.blue() - g.blue()) * a))));
        }
}

void ShadedBall(QPainter& p, QPointF c, double r, QColor col) {
    QRadialGradient gr(c - QPointF(r * 0.35, r * 0.35), r * 1.3);
    gr.setColorAt(0, col.lighter(170));
    gr.setColorAt(0.45, col);
    gr.setColorAt(1, col.darker(250));
    p.setPen(Qt::NoPen);
    p.setBrush(gr);
    p.drawEllipse(c, r, r);
}

void Sign(QPainter& p, QPointF c, double r, bool plus) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const double t = std::max(1.5, r * 0.28), l = r * 0.65;
    p.drawRect(QRectF(c.x() - l, c.y() - t / 2, 2 * l, t));
    if (plus) p.drawRect(QRectF(c.x() - t / 2, c.y() - l, t, 2 * l));
}

// A scene's picture at scale S; the scene draws in picture pixels.
QImage SceneImage(QSize size) { return QImage(size * S, QImage::Format_RGB32); }
void SceneScale(QPainter& p) { p.scale(S, S); }

QImage LatticeScene(QSize size) {
    QImage img = SceneImage(size);
    img.fill(Qt::black);
    QPainter p(&img);
    SceneScale(p);
    p.setRenderHint(QPainter::Antialiasing);
    const double cell = 44, r = 11, b = 4.2;
    const QColor green(40, 200, 60), red(230, 30, 30), blue(40, 80, 255);
    // Donor-like atoms with a missing bond electron (bond index 0 top .. 3 left).
    struct Broken { int col, row, bond; };
    const Broken broken[] = {{1, 1, 1}, {3, 3, 2}, {4, 1, 3}};
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 7; ++col) {
            const QPointF c(10 + col * cell, 8 + row * cell);
            int missing = -1;
            for (const Broken& k : broken)
                if (k.col == col && k.row == row) missing = k.bond;
            const QPointF bonds[4] = {{0, -cell / 2}, {cell / 2, 0}, {0, cell / 2}, {-cell / 2, 0}};
            for (int i = 0; i < 4; ++i)
                if (i != missing) ShadedBall(p, c + bonds[i], b, green.lighter(115));
            ShadedBall(p, c, r, missing >= 0 ? red : green);
            if (missing >= 0) Sign(p, c, r, true);
        }
    // The freed electrons beside their atoms, above the lattice.
    for (const Broken& k : broken) {
        const QPointF c(10 + k.col * cell, 8 + k.row * cell);
        const QPointF dir[4] = {{0.25, -0.62}, {0.62, -0.25}, {0.25, 0.62}, {-0.62, -0.25}};
        const QPointF e = c + dir[k.bond] * cell;
        ShadedBall(p, e, 8, blue);
        Sign(p, e, 8, false);
    }
    return img;
}

QImage JunctionScene(QSize size) {
    QImage img = SceneImage(size);
    QPainter p(&img);
    SceneScale(p);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), mid = w / 2;
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, QColor(255, 170, 170));
    g.setColorAt(0.3, QColor(255, 190, 200));
    g.setColorAt(0.5, QColor(120, 240, 250));
    g.setColorAt(0.7, QColor(120, 150, 255));
    g.setColorAt(1, QColor(60, 90, 240));
    p.fillRect(QRect(QPoint(0, 0), size), g);
    const QColor red(230, 30, 30), blue(40, 80, 255);
    const double r = 8.5;
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 8; ++i) {
            const double y = 18 + i * 21.5;
            const QPointF left(mid - 14 - k * 22, y + (k ? 10 : 0)), right(mid + 14 + k * 22, y + (k ? 10 : 0));
            ShadedBall(p, left, r, blue);
            Sign(p, left, r, false);
            ShadedBall(p, right, r, red);
            Sign(p, right, r, true);
        }
    // The junction itself.
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(mid, 0), QPointF(mid, size.height()));
    // A few free carriers far from the junction.
    for (int i = 0; i < 7; ++i) {
        const QPointF h(12 + rng.bounded(50), 12 + rng.bounded(int(size.height()) - 24));
        ShadedBall(p, h, 6, red);
        Sign(p, h, 6, true);
        const QPointF e(w - 12 - rng.bounded(50), 12 + rng.bounded(int(size.height()) - 24));
        ShadedBall(p, e, 6, blue);
        Sign(p, e, 6, false);
    }
    return img;
}

QImage TransistorScene(QSize size) {
    QImage img = SceneImage(size);
    img.fill(QColor(178, 178, 178));
    QPainter p(&img);
    SceneScale(p);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    const QRectF body(20, 0, w - 40, h);
    p.fillRect(body, QColor(128, 128, 255));
    const double baseTop = h * 0.40, baseBottom = h * 0.52;
    // Cyan glows of the two space-charge zones.
    for (double edge : {baseTop, baseBottom}) {
        const bool above = edge == baseTop;
        QLinearGradient gl(0, above ? edge - 30 : edge + 30, 0, edge);
        gl.setColorAt(0, QColor(128, 128, 255));
        gl.setColorAt(1, QColor(128, 255, 255));
        p.fillRect(QRectF(body.left(), above ? edge - 30 : edge, body.width(), 30), gl);
    }
    p.fillRect(QRectF(0, baseTop, w - 20, baseBottom - baseTop), QColor(255, 128, 128));
    QFont f("DejaVu Sans");
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    // The base is the thin p layer: its name sits on it, left of its holes.
    p.drawText(QRectF(body.left() + 4, baseTop, 100, baseBottom - baseTop), Qt::AlignLeft | Qt::AlignVCenter,
               Words(QT_TRANSLATE_NOOP("TitlePage", "Basis")));
    const QColor red(230, 30, 30), blue(40, 80, 255);
    for (int i = 0; i < 14; ++i) {
        const QPointF e(body.left() + 14 + rng.bounded(int(body.width()) - 28),
                        i < 7 ? 12 + rng.bounded(int(baseTop) - 50) : baseBottom + 66 + rng.bounded(int(h - baseBottom) - 80));
        ShadedBall(p, e, 7, blue);
        Sign(p, e, 7, false);
    }
    for (int i = 0; i < 5; ++i) {
        const QPointF hole(112 + i * (w - 146) / 4.0, (baseTop + baseBottom) / 2);
        ShadedBall(p, hole, 7, red);
        Sign(p, hole, 7, true);
    }
    return img;
}

// The title in gold with a dark drop shadow, its letters widened and spread
// evenly across its rectangle.
void Title(QPainter& p, const QRect& box) {
    QFont f("DejaVu Sans");
    f.setBold(true);
    f.setPixelSize(100);
    const QString text = "Trelvano";
    const double shadow = 5;
    std::vector<QPainterPath> letters;
    QRectF all;
    for (QChar ch : text) {
        QPainterPath path;
        path.addText(0, 0, f, QString(ch));
        letters.push_back(path);
        all = all.united(QRectF(0, path.boundingRect().top(), 1, path.boundingRect().height()));
    }
    const double scale = (box.height() - shadow) / all.height(), wide = 2.2 * scale;
    double inked = 0;
    for (const QPainterPath& l : letters) inked += l.boundingRect().width() * wide;
    const double gap = (box.width() - shadow - inked) / (letters.size() - 1);
    QPainterPath fitted;
    double x = box.left();
    for (const QPainterPath& l : letters) {
        QTransform t;
        t.translate(x, box.top());
        t.scale(wide, scale);
        t.translate(-l.boundingRect().left(), -all.top());
        fitted.addPath(t.map(l));
        x += l.boundingRect().width() * wide + gap;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 50, 30));
    p.drawPath(fitted.translated(shadow, shadow));
    p.setBrush(kGold);
    p.setPen(QPen(QColor(150, 105, 0), 1.2));
    p.drawPath(fitted);
}

// The logos: a lattice badge, a diode badge and the product line.
void Logos(QPainter& p) {
    QFont small("DejaVu Sans");
    small.setPixelSize(15);
    small.setBold(true);
    // Left: a small crystal with the subject.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 70, 100));
    p.drawRoundedRect(QRectF(8, 10, 208, 82), 10, 10);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) ShadedBall(p, QPointF(30 + i * 20, 31 + j * 20), 7, QColor(40, 200, 60));
    p.setFont(small);
    p.setPen(Qt::white);
    p.drawText(QRectF(86, 16, 126, 70), Qt::AlignVCenter | Qt::AlignLeft, Words(QT_TRANSLATE_NOOP("TitlePage", "Physik\nim Unterricht")));
    // Centre: a round badge with a diode symbol.
    p.setPen(QPen(QColor(60, 70, 100), 5));
    p.setBrush(QColor(235, 235, 235));
    p.drawEllipse(QPointF(400, 50), 44, 44);
    p.setPen(QPen(Qt::black, 4));
    p.drawLine(QPointF(364, 50), QPointF(436, 50));
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(385, 32), QPointF(385, 68), QPointF(413, 50)}));
    p.fillRect(QRectF(413, 32, 5, 36), Qt::black);
    // Right: the product line.
    p.setBrush(QColor(60, 70, 100));
    p.drawRoundedRect(QRectF(584, 10, 208, 82), 10, 10);
    p.setPen(kGold);
    QFont big("DejaVu Sans");
    big.setPixelSize(26);
    big.setBold(true);
    p.setFont(big);
    p.drawText(QRectF(584, 14, 208, 44), Qt::AlignCenter, "Trelvano");
    p.setPen(Qt::white);
    p.setFont(small);
    p.drawText(QRectF(584, 54, 208, 30), Qt::AlignCenter, Words(QT_TRANSLATE_NOOP("TitlePage", "Halbleiter sehen")));
}

QImage TitlePage() {
    QImage page(800 * S, 600 * S, QImage::Format_RGB32);
    page.fill(kTitleGround);
    {
        QPainter p(&page);
        // Shapes and text laid out in picture pixels, rendered at S times the size.
        p.scale(S, S);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        Logos(p);
        Title(p, QRect(54, 146, 696, 55));
        QFont f("DejaVu Sans");
        f.setPixelSize(14);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRect(74, 223, 400, 17), Qt::AlignLeft | Qt::AlignVCenter,
                   Words(QT_TRANSLATE_NOOP("TitlePage", "Ein Lernprogramm zur Halbleiterphysik")));
        p.drawText(QRect(332, 223, 400, 17), Qt::AlignRight | Qt::AlignVCenter,
                   Words(QT_TRANSLATE_NOOP("TitlePage", "Kristall · Diode · Transistor")));
    }
    const QRect lattice(14, 366, 245, 220), junction(298, 313, 242, 183), transistor(530, 363, 249, 222);
    Vignette(page, lattice, LatticeScene(lattice.size()));
    Vignette(page, junction, JunctionScene(junction.size()));
    Vignette(page, transistor, TransistorScene(transistor.size()));
    return page;
}

// ---------------------------------------------------------------- icon

// The sixteen colours of the classic palette.
const QRgb kVga[16] = {0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080,
                       0xff008080, 0xffc0c0c0, 0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00,
                       0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};

QImage RenderSvg(QSvgRenderer& svg, int size) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    svg.render(&p);
    return img;
}

// The icon at 32 x 32 in sixteen colours: each pixel takes the nearest
// palette colour, or transparency where the drawing is mostly clear.
QImage SixteenColours(const QImage& src) {
    QImage out(src.size(), QImage::Format_Indexed8);
    QVector<QRgb> table(kVga, kVga + 16);
    table.push_back(qRgba(0, 0, 0, 0));
    out.setColorTable(table);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const QRgb c = src.pixel(x, y);
            int best = 16;
            if (qAlpha(c) >= 128) {
                long bestD = -1;
                for (int i = 0; i < 16; ++i) {
                    const long dr = qRed(c) - qRed(kVga[i]), dg = qGreen(c) - qGreen(kVga[i]), db = qBlue(c) - qBlue(kVga[i]);
                    const long d = dr * dr + dg * dg + db * db;
                    if (bestD < 0 || d < bestD) bestD = d, best = i;
                }
            }
            out.setPixel(x, y, uint(best));
        }
    return out;
}

bool Save(const QImage& img, const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    if (!img.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_artwork <repository root>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString pics = root + "/resources/pictures/";
    bool ok = true;
    // Every language from the same random state, so that only the words differ.
    const QRandomGenerator beforeTitle = rng;
    const QDir catalogues(root + "/translations", "trelvano_*.ts", QDir::Name, QDir::Files);
    auto titles = [&](const QString& suffix) {
        rng = beforeTitle;
        g_words.clear();
        ok &= Save(TitlePage(), pics + "title" + suffix + ".png");
        // The pictures after take up the random numbers where the German page left them.
        const QRandomGenerator afterTitle = rng;
        for (const QString& ts : catalogues.entryList()) {
            const QString code = ts.mid(9, ts.size() - 9 - 3);
            rng = beforeTitle;
            g_words = TitleWords(catalogues.filePath(ts));
            ok &= Save(TitlePage(), pics + "title_" + code + suffix + ".png");
        }
        g_words.clear();
        rng = afterTitle;
    };
    // The pictures at 1, then drawn anew at twice and three times the size, for
    // screens of those ratios (and those between, reduced from the next larger).
    for (S = 1; S <= 3; ++S) {
        const QString suffix = S == 1 ? QString() : QString("@%1x").arg(S);
        titles(suffix);
        ok &= Save(Render(TopLeft()), pics + "frame_top_left" + suffix + ".png");
        ok &= Save(Render(TopLeft().Mirrored()), pics + "frame_top_right" + suffix + ".png");
        ok &= Save(Render(Top()), pics + "frame_top" + suffix + ".png");
        ok &= Save(Render(Left()), pics + "frame_left" + suffix + ".png");
        ok &= Save(Render(Left().Mirrored()), pics + "frame_right" + suffix + ".png");
        ok &= Save(Render(BottomLeft()), pics + "frame_bottom_left" + suffix + ".png");
        ok &= Save(Render(BottomLeft().Mirrored()), pics + "frame_bottom_right" + suffix + ".png");
        ok &= Save(Render(Bottom()), pics + "frame_bottom" + suffix + ".png");
        ok &= Save(Source(), pics + "source" + suffix + ".png");
        ok &= Save(Switch(), pics + "switch" + suffix + ".png");
        // The program draws the glyphs itself at any other ratio.
        if (S > 2) continue;
        ok &= Save(BallGlyph(false), pics + "glyph_electron" + suffix + ".png");
        ok &= Save(BallGlyph(true), pics + "glyph_hole" + suffix + ".png");
        ok &= Save(trelvano::DiagramGlyphPicture(S), pics + "glyph_diagram" + suffix + ".png");
    }
    S = 1;

    QSvgRenderer icon(pics + "icon.svg");
    if (!icon.isValid()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(pics + "icon.svg"));
        return 1;
    }
    ok &= Save(SixteenColours(RenderSvg(icon, 32)), pics + "icon.png");
    // The window icon's 16 pixels at ratio 3, in the same sixteen colours.
    ok &= Save(SixteenColours(RenderSvg(icon, 48)), pics + "icon_48.png");
    for (int n : {16, 22, 24, 32, 48, 64, 128, 256})
        ok &= Save(RenderSvg(icon, n), QString("%1/desktop/icons/hicolor/%2x%2/apps/trelvano.png").arg(root).arg(n));
    return ok ? 0 : 1;
}
