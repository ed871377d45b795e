// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Cursors.h"

#include <QBitmap>
#include <QImage>
#include <QPoint>
#include <cmath>

#include "CursorPictures.h"

namespace trelvano {

namespace {
struct CursorEntry {
    const char* name;
    const char* file;
};

constexpr CursorEntry kCursors[] = {
    {"ENERGIEPLUS", ":/pictures/cursor_energieplus.png"},
    {"HAMMER", ":/pictures/cursor_hammer.png"},
};

// Two colours and a mask: a set bit draws black, a clear bit white, where the mask is set.
QCursor TwoColourCursor(const QImage& picture, QPoint hotSpot) {
    QImage bits(picture.size(), QImage::Format_MonoLSB);
    QImage mask(picture.size(), QImage::Format_MonoLSB);
    for (QImage* m : {&bits, &mask}) {
        m->setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        m->fill(0);
    }
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qAlpha(p) < 128) continue;
            mask.setPixel(x, y, 1);
            if (qGray(p) < 128) bits.setPixel(x, y, 1);
        }
    return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), hotSpot.x(), hotSpot.y());
}
}  // namespace

QCursor CursorResource(const QString& name, double devicePixelRatio) {
    for (const CursorEntry& e : kCursors) {
        if (name != QLatin1String(e.name)) continue;
        if (std::abs(devicePixelRatio - 1) > 1e-3 && devicePixelRatio > 0) {
            // Drawn at the ratio in device pixels, hot spot included: the platform
            // takes a cursor's bitmap and hot spot pixel for pixel.
            return TwoColourCursor(CursorPicture(name, devicePixelRatio), CursorHotSpot(name, devicePixelRatio));
        }
        const QImage picture = QImage(QString::fromLatin1(e.file)).convertToFormat(QImage::Format_ARGB32);
        if (picture.isNull()) break;
        return TwoColourCursor(picture, CursorHotSpot(name, 1));
    }
    return QCursor(Qt::ArrowCursor);
}

}  // namespace trelvano
