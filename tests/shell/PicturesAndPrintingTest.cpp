// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

#include "Diagramm.h"
#include "Diode.h"
#include "HL.h"
#include "Printing.h"
#include "ShellFixture.h"
#include "TestUtils.h"
#include "Transistor.h"

namespace trelvano {
namespace {

QImage Rgb(const QImage& img) { return img.convertToFormat(QImage::Format_RGB32); }

// The picture's pixels where a paint box sits equal what that paint box holds.
void ExpectShowsPaintBox(const QImage& picture, TMdiChild* child, TPaintBox* box) {
    const QRect r(box->mapTo(child, QPoint(0, 0)), box->size());
    ASSERT_TRUE(picture.rect().contains(r)) << box->objectName().toStdString();
    EXPECT_EQ(picture.copy(r), Rgb(box->Canvas().Image()));
}

TEST(PictureCommands, EnabledExactlyWhileAChildWindowIsActive) {
    TShownMainForm fr;
    TMainForm& f = fr.f;
    const auto actions = {f.Bildkopieren1, f.Bildspeichern1, f.Drucken1, f.Druckereinrichtung1};
    f.Datei1Click();
    for (QAction* a : actions) EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    f.Diode1Click();
    QCoreApplication::processEvents();
    // Without opening the menu: the short-cut Ctrl+C must work at once.
    for (QAction* a : actions) EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    f.ActiveChild()->close();
    fr.Idle();
    for (QAction* a : actions) EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    // Without a child the commands do nothing and report nothing.
    int saves = 0, prints = 0;
    f.SavePictureDialog1 = [&] { return ++saves, QString(); };
    f.PrintDialog1 = [&](QPrinter&) { return ++prints, false; };
    f.Bildspeichern1Click();
    f.Drucken1Click();
    EXPECT_EQ(saves + prints, 0);
    EXPECT_EQ(fr.NewErrors(), 0);
}

// Each kind of window: the picture is the window above its strip of sliders and
// buttons, at the window's width, and shows what its paint boxes hold.
TEST(PictureCommands, EachWindowKindHandsOverItsPictureWithoutItsControls) {
    TShownMainForm fr;
    TMainForm& f = fr.f;
    struct Kind {
        const char* name;
        std::function<TMdiChild*()> open;
        std::function<QWidget*(TMdiChild*)> strip;  // the controls left out, below the picture
        std::function<std::vector<TPaintBox*>(TMdiChild*)> boxes;
    };
    const std::vector<Kind> kinds{
        {"crystal", [&] { return f.Halbleiter1Click(); },
         [](TMdiChild* c) { return static_cast<THalbleiterForm*>(c)->PanelBottom; },
         [](TMdiChild* c) { return std::vector<TPaintBox*>{static_cast<THalbleiterForm*>(c)->PaintBox1}; }},
        {"diode",
         [&] {
             f.Diode1Click();
             return f.ActiveChild();
         },
         [](TMdiChild* c) { return static_cast<TDiodeForm*>(c)->PanelBB; },
         [](TMdiChild* c) {
             auto* d = static_cast<TDiodeForm*>(c);
             return std::vector<TPaintBox*>{d->PBDiode, d->PBDiagramm};
         }},
        {"transistor",
         [&] {
             f.Transistor1Click();
             return f.ActiveChild();
         },
         [](TMdiChild* c) { return static_cast<TTransistorForm*>(c)->PanelBB; },
         [](TMdiChild* c) { return std::vector<TPaintBox*>{static_cast<TTransistorForm*>(c)->PB}; }},
        {"diagram",
         [&] {
             ShowChildWindow(new TDiagrammForm());
             f.MdiArea->activeSubWindow()->resize(500, 350);
             return f.ActiveChild();
         },
         [](TMdiChild* c) { return static_cast<TDiagramWindow*>(c)->Panel1; },
         [](TMdiChild* c) { return std::vector<TPaintBox*>{static_cast<TDiagramWindow*>(c)->PaintBox1}; }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        TMdiChild* child = k.open();
        fr.Idle();
        ASSERT_EQ(f.ActiveChild(), child);
        const QImage picture = child->WindowPicture();
        EXPECT_EQ(picture.format(), QImage::Format_RGB32);
        QWidget* strip = k.strip(child);
        EXPECT_EQ(picture.size(), QSize(child->width(), strip->y()));
        EXPECT_EQ(strip->y() + strip->height(), child->height()) << "the strip is the window's bottom";
        for (TPaintBox* box : k.boxes(child)) ExpectShowsPaintBox(picture, child, box);
        // "Bild kopieren" puts the same picture on the clipboard.
        QGuiApplication::clipboard()->clear();
        f.Bildkopieren1->trigger();
        EXPECT_EQ(Rgb(QGuiApplication::clipboard()->image()), picture);
        child->close();
        fr.Idle();
    }
    EXPECT_EQ(fr.NewErrors(), 0) << LastErrorMessage().toStdString();
}

TEST(PictureCommands, TakingTheTransistorPictureRunsNoAnimationTick) {
    TTransistorForm form;
    TRandom rnd{5};
    form.Random = &rnd;
    form.show();
    form.TBSpannung1->SetPosition(10);
    form.TBSpannung2->SetPosition(10);
    form.DrawMirrorBG();
    form.Timer1Timer();
    const TElObList before = form.ElObList;
    ASSERT_FALSE(before.empty());
    const QImage picture = form.WindowPicture();
    ASSERT_EQ(form.ElObList.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(form.ElObList[i].Progress, before[i].Progress);
    EXPECT_EQ(picture.copy(form.PB->geometry()), Rgb(form.PB->Canvas().Image()));
}

TEST(PictureCommands, SavesThePictureAsPng) {
    TShownMainForm fr;
    TMainForm& f = fr.f;
    QTemporaryDir dir;
    THalbleiterForm* hl = f.Halbleiter1Click();
    fr.Idle();
    hl->DrawTimer->SetEnabled(false);  // the picture must not change between the two looks
    const QImage picture = hl->WindowPicture();
    const QString name = dir.filePath("Kristall.png");
    f.SavePictureDialog1 = [&] { return name; };
    f.Bildspeichern1->trigger();
    QImage saved(name, "PNG");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(Rgb(saved), picture);
    // Cancelling writes nothing.
    f.SavePictureDialog1 = [] { return QString(); };
    f.Bildspeichern1->trigger();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Kristall.png"});
    EXPECT_EQ(fr.NewErrors(), 0);
}

TEST(PictureCommands, AFailedSaveReportsAndLeavesNothingBehind) {
    TShownMainForm fr;
    TMainForm& f = fr.f;
    QTemporaryDir dir;
    QFile plain(dir.filePath("Datei"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    f.Transistor1Click();
    fr.Idle();
    // A folder that is a file cannot take a picture, not even for root.
    const QString name = dir.filePath("Datei/Bild.png");
    f.SavePictureDialog1 = [&] { return name; };
    f.Bildspeichern1->trigger();
    EXPECT_EQ(fr.NewErrors(), 1);
    EXPECT_EQ(LastErrorMessage(), QStringLiteral("Kann Datei %1 nicht erstellen").arg(name));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Datei"});
    // An existing picture stays as it was when the new one cannot be written.
    const QString old = dir.filePath("alt.png");
    QImage(4, 4, QImage::Format_RGB32).save(old);
    const QByteArray before = [&] { QFile r(old); r.open(QIODevice::ReadOnly); return r.readAll(); }();
    EXPECT_THROW(SavePicturePng(QImage(), old), EError);
    QFile r(old);
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    EXPECT_EQ(r.readAll(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{"Datei", "alt.png"}));
}

TEST(Printing, FitsThePictureWithItsAspectRatio) {
    const QRect area(100, 200, 800, 1000);
    struct Case {
        QSize picture;
        QRect expected;
    } cases[] = {
        {{400, 100}, {100, 200, 800, 200}},   // wide: fills the width
        {{100, 400}, {375, 200, 250, 1000}},  // tall: fills the height, centred across
        {{8, 10}, {100, 200, 800, 1000}},     // same shape, enlarged to the whole area
        {{1600, 2000}, {100, 200, 800, 1000}},
        {{0, 10}, {100, 200, 0, 0}},  // nothing to print
    };
    for (const Case& c : cases) EXPECT_EQ(FitPicture(c.picture, area), c.expected) << c.picture.width();
}

// Renders the pages of a PDF at 30 dpi; an empty list when pdftoppm is missing.
QList<QImage> PdfPages(const QString& pdf) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty()) return {};
    const QString prefix = pdf + QStringLiteral("-page");
    QProcess p;
    p.start(tool, {"-r", "30", "-png", pdf, prefix});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {QImage()};
    QList<QImage> pages;
    QDir dir = QFileInfo(pdf).dir();
    for (const QString& name : dir.entryList({QFileInfo(prefix).fileName() + "*.png"}, QDir::Files, QDir::Name))
        pages << Rgb(QImage(dir.filePath(name)));
    return pages;
}

// Pixels of a page close to colour c (the PDF may store the picture compressed).
int CountNear(const QImage& page, QColor c) {
    int n = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor p = page.pixelColor(x, y);
            if (std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) + std::abs(p.blue() - c.blue()) < 40) ++n;
        }
    return n;
}

#define REQUIRE_PDFTOPPM()                                                                  \
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())               \
    GTEST_SKIP() << "pdftoppm (poppler-utils) is needed to look at the printed page"

TEST(Printing, OnePageWithThePicturesColoursScaledToTheWidth) {
    REQUIRE_PDFTOPPM();
    QTemporaryDir dir;
    // Three bands, twice as wide as high: on a portrait page it fills the width.
    QImage picture(300, 150, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 30));
    for (int y = 0; y < 150; ++y)
        for (int x = 100; x < 300; ++x) picture.setPixelColor(x, y, x < 200 ? QColor(30, 170, 40) : QColor(40, 60, 210));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("seite.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    PrintPicture(printer, picture, QStringLiteral("Halbleiter"), QDate(2026, 12, 15));
    const QList<QImage> pages = PdfPages(printer.outputFileName());
    ASSERT_EQ(pages.size(), 1);
    const QImage& page = pages.front();
    ASSERT_FALSE(page.isNull());
    const int red = CountNear(page, QColor(200, 30, 30)), green = CountNear(page, QColor(30, 170, 40)),
              blue = CountNear(page, QColor(40, 60, 210));
    // The picture spans the printable width (A4 at 30 dpi: about 248 x 351 pixels), so each
    // band covers roughly a third of its area.
    EXPECT_GT(red, page.width() * page.width() / 2 / 3 * 7 / 10);
    EXPECT_NEAR(red, green, red / 5);
    EXPECT_NEAR(green, blue, green / 5);
    // Below the picture the page stays white.
    EXPECT_EQ(PixelAt(page, page.width() / 2, page.height() * 9 / 10), (TColor(0xFFFFFF)));
}

TEST(Printing, PrintsTheActiveWindowAndKeepsThePageSetup) {
    REQUIRE_PDFTOPPM();
    TShownMainForm fr;
    TMainForm& f = fr.f;
    QTemporaryDir dir;
    THalbleiterForm* hl = f.Halbleiter1Click();
    fr.Idle();
    hl->DrawTimer->SetEnabled(false);
    QPrinter* seen = nullptr;
    f.PrinterSetupDialog1 = [&](QPrinter& p) {
        seen = &p;
        p.setPageOrientation(QPageLayout::Landscape);
        return true;
    };
    f.Druckereinrichtung1->trigger();
    f.PrintDialog1 = [&](QPrinter& p) {
        EXPECT_EQ(&p, seen) << "the print uses the printer that the page setup set up";
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(dir.filePath("kristall.pdf"));
        return true;
    };
    f.Drucken1->trigger();
    EXPECT_EQ(fr.NewErrors(), 0) << LastErrorMessage().toStdString();
    const QList<QImage> pages = PdfPages(dir.filePath("kristall.pdf"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_GT(pages.front().width(), pages.front().height()) << "landscape from the page setup";
    // The crystal's atoms and the circuit's frame colour are on the page.
    const QImage picture = hl->WindowPicture();
    const TColor frame = PixelAt(picture, 2, picture.height() / 2);
    EXPECT_GT(CountNear(pages.front(), QColor(GetRValue(frame), GetGValue(frame), GetBValue(frame))), 100);
    // A printer that cannot start reports in the error box.
    f.PrintDialog1 = [&](QPrinter& p) {
        p.setOutputFileName(dir.filePath("fehlt/kristall.pdf"));
        return true;
    };
    f.Drucken1->trigger();
    EXPECT_EQ(fr.NewErrors(), 1);
    EXPECT_EQ(LastErrorMessage(), QStringLiteral("Kann Datei %1 nicht erstellen").arg(dir.filePath("fehlt/kristall.pdf")));
}

TEST(Printing, ThePaperFollowsTheCountryNotTheLanguage) {
    const struct {
        QLocale Locale;
        QPageSize::PageSizeId Paper;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), QPageSize::Letter},
        {QLocale(QLocale::Spanish, QLocale::UnitedStates), QPageSize::Letter},
        {QLocale(QLocale::German, QLocale::Germany), QPageSize::A4},
        {QLocale(QLocale::German, QLocale::Austria), QPageSize::A4},
        {QLocale(QLocale::German, QLocale::Switzerland), QPageSize::A4},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), QPageSize::A4},
        {QLocale::c(), QPageSize::A4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Locale.name().toStdString());
        EXPECT_EQ(DefaultPaper(c.Locale), c.Paper);
    }
    // The printer the frame keeps starts with the system's paper.
    TShownMainForm fr;
    EXPECT_EQ(fr.f.Printer().pageLayout().pageSize().id(), DefaultPaper(QLocale::system()));
}

}  // namespace
}  // namespace trelvano
