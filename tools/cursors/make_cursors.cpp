// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the two crystal-window cursors as 32 x 32 PNGs (white and black, the
// rest transparent), and as 64 x 64 @2x PNGs drawn anew at twice the size:
//   make_cursors <output folder>
// The PNGs are checked in under resources/pictures; the program draws other
// sizes itself with the same code (resources/CursorPictures.cpp). Run this
// again only to change the pictures.
#include <QDir>
#include <QImage>
#include <cstdio>

#include "CursorPictures.h"

namespace {

void Print(const char* name, const QImage& img) {
    std::printf("%s\n", name);
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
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
    bool ok = true;
    for (const char* name : {"ENERGIEPLUS", "HAMMER"}) {
        const QString file = QStringLiteral("cursor_") + QString::fromLatin1(name).toLower();
        const QImage one = trelvano::CursorPicture(QString::fromLatin1(name), 1);
        Print(name, one);
        ok = ok && one.save(out.filePath(file + QStringLiteral(".png"))) &&
             trelvano::CursorPicture(QString::fromLatin1(name), 2).save(out.filePath(file + QStringLiteral("@2x.png")));
    }
    return ok ? 0 : 1;
}
