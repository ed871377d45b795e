// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Cursors.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>
#include <QPoint>

namespace trelvano {

namespace {
struct CursorEntry {
    const char* name;
    const char* file;
    QPoint hotSpot;
};

constexpr CursorEntry kCursors[] = {
    {"ENERGIEPLUS", ":/pictures/cursor_energieplus.png", {12, 8}},
    {"HAMMER", ":/pictures/cursor_hammer.png", {6, 15}},
};
}  // namespace

QCursor CursorResource(const QString& name, double devicePixelRatio) {
    for (const CursorEntry& e : kCursors) {
        if (name != QLatin1String(e.name)) continue;
        if (devicePixelRatio >= 2) {
            // Drawn at twice the size; the hot spot stays in the cursor's own pixels.
            QString file = QString::fromLatin1(e.file);
            file.replace(QLatin1String(".png"), QLatin1String("@2x.png"));
            QPixmap sharp(file);
            if (!sharp.isNull()) {
                sharp.setDevicePixelRatio(2);
                return QCursor(sharp, e.hotSpot.x(), e.hotSpot.y());
            }
        }
        const QImage picture = QImage(QString::fromLatin1(e.file)).convertToFormat(QImage::Format_ARGB32);
        if (picture.isNull()) break;
        // Two colours and a mask: a set bit draws black, a clear bit white, where the mask is set.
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
        return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), e.hotSpot.x(), e.hotSpot.y());
    }
    return QCursor(Qt::ArrowCursor);
}

}  // namespace trelvano
