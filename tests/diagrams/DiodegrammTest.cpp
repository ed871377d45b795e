// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>

#include "Diodegramm.h"
#include "Primitives.h"
#include "TestUtils.h"

namespace trelvano {
namespace {

constexpr TColor kFuchsia = RGB(255, 0, 255);
constexpr TColor kLime = RGB(0, 255, 0);

// The figure drawn into a bitmap of the design size of the paint box.
std::unique_ptr<TBitmap> Figure(bool reverse, int w = 475, int h = 456) {
    auto bmp = MakeBitmap(w, h, clBtnFace);
    DrawDiodegramm(bmp->Canvas(), reverse);
    return bmp;
}

int DecadeWidth() {
    auto bmp = MakeBitmap(1, 1, clWhite);
    bmp->Canvas().FontName = QStringLiteral("Arial");
    bmp->Canvas().SetFontSizePt(9);
    return bmp->Canvas().TextWidth(QStringLiteral("10-3"));
}

TEST(DiodegrammGeometry, DesignSize) {
    const int dw = DecadeWidth();
    const TDiodegrammGeometry g = DiodegrammGeometry(475, 456, dw);
    EXPECT_EQ(g.f, 9);
    EXPECT_EQ(g.penWidth, 0);  // the thinnest line, also when doubled for the curves
    EXPECT_EQ(g.xL1, 10);
    EXPECT_EQ(g.xR1, 252);
    EXPECT_EQ(g.yT, 23);
    EXPECT_EQ(g.yB, 447);
    EXPECT_EQ(g.xO1, 107);
    EXPECT_EQ(g.yO, 235);
    EXPECT_EQ(g.tx, 10);
    EXPECT_EQ(g.ty, 9);
    EXPECT_EQ(g.A, -192);
    EXPECT_EQ(g.xL2, dw + 271);
    EXPECT_EQ(g.xO2, g.xL2);
    EXPECT_EQ(g.xR2, 466);  // 465.5 rounds to the even 466
}

TEST(DiodegrammGeometry, FontSizeNeverBelowEight) {
    struct Case {
        int w, h, f;
    };
    for (const Case c : {Case{475, 456, 9}, Case{100, 100, 8}, Case{1, 1, 8}, Case{2000, 300, 10}, Case{1000, 1000, 20}})
        EXPECT_EQ(DiodegrammFontSize(c.w, c.h), c.f) << c.w << "x" << c.h;
}

TEST(DiodegrammGeometry, ForwardCurvePoints) {
    const std::vector<QPoint> curve = ForwardCurve(DiodegrammGeometry(475, 456, DecadeWidth()));
    ASSERT_EQ(curve.size(), 45u);
    EXPECT_EQ(curve[0], QPoint(107, 235));
    EXPECT_EQ(curve[1], QPoint(107, 235));        // k = 0: no visible current yet
    EXPECT_EQ(curve[43], QPoint(219, 96));        // k = 42, 0.7 V: 0.72 A
    EXPECT_EQ(curve[44], QPoint(221, 44));        // 0.708 V: about 1 A
    for (std::size_t i = 1; i < curve.size(); ++i) {
        EXPECT_GE(curve[i].x(), curve[i - 1].x());
        EXPECT_LE(curve[i].y(), curve[i - 1].y());  // rising current
    }
}

TEST(DiodegrammGeometry, DecadeLabelsRaiseTheWholeExponent) {
    EXPECT_EQ(DecadeLabel(-3), QStringLiteral("10^-^3"));
    EXPECT_EQ(DecadeLabel(-1), QStringLiteral("10^-^1"));
    EXPECT_EQ(DecadeLabel(0), QStringLiteral("10^0"));
    EXPECT_EQ(DecadeLabel(3), QStringLiteral("10^3"));
}

// The smallest rectangle holding every pixel of colour c.
QRect Bounds(const QImage& img, TColor c) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (PixelAt(img, x, y) == c) r |= QRect(x, y, 1, 1);
    return r;
}

TEST(DiodegrammDrawing, ForwardCurveAndLogLine) {
    auto bmp = Figure(false);
    const QImage& img = bmp->Image();
    // Which pixel next to a line's ends is set is the platform's; the curve passes (219, 96)
    // and stops short of its end point (221, 44).
    EXPECT_GT(CountColor(img, kFuchsia, QRect(218, 95, 3, 3)), 0);
    const QRect curve = Bounds(img, kFuchsia);
    EXPECT_NEAR(curve.top(), 45, 1);
    EXPECT_NEAR(curve.left(), 107, 1);
    EXPECT_LE(curve.right(), 221);
    EXPECT_NEAR(curve.bottom(), 235, 1);
    // The straight blue line from 10^3 mA down to 10^-3 mA, at the voltages the
    // left curve's law gives for 1 A and 1 µA: both graphs read alike.
    const QRect line = Bounds(img, clBlue);
    EXPECT_NEAR(line.top(), 235 - 199, 1);
    EXPECT_NEAR(line.bottom(), 235 + 199 - 1, 1);
    EXPECT_NEAR(ForwardCurrent(ForwardVoltage(1.0)), 1.0, 1e-9);
    EXPECT_NEAR(ForwardVoltage(1.0), 0.708, 0.001);
    EXPECT_NEAR(ForwardVoltage(1e-6), 0.363, 0.001);
    const TDiodegrammGeometry g = DiodegrammGeometry(475, 456, DecadeWidth());
    const double perVolt = (g.xR2 - g.xO2) / 0.9;
    EXPECT_NEAR(line.right(), g.xO2 + 0.708 * perVolt, 1.5);
    EXPECT_NEAR(line.left(), g.xO2 + 0.363 * perVolt, 1.5);
    EXPECT_EQ(CountColor(img, kLime), 0);
}

TEST(DiodegrammDrawing, ReverseQuadrantOnlyOnDemand) {
    auto without = Figure(false), with = Figure(true);
    // Below the axis, left of the current axis: the reverse current labels.
    const QRect labels(20, 280, 75, 167);
    EXPECT_EQ(CountColor(without->Image(), clBlack, labels), 0);
    EXPECT_GT(CountColor(with->Image(), clBlack, labels), 20);
    // Reverse voltage ticks at x = 83, 59, 35 reach above the axis only with the quadrant.
    for (int x : {83, 59, 35}) {
        EXPECT_EQ(CountColor(without->Image(), clBlack, QRect(x, 226, 1, 9)), 0) << x;
        EXPECT_EQ(CountColor(with->Image(), clBlack, QRect(x, 226, 1, 9)), 9) << x;
    }
    // The axes still run left of and below the origin without the quadrant.
    EXPECT_EQ(PixelAt(without->Image(), 20, 235), clBlack);
    EXPECT_EQ(PixelAt(without->Image(), 107, 440), clBlack);
    // The lime reverse branch: from near 60 V to the origin, down to 50 uA.
    const QRect branch = Bounds(with->Image(), kLime);
    EXPECT_GE(branch.left(), 40);
    EXPECT_LE(branch.left(), 42);
    EXPECT_LE(branch.right(), 106);
    EXPECT_GE(branch.right(), 104);
    EXPECT_GE(branch.top(), 234);
    EXPECT_LE(branch.bottom(), 447);
    EXPECT_GE(branch.bottom(), 440);
    // The flat leakage current at Y(0.06) = 248 runs between X(0.69) = 57 and X(0.16) = 95.
    EXPECT_EQ(CountColor(with->Image(), kLime, QRect(60, 248, 30, 1)), 30);
}

TEST(DiodegrammDrawing, TinyBoxesDrawWithoutFailing) {
    const TColor unpainted = RGB(1, 2, 3);
    for (int w : {1, 10, 60})
        for (int h : {1, 10, 60}) {
            auto bmp = MakeBitmap(w, h, clBtnFace);
            bmp->Image().fill(ToQColor(unpainted));
            EXPECT_NO_THROW(DrawDiodegramm(bmp->Canvas(), true)) << w << "x" << h;
            // The ground covers the whole box, whatever is drawn on it.
            EXPECT_EQ(CountColor(bmp->Image(), unpainted), 0) << w << "x" << h;
        }
}

TEST(DiodegrammWindow, ToggleAndClose) {
    QPointer<TDiodegrammForm> f = new TDiodegrammForm();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Diode: Strom/Spannungs-Diagramm"));
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.data()));
    EXPECT_EQ(f->PaintBox1->width(), 475);
    EXPECT_EQ(f->PaintBox1->height(), 456);
    EXPECT_FALSE(f->Btn1->Down());
    EXPECT_EQ(CountColor(f->PaintBox1->Canvas().Image(), kLime), 0);
    EXPECT_GT(CountColor(f->PaintBox1->Canvas().Image(), kFuchsia), 100);
    f->Btn1->Click();
    EXPECT_GT(CountColor(f->PaintBox1->Canvas().Image(), kLime), 100);
    f->Btn1->Click();
    EXPECT_EQ(CountColor(f->PaintBox1->Canvas().Image(), kLime), 0);
    f->BitBtn1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
}

}  // namespace
}  // namespace trelvano
