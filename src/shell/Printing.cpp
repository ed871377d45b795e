// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Printing.h"

#include <QClipboard>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>

#include "Canvas.h"
#include "Errors.h"
#include "MdiChild.h"
#include "Language.h"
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
    return caption + QStringLiteral(" \u2013 ") + QLocale().toString(date, Tr("Printing", "d. MMMM yyyy"));
}

QPageSize::PageSizeId DefaultPaper(const QLocale& locale) {
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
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

int PrintScale(int logicalWidth, double printedMm) {
    if (logicalWidth <= 0 || !(printedMm > 0)) return 1;
    const double dots = printedMm / 25.4 * 300.0;
    return std::clamp(static_cast<int>(std::ceil(std::min(dots / logicalWidth, 4.0))), 1, 4);
}

QImage PrintPictureOf(TMdiChild* child, QSizeF pageMm) {
    const QImage onScreen = child->WindowPicture();
    const QSize logical = onScreen.deviceIndependentSize().toSize();
    if (logical.isEmpty() || pageMm.isEmpty()) return onScreen;
    // The picture keeps its aspect on the page: the narrower fit decides the printed width.
    const double printedMm = std::min(pageMm.width(), pageMm.height() * logical.width() / logical.height());
    const int scale = PrintScale(logical.width(), printedMm);
    const double before = DrawScale();
    SetDrawScale(scale);
    // The windows draw their moving pictures on their timers: let a few ticks pass.
    QEventLoop loop;
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    QPointer<TMdiChild> alive(child);
    QImage picture(logical * scale, QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::white);
    if (alive) child->render(&picture, QPoint(), QRegion(QRect(QPoint(), logical)));
    SetDrawScale(before);
    return picture;
}

}  // namespace trelvano
