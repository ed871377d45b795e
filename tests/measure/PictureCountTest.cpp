// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The paused picture counted by its colours alone, as a class counts it by the
// rule on the measurements' help page: every light blue ball is a free electron,
// every atom with a red core is a hole, a yellow flash is neither. The counts
// must be exactly the numbers the measurements show beside it.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "HL.h"
#include "Messwerte.h"
#include "RunningCrystal.h"

namespace trelvano {
namespace {

bool ElectronBlue(QRgb p) {
    // (0, 128, 255) shaded: strong blue, green about half of it, little red. The
    // acceptor's (0, 0, 192) has no green; the bond's (32, 96, 0) no blue.
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    return b > 150 && g > b / 4 && g < b && r < g;
}

// (255, 0, 0) shaded: full red, green and blue equal and lighter towards the
// highlight. Not the white sign, the yellow flash or a dark red donor ion.
bool HoleRed(QRgb p) { return qRed(p) >= 230 && qGreen(p) < 200 && std::abs(qGreen(p) - qBlue(p)) <= 8; }

bool White(QRgb p) { return qRed(p) > 235 && qGreen(p) > 235 && qBlue(p) > 235; }

// Labels the 4-connected regions of pixels for which in() holds: -1 outside them.
std::vector<int> Regions(const QImage& img, const std::function<bool(QRgb)>& in, int& count) {
    std::vector<int> label(static_cast<std::size_t>(img.width()) * img.height(), -1);
    std::vector<QPoint> stack;
    count = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (label[y * img.width() + x] >= 0 || !in(img.pixel(x, y))) continue;
            label[y * img.width() + x] = count;
            stack.push_back({x, y});
            while (!stack.empty()) {
                const QPoint q = stack.back();
                stack.pop_back();
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint n = q + d;
                    if (n.x() < 0 || n.y() < 0 || n.x() >= img.width() || n.y() >= img.height()) continue;
                    int& l = label[n.y() * img.width() + n.x()];
                    if (l >= 0 || !in(img.pixel(n))) continue;
                    l = count;
                    stack.push_back(n);
                }
            }
            ++count;
        }
    return label;
}

// Light blue balls, counted by their white minus signs as the help tells a class
// to count them: two balls drawn over each other still show two signs. A blob
// whose signs are hidden counts as many balls as its area holds.
// partlyHidden, when given, receives the number of blobs smaller than one ball:
// an electron something else is drawn over.
int CountElectrons(const QImage& img, int ballArea, int* partlyHidden = nullptr) {
    int blobs = 0, bars = 0;
    const std::vector<int> blob = Regions(img, ElectronBlue, blobs);
    const std::vector<int> bar = Regions(img, White, bars);
    std::vector<int> area(blobs, 0);
    for (const int b : blob)
        if (b >= 0) ++area[b];
    // A minus sign lies inside its ball: everything around it is the ball's blue.
    // The white of an atom's plus sign under a ball touches the atom's colour too.
    std::vector<int> barBlob(bars, -1), signs(blobs, 0);
    std::vector<char> enclosed(bars, 1);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int w = bar[y * img.width() + x];
            if (w < 0) continue;
            for (const QPoint n : {QPoint(x - 1, y), QPoint(x + 1, y), QPoint(x, y - 1), QPoint(x, y + 1)}) {
                if (n.x() < 0 || n.y() < 0 || n.x() >= img.width() || n.y() >= img.height()) {
                    enclosed[w] = 0;
                    continue;
                }
                if (bar[n.y() * img.width() + n.x()] == w) continue;
                const int b = blob[n.y() * img.width() + n.x()];
                if (b < 0) enclosed[w] = 0;
                else barBlob[w] = b;
            }
        }
    for (int w = 0; w < bars; ++w)
        if (enclosed[w] && barBlob[w] >= 0) ++signs[barBlob[w]];
    int count = 0;
    for (int b = 0; b < blobs; ++b) {
        if (partlyHidden && area[b] < ballArea) ++*partlyHidden;
        // A ball is always drawn whole and alike, so a blob larger than one ball holds two at least.
        count += std::max({area[b] > ballArea ? 2 : 1, signs[b], static_cast<int>(std::lround(area[b] / double(ballArea)))});
    }
    return count;
}

// Atoms drawn in hole red: the core, the rods and three bond balls, hundreds of
// pixels, of which a ball passing over them hides only a few dozen.
int CountHoles(const QImage& img, const TCrystalView& v) {
    int holes = 0;
    const int c = v.CellSize;
    for (std::int32_t x = v.ColMin; x <= v.ColMax; ++x)
        for (std::int32_t y = v.RowMin; y <= v.RowMax; ++y) {
            int red = 0;
            for (int py = v.CellTop(y); py < v.CellTop(y) + c; ++py)
                for (int px = v.CellLeft(x); px < v.CellLeft(x) + c; ++px) red += HoleRed(img.pixel(px, py));
            holes += red * 12 > c * c;
        }
    return holes;
}

// One run of a pure crystal: eight paused pictures at each of three temperatures.
// Adds the electrons compared, the flying ones and the flashes seen.
void CountPausedPictures(std::uint32_t seed, int& compared, int& flying, int& flashes) {
    TRunningCrystal r(seed, {780, 560});
    THalbleiterForm& f = r.f;
    f.TBZoom->SetPosition(ZoomPositionFor(36, f.TBZoom->Min(), f.TBZoom->Max()));
    f.TBZoomChange();
    f.MesswerteClick();
    auto run = [&r](double ms) { r.Run(ms); };
    // One ball's area in electron blue, from a picture of a single electron.
    int ballArea = 0;
    {
        f.Elektronen->Add({0.5, 0.5}, ZeroPoint);
        f.DrawTimerTimer();
        const QImage one = f.FrameBitmap->Image().copy(0, 0, f.PaintBox1->width(), f.PaintBox1->height());
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x) ballArea += ElectronBlue(one.pixel(x, y));
        f.Elektronen->Delete(0);
    }
    ASSERT_GT(ballArea, 10);
    for (const std::int32_t temperature : {4, 10, 18}) {
        f.TBTemperatur->SetPosition(temperature);
        f.TBSpannung->SetPosition(temperature % 3 == 1 ? 4 : -3);
        run(8000);
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(testing::Message() << "temperature " << temperature << ", picture " << i);
            run(330 + 70 * i);
            f.TimeControls->SetPaused(true);
            f.ShowPausedFrame();
            const QImage shown = f.FrameBitmap->Image().copy(0, 0, f.PaintBox1->width(), f.PaintBox1->height());
            int hidden = 0;
            const int electrons = CountElectrons(shown, ballArea, &hidden), holes = CountHoles(shown, f.View);
            EXPECT_EQ(hidden, 0) << "electrons drawn under something else";
            EXPECT_EQ(QString::number(electrons), f.Messwerte->Values[0]->text());
            EXPECT_EQ(QString::number(holes), f.Messwerte->Values[1]->text());
            for (const TElectronInView& e : f.CarriersShown().Electrons) flying += e.Flying;
            for (int k = 0; k < f.Fadings->Count(); ++k) flashes += f.Fadings->Items(k).Kind == fkCaptureElectron;
            compared += electrons;
            f.TimeControls->SetPaused(false);
        }
    }
}

TEST(PictureCount, ThePausedPictureCountedByItsColoursGivesTheNumbersShown) {
    int compared = 0, flying = 0, flashes = 0;
    for (const std::uint32_t seed : {4242u, 4u, 13u}) {
        SCOPED_TRACE(seed);
        CountPausedPictures(seed, compared, flying, flashes);
    }
    EXPECT_GT(compared, 400);
    // Breaks and recombinations were caught in the middle, where a class could mix them up.
    EXPECT_GT(flying, 6);
    EXPECT_GT(flashes, 6);
}

}  // namespace
}  // namespace trelvano
