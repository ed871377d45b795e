// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Diodegramm.h"

#include "DiagramAccessible.h"

#include <QFrame>
#include <QLocale>
#include <QResizeEvent>
#include <QStyle>
#include <cmath>
#include <cstdlib>

#include "Checked.h"
#include "Handler.h"
#include "Language.h"
#include "Pictures.h"
#include "Primitives.h"

namespace trelvano {

namespace {

constexpr TColor kFuchsia = RGB(255, 0, 255);
constexpr TColor kLime = RGB(0, 255, 0);
// The forward law I = 5e-13 A * e^(U / 25 mV), with the figure's step of 1/60 V.
constexpr double kSaturation = 5e-13;
constexpr double kTwoThirds = 2.0 / 3.0;
constexpr double kNinth = 1.0 / 9.0;
// One decade of the logarithmic axis, as a fraction of the graph height.
constexpr double kDecade = 0.15625;

void Line(TCanvas& c, int x1, int y1, int x2, int y2) {
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// One decimal, with the user's decimal separator.
QString OneDecimal(double v) { return QLocale().toString(v, 'f', 1); }

// The voltage ticks of 0.1 V up to 0.9 V at the right end, labelled at 0.1, 0.5 and 0.7 V.
void VoltageTicks(TCanvas& c, const TDiodegrammGeometry& g, int xO, int xR) {
    using namespace chk;
    for (int k = 0; k <= 7; ++k) {
        const int x = add(div(mul(sub(xR, xO), k), 9), xO);
        Line(c, x, sub(g.yO, g.ty), x, add(g.yO, g.ty));
        if (k == 1 || k == 5 || k == 7) TextOutExp(c, x, add(g.yO, div(mul(3, g.ty), 2)), 1, 0, OneDecimal(k * 0.1));
    }
}

void ReverseQuadrant(TCanvas& c, const TDiodegrammGeometry& g) {
    using namespace chk;
    TextOutExp(c, add(g.xO1, g.tx), g.yB, 0, 2, Tr("Diodegramm", "I_r/µA"));
    TextOutExp(c, g.xL1, add(g.yO, g.ty), 0, 0, Tr("Diodegramm", "U_r/V"));
    for (int k = 1; k <= 4; ++k) {
        const int y = add(div(mul(sub(g.yB, g.yO), k), 5), g.yO);
        Line(c, sub(g.xO1, g.tx), y, add(g.xO1, g.tx), y);
        // Left of the axis, as the forward current's: on the right the 10 would sit on
        // the forward voltage's 0.1 in a low window.
        TextOutExp(c, sub(g.xO1, div(mul(3, g.tx), 2)), y, 2, 1, QString::number(10 * k));
    }
    for (int k = 1; k <= 3; ++k) {
        const int x = add(div(mul(sub(g.xL1, g.xO1), k), 4), g.xO1);
        Line(c, x, sub(g.yO, g.ty), x, add(g.yO, g.ty));
        if (k > 1) TextOutExp(c, x, sub(g.yO, div(mul(3, g.ty), 2)), 1, 2, QString::number(20 * k));
    }
}

// The sketched reverse branch: flat leakage of 3 uA, knee, steep rise near 50 V.
void ReverseBranch(TCanvas& c, const TDiodegrammGeometry& g) {
    const int p = chk::div(chk::mul(chk::sub(g.xL1, g.xO1), 3), 4);
    const int q = chk::sub(g.yB, g.yO);
    auto X = [&](double a) { return chk::Round(p * a + g.xO1); };
    auto Y = [&](double b) { return chk::Round(q * b + g.yO); };
    Line(c, X(0.92), Y(1), X(0.79), Y(0.1));
    c.Arc(X(0.79), Y(0.06), X(0.59), Y(0.14), X(0.69), Y(0.06), X(0.79), Y(0.1));
    Line(c, X(0.69), Y(0.06), X(0.16), Y(0.06));
    c.Arc(X(0.29), Y(-0.06), X(0.03), Y(0.06), X(0.16), Y(0.06), X(0.03), Y(0));
    Line(c, X(0.03), Y(0), X(0), Y(0));
}

}  // namespace

QString DecadeLabel(int k) {
    QString s = QStringLiteral("10");
    if (k < 0) s += QStringLiteral("^-");
    s += QLatin1Char('^');
    s += QChar(u'0' + std::abs(k));
    return s;
}

int DiodegrammFontSize(int w, int h) { return Max(Min(w / 50, h / 30), 8); }

TDiodegrammGeometry DiodegrammGeometry(int w, int h, int decadeWidth) {
    using namespace chk;
    TDiodegrammGeometry g;
    g.f = DiodegrammFontSize(w, h);
    g.penWidth = g.f / 10;
    g.xL1 = Round(0.02 * w);
    g.xR1 = Round(0.53 * w);
    g.yT = Round(1.5 * g.f + 0.02 * h);
    g.yB = Round(0.98 * h);
    g.xL2 = add(decadeWidth, Round(0.57 * w));
    g.xR2 = Round(0.98 * w);
    g.xO1 = add(Round(0.4 * sub(g.xR1, g.xL1)), g.xL1);
    g.yO = add(Round(0.5 * sub(g.yB, g.yT)), g.yT);
    g.xO2 = g.xL2;
    g.tx = Round(0.02 * w);
    g.ty = Round(0.02 * h);
    g.A = div(mul(sub(g.yT, g.yO), 10), 11);
    return g;
}

std::vector<QPoint> ForwardCurve(const TDiodegrammGeometry& g) {
    using namespace chk;
    std::vector<QPoint> pts{{g.xO1, g.yO}};
    const int span = sub(g.xR1, g.xO1);
    for (int k = 0; k <= 42; ++k)
        pts.emplace_back(add(g.xO1, div(mul(span, k), 54)),
                         add(Round(std::exp(k * kTwoThirds) * kSaturation * g.A), g.yO));
    pts.emplace_back(add(Round(span * 7.08 * kNinth), g.xO1), add(Round(std::exp(28.32) * kSaturation * g.A), g.yO));
    return pts;
}

double ForwardCurrent(double volts) { return std::exp(60 * volts * kTwoThirds) * kSaturation; }
double ForwardVoltage(double amperes) { return std::log(amperes / kSaturation) / (60 * kTwoThirds); }

void DrawDiodegramm(TCanvas& c, bool reverse) {
    using namespace chk;
    const int w = c.Width(), h = c.Height();
    c.BrushStyle = TBrushStyle::Solid;
    c.FillRect(0, 0, w, h);

    const int f = DiodegrammFontSize(w, h);
    c.FontName = QStringLiteral("Arial");
    c.FontStyle = TFontStyle();
    c.FontColor = clBlack;
    c.SetFontSizePt(f);
    c.PenStyle = TPenStyle::Solid;
    c.PenColor = clBlack;
    c.PenWidth = f / 10;
    const TDiodegrammGeometry g = DiodegrammGeometry(w, h, c.TextWidth(QStringLiteral("10-3")));

    // Left graph: forward current over forward voltage, linear.
    Line(c, g.xL1, g.yO, g.xR1, g.yO);
    Line(c, g.xO1, g.yT, g.xO1, g.yB);
    TextOutExp(c, g.xO1, g.yT, 1, 2, Tr("Diodegramm", "I_f/A"));
    TextOutExp(c, g.xR1, sub(g.yO, g.ty), 2, 2, Tr("Diodegramm", "U_f/V"));
    for (int k = 0; k <= 10; ++k) {
        const int y = add(div(mul(sub(g.yT, g.yO), k), 11), g.yO);
        Line(c, sub(g.xO1, g.tx), y, add(g.xO1, g.tx), y);
        if (k == 2 || k == 5 || k == 10)
            TextOutExp(c, sub(g.xO1, div(mul(3, g.tx), 2)), y, 2, 1, OneDecimal(k * 0.1));
    }
    VoltageTicks(c, g, g.xO1, g.xR1);
    if (reverse) ReverseQuadrant(c, g);

    // Right graph: the same forward current on a logarithmic axis, 10^0 mA at the origin.
    Line(c, g.xL2, g.yO, g.xR2, g.yO);
    Line(c, g.xO2, g.yT, g.xO2, g.yB);
    TextOutExp(c, g.xO2, g.yT, 1, 2, Tr("Diodegramm", "I_f/mA"));
    TextOutExp(c, g.xR2, sub(g.yO, g.ty), 2, 2, Tr("Diodegramm", "U_f/V"));
    const int height = sub(g.yT, g.yB);
    for (int k = -3; k <= 3; ++k) {
        const int y = add(Round(height * k * kDecade), g.yO);
        Line(c, sub(g.xO2, g.tx), y, add(g.xO2, g.tx), y);
        TextOutExp(c, sub(g.xO2, div(mul(3, g.tx), 2)), y, 2, 1, DecadeLabel(k));
    }
    VoltageTicks(c, g, g.xO2, g.xR2);

    // The curves, with a pen twice as wide.
    c.PenWidth = mul(g.penWidth, 2);
    c.PenColor = kFuchsia;
    const std::vector<QPoint> curve = ForwardCurve(g);
    c.MoveTo(curve.front().x(), curve.front().y());
    for (std::size_t i = 1; i < curve.size(); ++i) c.LineTo(curve[i].x(), curve[i].y());
    if (reverse) {
        c.PenColor = kLime;
        ReverseBranch(c, g);
    }
    // The same law as the left curve, so that both graphs give the same voltage for
    // a current: a straight line from 10^3 mA (0.708 V) down to 10^-3 mA (0.363 V).
    c.PenColor = clBlue;
    const int span2 = sub(g.xR2, g.xO2);
    const auto x = [&](double amperes) { return add(Round(span2 * ForwardVoltage(amperes) * 10 * kNinth), g.xO2); };
    Line(c, x(1.0), add(Round(height * 3 * kDecade), g.yO), x(1e-6), add(Round(height * -3 * kDecade), g.yO));
}

// ---------------------------------------------------------------- TDiodegrammForm

// Design size: a paint box of 475 x 456 above the button strip.
TDiodegrammForm::TDiodegrammForm(QWidget* parent)
    : TDiagramWindow(parent, Tr("Diodegramm", "Diode: Strom/Spannungs-Diagramm"), QSize(475, 456)) {
    PaintBox1->Canvas().BrushColor = clBtnFace;
    PaintBox1->OnPaint = [this] { PaintBox1Paint(); };
    Btn1 = MakeToggle(Tr("Diodegramm", "S&perrrichtung"), 100);
    Btn1->OnClick = [this] { Btn1Click(); };
    BitBtn1->setGeometry(104, 1, 80, 25);
    NameDiodegrammControls(*this);
}

void TDiodegrammForm::PaintBox1Paint() { DrawDiodegramm(PaintBox1->Canvas(), Btn1->Down()); }

void TDiodegrammForm::Btn1Click() {
    PaintBox1Paint();
    PaintBox1->update();
}

}  // namespace trelvano
