// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pictures.h"

#include <QFile>
#include <QMap>
#include <algorithm>

namespace trelvano {
namespace {

// Loads the program's named pictures from the Qt resources and hands them out as RGB32 images. A
// lookup at normal size falls back to a grey image sized from the table here, while the enlarged
// forms give a null image instead, so callers of those must check for it. The table is built once,
// on first use.
const QMap<QString, QSize>& Sizes() {
    static const QMap<QString, QSize> sizes{
        {"title", {800, 600}},         {"frame_top_left", {60, 60}},  {"frame_top_right", {60, 60}},
        {"frame_top", {401, 60}},      {"frame_left", {60, 358}},     {"frame_right", {60, 358}},
        {"frame_bottom_left", {60, 61}}, {"frame_bottom_right", {60, 61}}, {"frame_bottom", {518, 11}},
        {"source", {31, 33}},          {"switch", {156, 33}},         {"glyph_electron", {64, 16}},
        {"glyph_hole", {64, 16}},      {"glyph_diagram", {32, 16}},
        {"title_en", {800, 600}},
    };
    return sizes;
}

}  // namespace

QSize PictureSize(const QString& name) { return Sizes().value(name); }

QImage Picture(const QString& name) {
    const QString path = QStringLiteral(":/pictures/%1.png").arg(name);
    if (QFile::exists(path)) {
        QImage img(path);
        if (!img.isNull()) return img.convertToFormat(QImage::Format_RGB32);
    }
    // Only an unknown name or a broken build gets here: a plain grey picture
    // keeps the window usable.
    QImage blank(PictureSize(name).expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    blank.fill(QColor(178, 178, 178));
    return blank;
}

QImage SharpPicture(const QString& name) { return PictureForScale(name, 2); }

QIcon ProgramIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/pictures/icon.png"));
    icon.addFile(QStringLiteral(":/pictures/icon_48.png"));
    return icon;
}

QImage PictureForScale(const QString& name, int scale) {
    // Tries the largest form first: scale 5 looks for @3x, then @2x; scale 1 skips the loop and
    // returns a null image.
    for (int k = std::min(scale, 3); k >= 2; --k) {
        QImage img(QStringLiteral(":/pictures/%1@%2x.png").arg(name).arg(k));
        if (img.isNull()) continue;
        img = img.convertToFormat(QImage::Format_RGB32);
        img.setDevicePixelRatio(k);
        return img;
    }
    return {};
}

}  // namespace trelvano
