// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the crystal file that the processor measurement loads: temperature 20,
// voltage 10, switch closed, zoom at its minimum 16, an undoped range.
#include <QCoreApplication>
#include <cstdio>

#include "CrystalFile.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.hl\n", argv[0]);
        return 2;
    }
    trelvano::TCrystalFileData file;
    file.Settings.TBTemperaturPosition = 20;
    file.Settings.TBSpannungPosition = 10;
    file.Settings.SchalterButtonDown = true;
    file.Settings.TBZoomPosition = 16;
    file.Range = {-2, 2, -2, 2};
    file.Dotierung.assign(25, 0);
    try {
        trelvano::WriteCrystalFile(QString::fromLocal8Bit(argv[1]), file);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
