#include "Pictures.h"

#include <QFile>
#include <QMap>
#include <QPainter>

namespace trelvano {
namespace {

const QColor kGround(178, 178, 178);
const QColor kWire(158, 167, 192);
const QColor kLight(204, 204, 204);
const QColor kDark(51, 51, 51);
const QColor kEdge(122, 178, 125);
const QColor kEdgeInner(25, 25, 25);

const QMap<QString, QSize>& Sizes() {
    static const QMap<QString, QSize> sizes{
        {"title", {800, 600}},         {"frame_top_left", {60, 60}},  {"frame_top_right", {60, 60}},
        {"frame_top", {401, 60}},      {"frame_left", {60, 358}},     {"frame_right", {60, 358}},
        {"frame_bottom_left", {60, 61}}, {"frame_bottom_right", {60, 61}}, {"frame_bottom", {518, 11}},
        {"source", {31, 33}},          {"switch", {156, 33}},         {"glyph_electron", {64, 16}},
        {"glyph_hole", {64, 16}},      {"glyph_diagram", {32, 16}},
    };
    return sizes;
}

// A horizontal wire with its raised edges over rows y .. y+6.
void WireH(QPainter& p, int x0, int x1, int y) {
    p.fillRect(QRect(x0, y, x1 - x0, 7), kWire);
    p.fillRect(QRect(x0, y, x1 - x0, 1), kLight);
    p.fillRect(QRect(x0, y + 6, x1 - x0, 1), kDark);
}
void WireV(QPainter& p, int x, int y0, int y1, QColor c = kWire) {
    p.fillRect(QRect(x, y0, 7, y1 - y0), c);
    p.fillRect(QRect(x, y0, 1, y1 - y0), kLight);
    p.fillRect(QRect(x + 6, y0, 1, y1 - y0), kDark);
}
void EdgeV(QPainter& p, int x, int y0, int y1, bool lightLeft) {
    p.fillRect(QRect(x, y0, 5, y1 - y0), kEdge);
    p.fillRect(QRect(lightLeft ? x : x + 4, y0, 1, y1 - y0), kLight);
    p.fillRect(QRect(lightLeft ? x + 4 : x, y0, 1, y1 - y0), kEdgeInner);
}
void EdgeH(QPainter& p, int x0, int x1, int y, bool lightTop) {
    p.fillRect(QRect(x0, y, x1 - x0, 5), kEdge);
    p.fillRect(QRect(x0, lightTop ? y : y + 4, x1 - x0, 1), kLight);
    p.fillRect(QRect(x0, lightTop ? y + 4 : y, x1 - x0, 1), kEdgeInner);
}

QImage StandIn(const QString& name, QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(kGround);
    QPainter p(&img);
    const int w = size.width(), h = size.height();
    const QColor electrode(60, 90, 200);
    if (name == "title") {
        img.fill(QColor(192, 192, 192));
        QFont f("Arial");
        f.setBold(true);
        f.setPixelSize(64);
        p.setFont(f);
        p.setPen(QColor(60, 60, 60));
        p.drawText(QRect(58, 150, 696, 54), Qt::AlignCenter, "Trelvano");
        p.setPen(QColor(235, 177, 16));
        p.drawText(QRect(54, 146, 696, 54), Qt::AlignCenter, "Trelvano");
    } else if (name == "frame_top") {
        WireH(p, 0, w, 33);
        EdgeH(p, 0, w, 53, true);
    } else if (name == "frame_top_left") {
        WireH(p, 25, w, 33);
        WireV(p, 25, 33, h);
        p.fillRect(QRect(46, 46, 7, h - 46), electrode);
        EdgeH(p, 53, w, 53, true);
        EdgeV(p, 53, 53, h, true);
    } else if (name == "frame_top_right") {
        WireH(p, 0, 34, 33);
        WireV(p, 27, 33, h);
        p.fillRect(QRect(6, 46, 7, h - 46), electrode);
        EdgeH(p, 0, 6, 53, true);
        EdgeV(p, 1, 53, h, false);
    } else if (name == "frame_left" || name == "frame_right") {
        const bool left = name == "frame_left";
        const int wireX = left ? 25 : 27;
        WireV(p, wireX, 0, 180);
        WireH(p, left ? 25 : 12, left ? 46 : 34, 173);
        p.fillRect(QRect(left ? 46 : 6, 0, 7, h), electrode);
        EdgeV(p, left ? 53 : 1, 0, h, left);
    } else if (name == "frame_bottom") {
        EdgeH(p, 0, w, 2, false);
    } else if (name == "frame_bottom_left") {
        p.fillRect(QRect(46, 0, 7, 7), electrode);
        EdgeV(p, 53, 0, 2, true);
        EdgeH(p, 53, w, 2, false);
    } else if (name == "frame_bottom_right") {
        p.fillRect(QRect(6, 0, 7, 7), electrode);
        EdgeV(p, 1, 0, 2, false);
        EdgeH(p, 0, 6, 2, false);
    } else if (name == "source") {
        p.setPen(QPen(kWire, 5));
        p.drawEllipse(QRect(3, 3, 25, 25));
        p.fillRect(QRect(0, 13, w, 7), kWire);
    } else if (name == "switch") {
        // Four images: up, disabled (open), pressed, down (closed).
        for (int i = 0; i < 4; ++i) {
            const int x0 = i * 39;
            p.fillRect(QRect(x0 + 17, 6, 5, 14), QColor(120, 120, 120));
            p.fillRect(QRect(x0 + 10, 6, 19, 4), QColor(120, 120, 120));
            p.setPen(QPen(kWire, 6));
            if (i < 2)
                p.drawLine(x0 + 3, 29, x0 + 30, 16);
            else
                p.drawLine(x0 + 3, 29, x0 + 36, 29);
        }
    } else if (name.startsWith("glyph_")) {
        const bool diagram = name == "glyph_diagram";
        img.fill(diagram ? QColor(128, 128, 0) : QColor(255, 0, 255));
        const int n = w / 16;
        for (int i = 0; i < n; ++i) {
            const QRect r(i * 16 + 2, 2, 12, 12);
            if (diagram) {
                p.setPen(Qt::black);
                p.drawLine(r.left(), r.top(), r.left(), r.bottom());
                p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
                p.setPen(i == 0 ? Qt::red : Qt::gray);
                p.drawLine(r.left() + 1, r.bottom() - 1, r.center().x(), r.top() + 2);
                p.drawLine(r.center().x(), r.top() + 2, r.right(), r.bottom() - 3);
                continue;
            }
            const bool on = i >= 2;
            const bool electron = name == "glyph_electron";
            QColor fill = on ? (electron ? QColor(0, 0, 255) : QColor(255, 0, 0)) : QColor(160, 160, 160);
            if (i == 1) fill = QColor(200, 200, 200);
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawEllipse(r);
            p.setBrush(Qt::NoBrush);
            p.fillRect(QRect(r.left() + 3, r.center().y(), 7, 2), Qt::black);
            if (!electron) p.fillRect(QRect(r.center().x(), r.top() + 3, 2, 7), Qt::black);
        }
    }
    return img;
}

}  // namespace

QSize PictureSize(const QString& name) { return Sizes().value(name); }

QImage Picture(const QString& name) {
    const QString path = QStringLiteral(":/pictures/%1.png").arg(name);
    if (QFile::exists(path)) {
        QImage img(path);
        if (!img.isNull()) return img.convertToFormat(QImage::Format_RGB32);
    }
    return StandIn(name, PictureSize(name));
}

}  // namespace trelvano
