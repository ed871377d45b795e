// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Indicators.h"

#include "Checked.h"
#include "Language.h"

namespace trelvano {

// Turns the slider position p into pole captions, an arrow, a current triangle and sentences that
// describe them. The sign of p decides the direction throughout: a positive p puts the plus pole
// on the left and points the arrow right, but the triangle left. CurrentState supplies the state
// that PaintCurrentTriangle and DescribeCurrent take.
TPoleSigns PoleSigns(std::int32_t p) {
    // A true minus sign, as wide as the plus: a hyphen is a dash hardly seen from the back row.
    const QString plus = QStringLiteral("+"), minus(kMinusSign);
    if (p >= 1) return {plus, minus};
    if (p < 0) return {minus, plus};
    return {};
}

// The shaft reaches s to either side of the middle and the head adds 16. In a box of 100 x 40, p =
// 5 gives a shaft from 35 to 65 and the tip at 81; p = -5 mirrors this, with the tip at 19. At p =
// 0 a bare head would remain, so the painter skips the call.
std::vector<QPoint> VoltageArrow(std::int32_t width, std::int32_t height, std::int32_t p) {
    using namespace chk;
    const std::int32_t cx = width / 2, cy = height / 2;
    const std::int32_t dir = p < 0 ? -1 : 1;
    const std::int32_t s = mul(3, p);
    const std::int32_t tip = add(add(cx, s), mul(16, dir));
    return {{sub(cx, s), sub(cy, 6)}, {add(cx, s), sub(cy, 6)}, {add(cx, s), sub(cy, 10)}, {tip, cy},
            {add(cx, s), add(cy, 10)}, {add(cx, s), add(cy, 6)}, {sub(cx, s), add(cy, 6)}};
}

void PaintVoltageIndicator(TCanvas& canvas, std::int32_t p) {
    canvas.PenStyle = TPenStyle::Clear;
    canvas.BrushStyle = TBrushStyle::Solid;
    canvas.BrushColor = RGB(177, 177, 177);
    canvas.FillRect(0, 0, canvas.Width(), canvas.Height());
    canvas.BrushColor = RGB(0, 0, 255);
    if (p != 0) canvas.Polygon(VoltageArrow(canvas.Width(), canvas.Height(), p));
}

std::uint8_t CurrentState(bool switchClosed, std::int32_t p) {
    if (!switchClosed) return 0;
    if (p < 0) return 2;
    if (p > 0) return 1;
    return 0;
}

// Leaves the background alone and draws nothing for a state other than 1 or 2.
void PaintCurrentTriangle(TCanvas& canvas, std::uint8_t state) {
    const int w = canvas.Width(), h = canvas.Height();
    canvas.BrushStyle = TBrushStyle::Solid;
    canvas.BrushColor = RGB(255, 0, 0);
    if (state == 2)
        canvas.Polygon({{0, 0}, {w, h / 2}, {0, h}});
    else if (state == 1)
        canvas.Polygon({{w, 0}, {0, h / 2}, {w, h}});
}

QString DescribeVoltage(std::int32_t p) {
    if (p == 0) return Tr("Indicators", "Keine Spannung angelegt.");
    return (p > 0 ? Tr("Indicators", "Spannung %1, Pluspol links.") : Tr("Indicators", "Spannung %1, Pluspol rechts.")).arg(p);
}

QString DescribeCurrent(std::uint8_t state) {
    if (state == 1) return Tr("Indicators", "Strom fließt, das Dreieck zeigt nach links.");
    if (state == 2) return Tr("Indicators", "Strom fließt, das Dreieck zeigt nach rechts.");
    return Tr("Indicators", "Es fließt kein Strom.");
}

}  // namespace trelvano
