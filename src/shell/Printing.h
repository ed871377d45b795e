// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures for worksheets: the active window's picture on the clipboard, in a
// PNG file, or on one printed page.
#include <QDate>
#include <QImage>
#include <QPageSize>
#include <QRect>
#include <QSize>
#include <QString>

class QLocale;
class QPrinter;

namespace trelvano {

class TMdiChild;

void CopyPicture(const QImage& picture);

// Writes the picture as PNG. A file that cannot be written fails with the German
// message, and a failed write leaves the old file (or none) in place.
void SavePicturePng(const QImage& picture, const QString& fileName);

// The largest rectangle with the picture's aspect ratio inside area, centred
// across and at the top; never larger than the area, however small the picture.
QRect FitPicture(QSize picture, const QRect& area);

// The small heading above a printed picture: the window's caption and the date.
QString PrintHeading(const QString& caption, const QDate& date);

// One page: the heading, and under it the picture scaled to fit the rest of the
// page with its aspect ratio.
// The paper a printer starts with where the locale is: Letter where the United
// States' customary units are used, A4 everywhere else.
QPageSize::PageSizeId DefaultPaper(const QLocale& locale);

void PrintPicture(QPrinter& printer, const QImage& picture, const QString& caption, const QDate& date);

// The draw scale that gives a picture of logicalWidth pixels about 300 dots per
// inch when printed printedMm wide: 1 to 4.
int PrintScale(int logicalWidth, double printedMm);

// The window's picture drawn anew for a page whose printable area is pageMm: at
// PrintScale for the width it is printed at. The screen's scale is restored after.
QImage PrintPictureOf(TMdiChild* child, QSizeF pageMm);

}  // namespace trelvano
