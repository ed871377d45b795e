// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include "Diagramm.h"
#include "TestUtils.h"

namespace trelvano {
namespace {

constexpr TColor kMaroon = RGB(128, 0, 0);
constexpr TColor kNavy = RGB(0, 0, 128);
constexpr TColor kYellow = RGB(255, 255, 0);

// Text height of "(" at the diagram's font size, measured the way the drawing does.
int ParenHeight(int points) {
    QImage scratch(1, 1, QImage::Format_RGB32);
    TCanvas c(&scratch);
    c.FontName = QStringLiteral("Arial");
    c.SetFontSizePt(points);
    return c.TextHeight(QStringLiteral("("));
}

// True when a pixel of colour c lies within r pixels of (x, y).
bool ColourNear(const QImage& img, int x, int y, TColor c, int r = 1) {
    return CountColor(img, c, QRect(x - r, y - r, 2 * r + 1, 2 * r + 1).intersected(img.rect())) > 0;
}

// Rightmost black pixel in rows y0..y1 and columns x0..x1, or -1.
int RightmostInk(const QImage& img, int x0, int x1, int y0, int y1) {
    for (int x = x1; x >= x0; --x)
        for (int y = y0; y <= y1; ++y)
            if (PixelAt(img, x, y) == clBlack) return x;
    return -1;
}

struct LayoutCase {
    int w, h;
    int k, FS, L, T, PW, PH;
};

TEST(DiagrammLayout, ScalesWithThePaintBox) {
    const LayoutCase cases[] = {
        // the design size: plot from x 42 to 380 and from y 36 to 194
        {427, 246, 2, 11, 42, 36, 338, 158},
        // just below 400 wide or 200 high the scale unit falls back to 1
        {399, 246, 1, 9, 36, 33, 399 - 36 - 41, 246 - 33 - 46},
        {427, 199, 1, 9, 36, 33, 427 - 36 - 41, 199 - 33 - 46},
        {400, 200, 2, 11, 42, 36, 400 - 42 - 47, 200 - 36 - 52},
        // a = 8, b = 10: the smaller wins
        {1000, 600, 8, 23, 78, 54, 1000 - 78 - 83, 600 - 54 - 88},
        // the height limits: b = 4 against a = 18
        {2000, 300, 4, 15, 54, 42, 2000 - 54 - 59, 300 - 42 - 64},
        // too small for a plot: the sizes go negative, nothing guards them
        {50, 40, 1, 9, 36, 33, 50 - 36 - 41, 40 - 33 - 46},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const TDiagrammLayout d = DiagrammLayout(c.w, c.h);
        EXPECT_EQ(d.k, c.k);
        EXPECT_EQ(d.FS, c.FS);
        EXPECT_EQ(d.L, c.L);
        EXPECT_EQ(d.T, c.T);
        EXPECT_EQ(d.RightMargin, 6 * c.k + 35);
        EXPECT_EQ(d.BottomMargin, 6 * c.k + 40);
        EXPECT_EQ(d.M, 8);
        EXPECT_EQ(d.PW, c.PW);
        EXPECT_EQ(d.PH, c.PH);
    }
    const TDiagrammLayout design = DiagrammLayout(427, 246);
    EXPECT_EQ(design.L + design.PW, 380);
    EXPECT_EQ(design.T + design.PH, 194);
}

// The lines of the pure crystal, sampled away from crossings and labels.
void ExpectPureLines(const QImage& img, const TDiagrammLayout& d) {
    const int k = d.k, L = d.L, T = d.T, PW = d.PW, PH = d.PH;
    EXPECT_TRUE(ColourNear(img, L, T + PH / 2, kMaroon)) << "resistivity axis";
    EXPECT_TRUE(ColourNear(img, L + PW, T + PH / 2, clBlue)) << "carrier density axis";
    EXPECT_TRUE(ColourNear(img, L + PW / 4, T + PH, clWhite)) << "temperature axis";
    // Pure resistivity: (L + PW/2, T) to (L + PW - 2k, T + 2PH/3), sampled at a tenth.
    const int rx0 = L + PW / 2, ry0 = T, rx1 = L + PW - 2 * k, ry1 = T + (2 * PH) / 3;
    EXPECT_TRUE(ColourNear(img, rx0 + (rx1 - rx0) / 10, ry0 + (ry1 - ry0) / 10, kMaroon)) << "pure resistivity";
    // Intrinsic density: (L + PW/2, T + PH) to (L + PW - 2k, T + PH/4), sampled at a fifth.
    const int nx0 = L + PW / 2, ny0 = T + PH, nx1 = L + PW - 2 * k, ny1 = T + PH / 4;
    EXPECT_TRUE(ColourNear(img, nx0 + (nx1 - nx0) / 5, ny0 + (ny1 - ny0) / 5, clBlue)) << "intrinsic density";
}

TEST(DiagrammDrawing, PureCrystalHasItsColouredLinesAndNoDopedOnes) {
    for (QSize size : {QSize(427, 246), QSize(1000, 600), QSize(350, 180)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        const QImage img = RenderDiagramm(size.width(), size.height(), false);
        const TDiagrammLayout d = DiagrammLayout(size.width(), size.height());
        ExpectPureLines(img, d);
        EXPECT_EQ(CountColor(img, kNavy), 0);
        EXPECT_EQ(CountColor(img, kYellow), 0);
        // The ground is the button face; an empty spot inside the plot shows it.
        EXPECT_EQ(PixelAt(img, d.L + d.PW / 8, d.T + d.PH / 8 + d.k + 2), clBtnFace);
    }
}

TEST(DiagrammDrawing, DopedCrystalAddsNavyDensityAndYellowResistivity) {
    for (QSize size : {QSize(427, 246), QSize(1000, 600)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        const QImage img = RenderDiagramm(size.width(), size.height(), true);
        const TDiagrammLayout d = DiagrammLayout(size.width(), size.height());
        const int k = d.k, L = d.L, T = d.T, PW = d.PW, PH = d.PH;
        ExpectPureLines(img, d);
        // Doped density: flat at 2PH/3 from L + 2k to the middle.
        EXPECT_TRUE(ColourNear(img, L + PW / 4, T + (2 * PH) / 3, kNavy));
        // Its second leg rises from the middle to (L + PW - 2k, T + PH/5); sample at three quarters.
        const int ax = L + PW / 2, ay = T + (2 * PH) / 3, bx = L + PW - 2 * k, by = T + PH / 5;
        EXPECT_TRUE(ColourNear(img, ax + 3 * (bx - ax) / 4, ay + 3 * (by - ay) / 4, kNavy));
        // Doped resistivity: from (L + 2k, T + 2PH/5) up to (L + PW/2, T + PH/3), sampled at the
        // middle: highest at 200 °C, where the density's bend is.
        const int yx0 = L + 2 * k, yy0 = T + (2 * PH) / 5, yx1 = L + PW / 2, yy1 = T + PH / 3;
        EXPECT_TRUE(ColourNear(img, (yx0 + yx1) / 2, (yy0 + yy1) / 2, kYellow));
        // ... and falls steeply to (L + PW - 2k, T + 2PH/3 + 3k).
        const int zx = L + PW - 2 * k, zy = T + (2 * PH) / 3 + 3 * k;
        EXPECT_TRUE(ColourNear(img, (yx1 + zx) / 2, (yy1 + zy) / 2, kYellow));
        // The labels n and rho(n) are black text 1.5 text heights above their curves.
        const int th = ParenHeight(d.FS);
        EXPECT_GT(CountColor(img, clBlack, QRect(L + 3 * k, T + (2 * PH) / 3 - (3 * th) / 2, th, th)), 0);
        EXPECT_GT(CountColor(img, clBlack, QRect(L + 3 * k, T + (2 * PH) / 5 - (3 * th) / 2, 2 * th, th)), 0);
    }
}

TEST(DiagrammDrawing, EveryLineIsKPixelsWide) {
    for (QSize size : {QSize(427, 246), QSize(1000, 600), QSize(300, 150)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        const QImage img = RenderDiagramm(size.width(), size.height(), true);
        const TDiagrammLayout d = DiagrammLayout(size.width(), size.height());
        const int k = d.k, L = d.L, T = d.T, PW = d.PW, PH = d.PH;
        // Across the two vertical axes, halfway up.
        const int mid = T + PH / 2;
        EXPECT_EQ(CountColor(img, kMaroon, QRect(L - 10, mid, 21, 1)), k);
        EXPECT_EQ(CountColor(img, clBlue, QRect(L + PW - 10, mid, 21, 1)), k);
        // Across the temperature axis and the flat part of the doped density.
        EXPECT_EQ(CountColor(img, clWhite, QRect(L + PW / 4, T + PH - 10, 1, 21)), k);
        EXPECT_EQ(CountColor(img, kNavy, QRect(L + PW / 4, T + (2 * PH) / 3 - 10, 1, 21)), k);
    }
}

TEST(DiagrammDrawing, LabelsSitWhereTheLayoutPutsThem) {
    const int w = 427, h = 246;
    const QImage img = RenderDiagramm(w, h, false);
    const TDiagrammLayout d = DiagrammLayout(w, h);
    const int th = ParenHeight(d.FS);
    // Labels are black ink on the button face.
    EXPECT_GT(CountColor(img, clBlack, QRect(d.M, d.M, 60, th)), 0) << "left title";
    // The right title ends M pixels before the right edge.
    const int titleEnd = RightmostInk(img, w / 2, w - 1, d.M, d.M + th - 1);
    EXPECT_LE(titleEnd, w - d.M - 1);
    EXPECT_GE(titleEnd, w - d.M - 4);
    // Left axis labels end M pixels left of the axis: "100" at the top, "0.1" at the bottom.
    for (int y : {d.T, d.T + d.PH - th}) {
        const int end = RightmostInk(img, 0, d.L - 1, y, y + th - 1);
        EXPECT_LE(end, d.L - d.M - 1);
        EXPECT_GE(end, d.L - d.M - 4);
    }
    // Right axis labels start M pixels right of the axis, four of them down the axis.
    const int step = (d.PH - th) / 3;
    for (int i = 0; i <= 3; ++i)
        EXPECT_GT(CountColor(img, clBlack, QRect(d.L + d.PW + d.M, d.T + i * step, 20, th)), 0) << i;
    // Temperature labels 5 pixels under the axis, and the axis title under them.
    EXPECT_GT(CountColor(img, clBlack, QRect(d.L, d.T + d.PH + 5, 10, th)), 0);
    EXPECT_GT(CountColor(img, clBlack, QRect(d.L + d.PW - 25, d.T + d.PH + 5, 25, th)), 0);
    EXPECT_GT(CountColor(img, clBlack, QRect(d.L, d.T + d.PH + 5 + th, 80, th)), 0);
    // Nothing but the ground and black text lies outside the plot's lines to the far left.
    EXPECT_EQ(CountColor(img, clBtnFace, QRect(0, 0, d.M, h)), d.M * h);
}

TEST(DiagrammDrawing, TinyBoxesAreDrawnByTheSameRules) {
    const TColor unpainted = RGB(1, 2, 3);
    for (QSize size : {QSize(50, 40), QSize(1, 1), QSize(120, 90)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        EXPECT_EQ(RenderDiagramm(size.width(), size.height(), true).size(), size);
        // Every pixel is painted, the corner left of the titles in the ground colour.
        QImage img(size, QImage::Format_RGB32);
        img.fill(ToQColor(unpainted));
        TCanvas c(&img);
        DrawDiagramm(c, size.width(), size.height(), true);
        EXPECT_EQ(CountColor(img, unpainted), 0);
        EXPECT_EQ(PixelAt(img, 0, 0), clBtnFace);
    }
}

class DiagrammWindow : public testing::Test {
protected:
    void SetUp() override {
        form = new TDiagrammForm;
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        QCoreApplication::processEvents();
    }
    void TearDown() override { delete form.data(); }
    QImage Picture() const { return form->PaintBox1->Canvas().Image().copy(); }

    QPointer<TDiagrammForm> form;
};

TEST_F(DiagrammWindow, OpensAtDesignSizeWithTheToggleUp) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Diagramm"));
    EXPECT_EQ(form->PaintBox1->size(), QSize(427, 246));
    EXPECT_EQ(form->Panel1->height(), TDiagrammForm::kPanelHeight);
    EXPECT_EQ(form->Panel1->geometry().bottom(), form->height() - 1);
    EXPECT_EQ(form->DotierBtn->text(), QStringLiteral("d&otiert"));
    EXPECT_FALSE(form->DotierBtn->Down());
    EXPECT_EQ(Picture(), RenderDiagramm(427, 246, false));
}

TEST_F(DiagrammWindow, TogglingDotiertTwiceRestoresThePicture) {
    const QImage pure = Picture();
    form->DotierBtn->Click();
    EXPECT_TRUE(form->DotierBtn->Down());
    const QImage doped = Picture();
    EXPECT_NE(doped, pure);
    EXPECT_EQ(doped, RenderDiagramm(427, 246, true));
    form->DotierBtn->Click();
    EXPECT_FALSE(form->DotierBtn->Down());
    EXPECT_EQ(Picture(), pure);
}

TEST_F(DiagrammWindow, FollowsTheWindowSize) {
    form->resize(1000, 600 + TDiagrammForm::kPanelHeight);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->PaintBox1->size(), QSize(1000, 600));
    form->PaintBox1->repaint();
    EXPECT_EQ(Picture(), RenderDiagramm(1000, 600, false));
    // The close button stays at the right end of the panel.
    EXPECT_EQ(form->BitBtn1->mapTo(form, QPoint(0, 0)).x() + form->BitBtn1->width(), 1000 - 1 - 1);
}

TEST_F(DiagrammWindow, CloseButtonClosesTheWindow) {
    form->BitBtn1->click();
    EXPECT_TRUE(form->Closing());
    (void)QTest::qWaitFor([&] { return form.isNull(); }, 2000);
    EXPECT_TRUE(form.isNull());
}

}  // namespace
}  // namespace trelvano
