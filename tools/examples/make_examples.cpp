// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the example crystals the way a teacher would, in a crystal window of a
// fixed size: set the sliders and the switch, dope atoms through the doping
// menu, then "Speichern". The files are checked in; run this again only to
// change them, and open them in the program after.
//   make_examples <folder>
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <utility>
#include <vector>

#include "HL.h"
#include "MouseEditing.h"

namespace {

using trelvano::THalbleiterForm;

struct TExampleCrystal {
    const char* file;
    int temperatur;  // 0 .. 20
    int spannung;    // -10 .. 10
    bool schalter;   // circuit closed
    std::vector<std::pair<int, int>> donors, acceptors;  // (column, row), near the centre
};

// Scattered evenly over the middle of the window, so that any window size shows them.
const std::vector<std::pair<int, int>> kScatter{{-5, -3}, {-1, -4}, {3, -3}, {6, -1}, {-3, 0},
                                                 {1, 1},   {5, 2},   {-6, 3}, {-2, 3}, {2, 4}};

std::vector<std::pair<int, int>> Mirrored(const std::vector<std::pair<int, int>>& cells) {
    std::vector<std::pair<int, int>> out;
    for (auto [x, y] : cells) out.push_back({-x, y});
    return out;
}

// The p side left of column 0, the n side right of it, both denser than the single crystals.
const std::vector<std::pair<int, int>> kPSide{{-6, -3}, {-3, -4}, {-1, -2}, {-4, -1}, {-6, 0},
                                               {-2, 1},  {-5, 2},  {-1, 3},  {-3, 4},  {-6, 4}};

void Write(const QString& folder, const TExampleCrystal& e) {
    THalbleiterForm f;
    f.resize(1000, 700);
    f.show();
    QCoreApplication::sendPostedEvents();
    f.TBTemperatur->SetPosition(e.temperatur);
    f.TBSpannung->SetPosition(e.spannung);
    f.Frame.SchalterButton->SetDown(e.schalter);
    auto dope = [&](const std::vector<std::pair<int, int>>& cells, int tag) {
        for (auto [x, y] : cells) {
            f.ClickX = x;
            f.ClickY = y;
            f.Mouse->DotierungItemClick(tag);
        }
    };
    dope(e.donors, 1);
    dope(e.acceptors, -1);
    const QString name = QDir(folder).filePath(QString::fromUtf8(e.file));
    f.Save(name);
    std::printf("%s: columns %d..%d, rows %d..%d\n", qPrintable(name), f.View.ColMin, f.View.ColMax, f.View.RowMin,
                f.View.RowMax);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_examples <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const std::vector<TExampleCrystal> examples{
        // A few bonds break at room temperature: electron and hole are born as a pair.
        {"1 Reiner Kristall.hl", 4, 0, false, {}, {}},
        // Cold, so every free electron comes from a donor; the closed circuit lets them drift.
        {"2 n-dotiert.hl", 0, 6, true, kScatter, {}},
        // The same with acceptors: the holes carry the current, against the electrons' direction.
        {"3 p-dotiert.hl", 0, 6, true, {}, kScatter},
        // Electrons of the n side fall into the holes of the p side and leave a zone without carriers.
        {"4 pn-Übergang.hl", 0, 0, false, Mirrored(kPSide), kPSide},
        // Heat alone makes the pure crystal conduct.
        {"5 Heißer Kristall unter Spannung.hl", 16, 8, true, {}, {}},
    };
    for (const auto& e : examples) Write(folder, e);
    return 0;
}
