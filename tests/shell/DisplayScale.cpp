// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures at the screen's device pixels. This program runs once per display
// scale (QT_SCALE_FACTOR set by the test registration): 1, 1.25, 1.5, 2 and 3.
#include <gtest/gtest.h>

#include <string_view>

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Controls.h"
#include "HL.h"
#include "Language.h"
#include "MainForm.h"
#include "Pictures.h"
#include "Printing.h"
#include "WindowKinds.h"

namespace trelvano {
namespace {

double Ratio() { return qApp->devicePixelRatio(); }

void Wait(int ms) {
    QTest::qWait(ms);
    SettleEvents();
}

// The picture of the window's client area at the given draw scale, as a user's copy gives it.
QImage PictureAt(TMdiChild* w, double scale) {
    SetDrawScale(scale);
    Wait(250);
    return w->WindowPicture();
}

// The window drawn with logical pixels, one device pixel each.
QImage LogicalPicture(TMdiChild* w, QSize size) {
    SetDrawScale(1);
    Wait(250);
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    w->render(&img, QPoint(), QRegion(QRect(QPoint(), size)));
    return img;
}

bool Near(QRgb a, QRgb b, int tol) {
    return std::abs(qRed(a) - qRed(b)) <= tol && std::abs(qGreen(a) - qGreen(b)) <= tol &&
           std::abs(qBlue(a) - qBlue(b)) <= tol;
}

// Share of the pixels of a and b (same size) inside area that agree within tol.
double Agreement(const QImage& a, const QImage& b, const QRect& area, int tol) {
    long long same = 0, all = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x, ++all)
            same += Near(a.pixel(x, y), b.pixel(x, y), tol) ? 1 : 0;
    return all ? double(same) / double(all) : 1.0;
}

// How often horizontally neighbouring pixels differ inside aligned k x k blocks
// and across them, the pairs inside counted per pair across.
std::pair<double, long long> BlockChanges(const QImage& img, const QRect& area, int k) {
    long long inside = 0, across = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left() - area.left() % k; x + 1 <= area.right(); ++x) {
            const bool differs = img.pixel(x, y) != img.pixel(x + 1, y);
            ((x + 1) % k != 0 ? inside : across) += differs ? 1 : 0;
        }
    return {double(inside) / (k - 1), across};
    return {inside, across};
}

// Share of the detail pixels of inner (where the enlarged picture is not flat)
// on which device agrees with enlarged within tol. A window drawn at 1x and
// enlarged to the screen's ratio agrees nearly everywhere, at any ratio; one
// drawn at device pixels has edges and lines the enlarged picture blurs.
double AgreementOnDetail(const QImage& device, const QImage& enlarged, const QRect& inner, int tol) {
    long long same = 0, all = 0;
    for (int y = inner.top(); y < inner.bottom(); ++y)
        for (int x = inner.left(); x < inner.right(); ++x) {
            const QRgb e = enlarged.pixel(x, y);
            if (Near(e, enlarged.pixel(x + 1, y), 24) && Near(e, enlarged.pixel(x, y + 1), 24)) continue;
            ++all;
            same += Near(device.pixel(x, y), e, tol) ? 1 : 0;
        }
    return all ? double(same) / double(all) : 0.0;
}

// Every kind of window at the screen's ratio: drawn at device pixels, not enlarged,
// every device pixel painted, and reduced to logical size the ratio-1 picture.
TEST(DisplayScale, EveryWindowKindIsDrawnAtDevicePixels) {
    const double r = Ratio();
    if (r == 1.0) GTEST_SKIP() << "runs at display scales above 1";
    const double k = DrawScaleFor(r);
    ForEachWindowKind([&](TTestFrame&, const TWindowKind& kind, TMdiChild* w, TMdiChild*) {
        // A band window opens beside its workbench, narrow and mostly flat bands:
        // maximized, as it used to open, its picture has the detail the checks read.
        if (std::string_view(kind.Name).ends_with("band model")) {
            w->parentWidget()->showMaximized();
            Wait(100);
        }
        const QImage device = PictureAt(w, k).convertToFormat(QImage::Format_RGB32);
        const QSize logical = device.deviceIndependentSize().toSize();
        // The copy is the window's client picture at the screen's device pixels.
        EXPECT_NEAR(device.width(), logical.width() * r, 1.0);
        EXPECT_NEAR(device.height(), logical.height() * r, 1.0);
        const QImage reference = LogicalPicture(w, logical);
        SetDrawScale(k);
        Wait(100);

        QImage reduced = device.scaled(logical, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        reduced.setDevicePixelRatio(1);
        for (QWidget* child : w->findChildren<QWidget*>()) {
            // The paint box has no meta-object of its own: told apart by its C++ type.
            auto* box = dynamic_cast<TPaintBox*>(child);
            if (!box || !box->isVisible() || box->width() < 8 || box->height() < 8) continue;
            const QRect area = QRect(box->mapTo(w, QPoint(0, 0)), box->size()).intersected(reference.rect());
            if (area.isEmpty()) continue;
            SCOPED_TRACE(testing::Message() << "paint box at " << area.x() << "," << area.y() << " "
                                            << area.width() << "x" << area.height());
            // Measured at 1.25, 1.5 and 2: 0.91 to 1.0 of the pixels agree; the rest are glyph edges, shaded
            // rims and carriers that moved between the two pictures.
            const double agree = Agreement(reduced, reference, area.adjusted(1, 1, -1, -1), 64);
            EXPECT_GT(agree, 0.85);
            if (qEnvironmentVariableIsSet("TRELVANO_SCALE_FIGURES")) std::printf("agreement %.4f\n", agree);

            const QRect dev(QPointF(area.topLeft() * r).toPoint(), QSizeF(area.size() * r).toSize());
            const QRect inner = dev.adjusted(2, 2, -2, -2).intersected(device.rect());
            // Painted: no device pixel keeps the box's unpainted ground where the
            // logical picture has no such ground (a seam would).
            const QRgb ground = box->parentWidget()->palette().color(QPalette::Window).rgb();
            long long groundDevice = 0, groundLogical = 0;
            for (int y = inner.top(); y <= inner.bottom(); ++y)
                for (int x = inner.left(); x <= inner.right(); ++x)
                    groundDevice += (device.pixel(x, y) & 0xFFFFFF) == (ground & 0xFFFFFF);
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    groundLogical += (reference.pixel(x, y) & 0xFFFFFF) == (ground & 0xFFFFFF);
            EXPECT_LE(double(groundDevice), (groundLogical + 4.0 * (area.width() + area.height())) * r * r);

            // Not enlarged, at any ratio: against the 1x picture resampled to device pixels.
            // At a whole ratio, pixel sprites drawn at the box's scale are their 1x
            // pixels repeated and look like the 1x picture enlarged; only the other
            // boxes can tell. At a fractional ratio every box is drawn at the ratio
            // and none may look enlarged.
            const QImage canvas = box->Canvas().Image().convertToFormat(QImage::Format_RGB32);
            const double kc = TCanvas::ScaleOf(box->Canvas().Image());
            const bool whole = r == std::floor(r);
            // Only a box that asks for whole device pixels per logical one keeps them.
            if (!whole && box->Scale() == DrawScale()) {
                EXPECT_EQ(kc, r) << "a box drawn at another scale";
            }
            const QImage repeated = reference.copy(area).scaled((QSizeF(area.size()) * kc).toSize(),
                                                                 Qt::IgnoreAspectRatio, Qt::FastTransformation);
            const QRect canvasArea = QRect(QPoint(), repeated.size()).intersected(canvas.rect()).adjusted(2, 2, -2, -2);
            const bool sprites = whole && kc > 1 && canvasArea.isValid() &&
                                 AgreementOnDetail(canvas, repeated, canvasArea, 8) > 0.98;
            const QImage enlarged = reference.scaled(device.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                        .convertToFormat(QImage::Format_RGB32);
            const double likeEnlarged = AgreementOnDetail(device, enlarged, inner, 12);
            if (qEnvironmentVariableIsSet("TRELVANO_SCALE_FIGURES"))
                std::printf("like enlarged %.4f%s\n", likeEnlarged, sprites ? " (pixel sprites)" : "");
            if (!sprites) EXPECT_LT(likeEnlarged, 0.8) << "the picture is the 1x one enlarged";

            if (r == 2.0 || r == 3.0) {
                // An enlarged 1x picture never changes inside a block.
                const auto [inside, across] = BlockChanges(device, inner, int(r));
                // Flat areas whose edges lie on logical pixels say nothing either way, and
                // a box that is mostly flat (the band diagram's bands) says too little.
                const double pixels = double(inner.width()) * inner.height();
                if (across >= 2000 && across >= pixels / 200)
                    EXPECT_GT(inside, 0.3 * double(across)) << inside << " inside, " << across << " across";
            }
        }
    });
}

TEST(DisplayScale, AClickOnAnElectronsLogicalPositionPicksItUp) {
    TTestFrame fr;
    auto* hl = dynamic_cast<THalbleiterForm*>(window_kinds::OpenNew<TMdiChild>(fr.f, fr.f.NeuHalbleiter));
    ASSERT_NE(hl, nullptr);
    hl->ElektronButton->SetDown(false);
    hl->ElektronButtonClick();
    hl->Elektronen->Add(MakeRealPoint(1, 0), ZeroPoint);
    Wait(100);
    const int cs = hl->View.CellSize;
    const QPoint at(int(std::lround(hl->View.OriginX + 1.5 * cs)), int(std::lround(hl->View.OriginY + 0.5 * cs)));
    QTest::mousePress(hl->PaintBox1, Qt::LeftButton, {}, at);
    EXPECT_EQ(hl->DragIndex, 0) << "ratio " << Ratio();
    QTest::mouseRelease(hl->PaintBox1, Qt::LeftButton, {}, at);
}

// The top wire runs on unbroken where the current box lies over it: every device
// column there shows the same rows as the wire beside the box.
TEST(DisplayScale, TheTopWireHasNoStepUnderTheCurrentBox) {
    TTestFrame fr;
    auto* hl = dynamic_cast<THalbleiterForm*>(window_kinds::OpenNew<TMdiChild>(fr.f, fr.f.NeuHalbleiter));
    ASSERT_NE(hl, nullptr);
    for (const bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "switch closed" : "switch open");
        hl->Frame.SchalterButton->SetDown(closed);
        hl->TBSpannung->SetPosition(0);  // no current: no triangle
        Wait(150);
        const double r = Ratio();
        const QImage panel = hl->Frame.Panel1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect box = hl->Frame.PBStrom->geometry();
        // Rows from above the wire to below it, in device pixels.
        const int top = int(std::floor(28 * r)), bottom = int(std::ceil(45 * r));
        auto column = [&](int x) {
            std::vector<QRgb> c;
            for (int y = top; y <= bottom; ++y) c.push_back(panel.pixel(x, y));
            return c;
        };
        const auto beside = column(int(std::lround((box.left() - 6) * r)));
        for (int x = int(std::floor(box.left() * r)) - 2; x <= int(std::ceil((box.right() + 1) * r)) + 2; ++x)
            EXPECT_EQ(column(x), beside) << "device column " << x << " at ratio " << r;
    }
}

// The pause and single-step glyphs are drawn at the screen's device pixels: sharp
// black bars on the button face, none of the greys that enlarging a 16-pixel
// picture smoothly would leave, and as much black as the bars cover at the ratio.
TEST(DisplayScale, TimeGlyphsAreDrawnAtTheRatio) {
    TTestFrame fr;
    auto* hl = dynamic_cast<THalbleiterForm*>(window_kinds::OpenNew<TMdiChild>(fr.f, fr.f.NeuHalbleiter));
    ASSERT_NE(hl, nullptr);
    Wait(100);
    const double r = Ratio();
    const QImage pause = hl->TimeControls->PauseButton->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The glyph's 16 x 16 square in the middle of the 25 x 25 button, in device pixels.
    const QRect glyph(QPointF(4.5 * r, 4.5 * r).toPoint(), QSizeF(16 * r, 16 * r).toSize());
    long long black = 0, other = 0;
    for (int y = glyph.top(); y <= glyph.bottom(); ++y)
        for (int x = glyph.left(); x <= glyph.right(); ++x) {
            const QRgb p = pause.pixel(x, y) & 0xFFFFFF;
            if (p == 0)
                ++black;
            else if (p != 0xC0C0C0)
                ++other;
        }
    EXPECT_EQ(other, 0) << "ratio " << r;
    // Two bars of 3 x 11 logical pixels.
    EXPECT_NEAR(double(black), 66 * r * r, 66 * r * r * 0.15) << "ratio " << r;
}

TEST(DisplayScale, TextOfACellHeightFillsScaleTimesThatManyDeviceRows) {
    for (const int k : {1, 2, 3}) {
        for (const int h : {12, 17, 30}) {
            SCOPED_TRACE(testing::Message() << "scale " << k << " height " << h);
            TBitmap b(200, 60, k);
            TCanvas& c = b.Canvas();
            c.BrushColor = clWhite;
            c.FillRect(0, 0, 200, 60);
            c.BrushColor = clRed;
            c.FontColor = clRed;
            c.FontHeight = h;
            c.TextOut(3, 2, QStringLiteral("Hg"));
            int rows = 0;
            for (int y = 0; y < b.Image().height(); ++y) rows += b.Image().pixel(3 * k, y) == qRgb(255, 0, 0);
            EXPECT_EQ(rows, k * h);
        }
    }
}

// Copy and save give the screen's device pixels; printing draws the picture again at
// about 300 dots per inch.
TEST(DisplayScale, CopySaveAndPrintSizes) {
    TTestFrame fr;
    TMdiChild* w = window_kinds::OpenNew<TMdiChild>(fr.f, fr.f.NeuDiode);
    ASSERT_NE(w, nullptr);
    Wait(200);
    const double r = Ratio();
    const QImage picture = w->WindowPicture();
    const QSizeF logical = picture.deviceIndependentSize();
    EXPECT_NEAR(picture.width(), logical.width() * r, 1.0);
    fr.f.Bildkopieren1->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), picture.size());

    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("bild.png"));
    fr.f.SavePictureDialog1 = [&] { return png; };
    fr.f.Bildspeichern1->trigger();
    EXPECT_EQ(QImage(png).size(), picture.size());

    const QImage print = PrintPictureOf(w, QSizeF(180.0, 400.0));
    // 180 mm at 300 dpi wants about 2126 pixels; the scale stops at 4.
    const int want = std::min(4, int(std::ceil(2126.0 / std::round(logical.width()))));
    EXPECT_EQ(print.devicePixelRatio(), want);
    EXPECT_EQ(print.width(), int(std::round(logical.width())) * want);
    EXPECT_EQ(DrawScale(), DrawScaleFor(r)) << "the screen's scale is back after printing";
}

// The frame pieces and glyphs from files: above scale 1 their twice-size forms
// (at a fractional ratio resized to it once)
// are shown, drawn anew, and at 3 their three-times forms; at scale 1 the pictures
// themselves, pixel for pixel.
TEST(DisplayScale, PicturesFromFilesShowTheirTwiceSizeFormsFromScaleTwo) {
    const double r = Ratio();
    const bool sharpShown = r > 1;
    QWidget host;
    host.resize(300, 100);
    TImage withSharp(&host), plainOnly(&host);
    withSharp.SetPicture(Picture("source"), [](int scale) { return PictureForScale("source", scale); });
    plainOnly.SetPicture(Picture("source"));
    TSpeedButton buttonWithSharp(&host), buttonPlainOnly(&host);
    buttonWithSharp.SetGlyph(Picture("switch"), 4, SharpPicture("switch"));
    buttonPlainOnly.SetGlyph(Picture("switch"), 4);
    int x = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{&withSharp, &plainOnly, &buttonWithSharp, &buttonPlainOnly}) {
        w->setGeometry(x, 0, w == &withSharp || w == &plainOnly ? 31 : 45, w == &withSharp || w == &plainOnly ? 33 : 40);
        x += 50;
    }
    host.show();
    Wait(100);
    auto shot = [](QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const QImage image = shot(withSharp), button = shot(buttonWithSharp);
    if (r == 1.0) {
        EXPECT_EQ(image, Picture("source"));
    } else if (r == 2.0 || r == 3.0) {
        // The form drawn for the ratio, pixel for pixel.
        EXPECT_EQ(image, PictureForScale("source", int(r)));
    }
    EXPECT_EQ(image != shot(plainOnly), sharpShown);
    EXPECT_EQ(button != shot(buttonPlainOnly), sharpShown);
}

// The main window's title page: the current language's picture, from draw scale 2
// in its twice-size form and at 3 in its three-times form, also after a language switch.
TEST(DisplayScale, TitlePageShowsTheCurrentLanguagesTwiceSizeFormFromScaleTwo) {
    const double r = Ratio();
    const bool sharpShown = DrawScaleFor(r) >= 2;
    SetLanguage(TLanguage::German);
    TMainForm f;
    f.resize(1000, 800);
    f.show();
    Wait(100);
    auto shown = [&] {
        Wait(50);
        return f.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    for (TLanguage language : {TLanguage::English, TLanguage::German}) {
        SetLanguage(language);
        const QString name = language == TLanguage::English ? QStringLiteral("title_en") : QStringLiteral("title");
        SCOPED_TRACE(name.toStdString());
        const QImage image = shown();
        if (r == 1.0) EXPECT_EQ(image, Picture(name));
        if (r == 2.0 || r == 3.0) EXPECT_EQ(image, PictureForScale(name, int(r)));
        if (sharpShown) {
            // Drawn anew, not the plain picture enlarged: pixels differ inside 2 x 2 blocks.
            long long inside = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x + 1 < image.width(); x += 2) inside += image.pixel(x, y) != image.pixel(x + 1, y);
            EXPECT_GT(inside, image.width() * image.height() / 50);
        }
    }
}

}  // namespace
}  // namespace trelvano
