// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Printing.h"

#include <QClipboard>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>

#include "Errors.h"
#include "Streams.h"

namespace trelvano {

void CopyPicture(const QImage& picture) { QGuiApplication::clipboard()->setImage(picture); }

void SavePicturePng(const QImage& picture, const QString& fileName) {
    // The picture goes to a temporary file first and replaces the target only when complete.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) throw EFCreateError(fileName);
    if (!picture.save(&file, "PNG") || !file.commit()) {
        file.cancelWriting();
        throw EWriteError();
    }
}

QRect FitPicture(QSize picture, const QRect& area) {
    if (picture.isEmpty() || area.isEmpty()) return QRect(area.topLeft(), QSize(0, 0));
    const QSize size = picture.scaled(area.size(), Qt::KeepAspectRatio);
    return QRect(area.left() + (area.width() - size.width()) / 2, area.top(), size.width(), size.height());
}

QString PrintHeading(const QString& caption, const QDate& date) {
    return caption + QStringLiteral(" \u2013 ") + QLocale(QLocale::German, QLocale::Germany).toString(date, QStringLiteral("d. MMMM yyyy"));
}

void PrintPicture(QPrinter& printer, const QImage& picture, const QString& caption, const QDate& date) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (!printer.outputFileName().isEmpty()) throw EFCreateError(printer.outputFileName());
        throw EError("Drucken fehlgeschlagen.");
    }
    const QRect page = painter.viewport();
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    painter.setFont(font);
    const QFontMetrics metrics(font, &printer);
    const QString heading = PrintHeading(caption, date);
    painter.drawText(page.left(), page.top() + metrics.ascent(), heading);
    // A gap of one line between heading and picture.
    const int top = page.top() + 2 * metrics.height();
    const QRect area(page.left(), top, page.width(), page.bottom() - top + 1);
    // Pixels stay sharp when enlarged: the picture shows lattice cells and sprites, not photos.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(FitPicture(picture.size(), area), picture);
    if (!painter.end()) throw EError("Drucken fehlgeschlagen.");
}

}  // namespace trelvano
