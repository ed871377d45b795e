// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The help pages: every link leads to a page or an anchor that exists, every
// picture a page names is in the resources and is one the picture tool makes,
// and the window's contents, history, search and zoom work.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QFile>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTextLayout>
#include <QTextBlock>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QAccessibleActionInterface>
#include <QXmlStreamReader>
#include <map>
#include <set>

#include "HelpBrowser.h"
#include "HelpPictures.h"
#include "HelpWindow.h"
#include "Controls.h"
#include "HL.h"
#include "Measurements.h"
#include "Language.h"

namespace trelvano {
namespace {

QString Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

std::vector<QString> Matches(const QString& text, const char* pattern) {
    std::vector<QString> out;
    QRegularExpressionMatchIterator it = QRegularExpression(QString::fromLatin1(pattern)).globalMatch(text);
    while (it.hasNext()) out.push_back(it.next().captured(1));
    return out;
}

// Every language folder the help has.
QStringList Languages() { return QDir(QStringLiteral(":/help")).entryList({}, QDir::Dirs).filter(QRegularExpression("^[a-z][a-z]$")); }

// Where a language's pages find their pictures: German ones in the shared
// folder the other languages had before they had their own.
QString PictureFolder(const QString& lang) {
    return lang == QLatin1String("de") ? QStringLiteral("../bilder/") : QStringLiteral("bilder/");
}

TEST(HelpPages, EveryPageOfTheContentsExistsInEveryLanguageAndEveryLinkAndPictureResolves) {
    const QStringList languages = Languages();
    ASSERT_TRUE(languages.contains(QStringLiteral("de")));
    // Every picture comes from the tool that takes it from the real window, and
    // the tool makes no other; each language shows its own, at 1× and 2×.
    std::set<QString> made;
    for (const THelpPicture& p : HelpPictures()) made.insert(p.File);
    for (const QString& lang : languages) {
        SCOPED_TRACE(lang.toStdString());
        std::set<QString> pictures;
        for (const THelpPage& page : HelpPages()) {
            const QString name = QString::fromLatin1(page.Name);
            const QString html = Read(QStringLiteral(":/help/%1/%2.html").arg(lang, name));
            ASSERT_FALSE(html.isEmpty()) << page.Name;
            for (const QString& link : Matches(html, "href=\"([^\"]*)\"")) {
                if (link.startsWith(QLatin1String("http"))) continue;
                const QString file = link.section(QLatin1Char('#'), 0, 0), anchor = link.section(QLatin1Char('#'), 1);
                const QString target = file.isEmpty() ? html : Read(QStringLiteral(":/help/%1/%2").arg(lang, file));
                EXPECT_FALSE(target.isEmpty()) << page.Name << " links to " << link.toStdString();
                if (!anchor.isEmpty())
                    EXPECT_TRUE(target.contains(QStringLiteral("name=\"%1\"").arg(anchor)))
                        << page.Name << " links to " << link.toStdString();
            }
            for (const QString& src : Matches(html, "<img src=\"([^\"]*)\"")) {
                EXPECT_EQ(src, PictureFolder(lang) + src.section(QLatin1Char('/'), -1));
                const QImage once(QStringLiteral(":/help/%1/").arg(lang) + src);
                const QImage twice(QStringLiteral(":/help/%1/").arg(lang) + HelpPictureFile(src, 2));
                EXPECT_FALSE(once.isNull()) << src.toStdString();
                // Wider, the page would scroll sideways.
                EXPECT_LE(once.width(), THelpWindow::kPictureWidth) << src.toStdString();
                EXPECT_EQ(twice.size(), once.size() * 2) << src.toStdString();
                pictures.insert(src.section(QLatin1Char('/'), -1));
            }
        }
        EXPECT_EQ(pictures, made);
    }
}

// What a reader of one language could miss in the other: the pages, their
// headings and anchors, the experiments, the links and the pictures, in order.
struct TPageOutline {
    std::vector<QString> Headings, Anchors, Links, Pictures;
    int Experiments = 0;
    bool operator==(const TPageOutline&) const = default;
};

TPageOutline Outline(const QString& html) {
    TPageOutline o;
    // Only the level of each heading: their words are the language's own.
    for (const QString& h : Matches(html, "<(h[1-4])\\b")) o.Headings.push_back(h);
    o.Anchors = Matches(html, "name=\"([^\"]*)\"");
    o.Links = Matches(html, "href=\"([^\"]*)\"");
    for (const QString& src : Matches(html, "<img src=\"([^\"]*)\"")) o.Pictures.push_back(src.section(QLatin1Char('/'), -1));
    o.Experiments = int(Matches(html, "(class=\"v\")").size());
    return o;
}

std::string Describe(const TPageOutline& o) {
    QStringList parts;
    parts << QStringLiteral("headings ") + QStringList(o.Headings.begin(), o.Headings.end()).join(QLatin1Char(' '));
    parts << QStringLiteral("anchors ") + QStringList(o.Anchors.begin(), o.Anchors.end()).join(QLatin1Char(' '));
    parts << QStringLiteral("links ") + QStringList(o.Links.begin(), o.Links.end()).join(QLatin1Char(' '));
    parts << QStringLiteral("pictures ") + QStringList(o.Pictures.begin(), o.Pictures.end()).join(QLatin1Char(' '));
    parts << QStringLiteral("experiments %1").arg(o.Experiments);
    return parts.join(QStringLiteral("\n")).toStdString();
}

QStringList PageFiles(const QString& lang) {
    QStringList files = QDir(QStringLiteral(":/help/") + lang).entryList({QStringLiteral("*.html")}, QDir::Files);
    files.sort();
    return files;
}

TEST(HelpPages, EveryLanguageHasTheSamePagesSectionsExperimentsLinksAndPictures) {
    const QStringList german = PageFiles(QStringLiteral("de"));
    // Every page is in the contents, so that search and the contents reach it.
    QStringList contents;
    for (const THelpPage& page : HelpPages()) contents << QString::fromLatin1(page.Name) + QStringLiteral(".html");
    contents.sort();
    EXPECT_EQ(german, contents);
    for (const QString& lang : Languages()) {
        if (lang == QLatin1String("de")) continue;
        SCOPED_TRACE(lang.toStdString());
        EXPECT_EQ(PageFiles(lang), german);
        for (const QString& file : german) {
            const TPageOutline de = Outline(Read(QStringLiteral(":/help/de/") + file));
            const TPageOutline other = Outline(Read(QStringLiteral(":/help/%1/%2").arg(lang, file)));
            EXPECT_TRUE(other == de) << file.toStdString() << "\n-- de:\n" << Describe(de) << "\n-- " << lang.toStdString()
                                     << ":\n" << Describe(other);
        }
    }
}

// The alt texts of a page's pictures in their order.
std::vector<QString> AltTexts(const QString& html) {
    std::vector<QString> alts;
    for (const QString& img : Matches(html, "(<img[^>]*>)")) {
        const std::vector<QString> alt = Matches(img, "alt=\"([^\"]*)\"");
        alts.push_back(alt.size() == 1 ? alt[0] : QString());
    }
    return alts;
}

// In the page's language too: a translated page that kept the German words would
// read them to a student who does not understand them.
TEST(HelpPages, EveryPictureSaysWhatItShows) {
    for (const QString& lang : Languages())
        for (const QString& file : PageFiles(lang)) {
            SCOPED_TRACE(lang.toStdString() + "/" + file.toStdString());
            const std::vector<QString> alts = AltTexts(Read(QStringLiteral(":/help/%1/%2").arg(lang, file)));
            for (const QString& alt : alts) EXPECT_GT(alt.size(), 20) << alt.toStdString();
            if (lang == QLatin1String("de")) continue;
            const std::vector<QString> german = AltTexts(Read(QStringLiteral(":/help/de/") + file));
            for (std::size_t i = 0; i < alts.size() && i < german.size(); ++i) EXPECT_NE(alts[i], german[i]);
        }
}

// A picture is shown at its own size on every screen: drawn for 1× or 2×, and
// resampled smoothly, never pixel by pixel, to any other ratio.
TEST(HelpPictures, AtEveryRatioAPictureIsShownAtItsDeviceSizeOrSmoothlyScaled) {
    const QString path = QStringLiteral(":/help/bilder/halbleiter.png");
    const QImage once(path), twice(QStringLiteral(":/help/bilder/halbleiter@2x.png")),
        thrice(QStringLiteral(":/help/bilder/halbleiter@3x.png"));
    ASSERT_FALSE(once.isNull());
    ASSERT_EQ(twice.size(), once.size() * 2);
    ASSERT_EQ(thrice.size(), once.size() * 3);
    const struct {
        qreal Ratio;
        const QImage* Drawn;  // the drawing it is made from
    } cases[] = {{1, &once},   {1.25, &twice}, {1.5, &twice}, {1.75, &twice}, {2, &twice},
                 {2.5, &thrice}, {3, &thrice},  {4, &thrice}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Ratio);
        const QImage shown = HelpPicture(path, c.Ratio);
        const QSize device(qRound(once.width() * c.Ratio), qRound(once.height() * c.Ratio));
        ASSERT_EQ(shown.size(), device);
        EXPECT_EQ(shown.devicePixelRatio(), c.Ratio);
        EXPECT_EQ(shown.deviceIndependentSize().toSize(), once.size());
        if (c.Drawn->size() == device) {
            EXPECT_TRUE(shown.convertToFormat(QImage::Format_RGB32) == c.Drawn->convertToFormat(QImage::Format_RGB32));
        } else {
            const QImage smooth = c.Drawn->scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const QImage nearest = c.Drawn->scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            EXPECT_TRUE(shown.convertToFormat(QImage::Format_RGB32) == smooth.convertToFormat(QImage::Format_RGB32));
            EXPECT_FALSE(shown.convertToFormat(QImage::Format_RGB32) == nearest.convertToFormat(QImage::Format_RGB32));
        }
    }
    // On a page narrower than the picture: as wide as the page, in its shape, and
    // drawn from the sharpest drawing for the ratio.
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage fitted = HelpPicture(path, ratio, 500);
        EXPECT_EQ(fitted.devicePixelRatio(), ratio);
        EXPECT_LE(fitted.deviceIndependentSize().width(), 500.0);
        EXPECT_GT(fitted.deviceIndependentSize().width(), 499.0);
        EXPECT_NEAR(double(fitted.height()) / fitted.width(), double(once.height()) / once.width(), 0.005);
        const QImage& drawn = ratio > 1 ? twice : once;
        EXPECT_TRUE(fitted.convertToFormat(QImage::Format_RGB32) ==
                    drawn.scaled(fitted.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_RGB32));
    }
    // Room to spare changes nothing.
    EXPECT_TRUE(HelpPicture(path, 2, 5000) == HelpPicture(path, 2));
    EXPECT_TRUE(HelpPicture(QStringLiteral(":/help/bilder/gibt-es-nicht.png"), 2).isNull());
}

// Where each run of neighbouring columns in which two pictures differ, between
// rows top and bottom, has its middle: one for each carrier drawn or taken away.
std::vector<double> MiddlesOfChangedColumns(const QImage& a, const QImage& b, int top, int bottom) {
    std::vector<bool> changed(a.width(), false);
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < a.width(); ++x) changed[x] = changed[x] || a.pixel(x, y) != b.pixel(x, y);
    std::vector<double> middles;
    for (int x = 0; x < a.width(); ++x) {
        if (!changed[x]) continue;
        const int first = x;
        while (x + 1 < a.width() && changed[x + 1]) ++x;
        middles.push_back((first + x) / 2.0);
    }
    return middles;
}

// The band model's picture has its crystal's window on top and the band window
// under it: every electron the crystal shows stands at the same x in both,
// across the whole view, at 1× and 2×.
TEST(HelpPictures, TheBandPictureUnderItsCrystalShowsEachElectronAtTheCrystalsX) {
    THalbleiterForm f;
    f.setFixedSize(800, 414);  // kept even where the test's screen is smaller
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // A cold crystal: its only carriers are the ones put in, in the black between
    // the atoms, from the outermost columns to the middle, at whole and broken x.
    const TCrystalView& v = f.View;
    ASSERT_GE(v.ColMax - v.ColMin, 7);
    const TRealPoint electrons[] = {{v.ColMin + 0.6, -0.5}, {v.ColMin + 2.63, 0.5}, {0.45, 1.5},
                                    {1.62, -0.5},           {v.ColMax - 1.0, 0.5},  {v.ColMax + 0.45, 1.5}};
    // At 3 the two shots of the crystal differ as a whole, not electron by electron:
    // checked at 1 and 2, the scales the band pictures are compared at.
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        while (f.Elektronen->Count() > 0) f.Elektronen->Delete(0);
        const QImage empty = StackBandsUnderCrystal(f, 360, scale);
        for (const TRealPoint& e : electrons) f.Elektronen->Add(e, {0, 0});
        ASSERT_EQ(CountCarriers(f.CarriersShown()).Electrons, int(std::size(electrons)));
        const QImage full = StackBandsUnderCrystal(f, 360, scale);
        ASSERT_EQ(full.size(), empty.size());
        EXPECT_LE(full.width(), THelpWindow::kPictureWidth * scale);
        // The crystal's picture, in the window on top; the band window below it.
        const int top = f.PaintBox1->mapTo(&f, QPoint(0, 0)).y();
        const std::vector<double> crystal =
            MiddlesOfChangedColumns(empty, full, top * scale, (top + f.PaintBox1->height()) * scale);
        const std::vector<double> bands = MiddlesOfChangedColumns(empty, full, f.height() * scale, full.height());
        ASSERT_EQ(crystal.size(), std::size(electrons));
        ASSERT_EQ(bands.size(), std::size(electrons));
        for (std::size_t i = 0; i < crystal.size(); ++i)
            EXPECT_NEAR(bands[i], crystal[i], 1.0 * scale) << "electron at x " << electrons[i].X;
    }
}

// Every title of the contents fits the list beside the item's margins: none is cut.
void ExpectEveryTitleInFull(THelpWindow& w) {
    const int margin = 2 * (w.Contents->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w.Contents) + 1);
    for (int i = 0; i < w.Contents->topLevelItemCount(); ++i) {
        const QString title = w.Contents->topLevelItem(i)->text(0);
        EXPECT_GE(w.Contents->viewport()->width(), w.Contents->fontMetrics().horizontalAdvance(title) + margin)
            << title.toStdString();
    }
}

TEST(HelpWindow, ShowsThePicturesAtTheirSizeOrAsWideAsThePageAndEveryTitleOfTheContentsInFull) {
    THelpWindow w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.Open(QStringLiteral("halbleiter"));
    // The page asks its view for the picture, which hands it over drawn for the view's ratio.
    const QVariant picture = w.Browser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("../bilder/halbleiter.png")));
    ASSERT_EQ(picture.userType(), QMetaType::QImage);
    const QImage image = picture.value<QImage>();
    EXPECT_EQ(image.devicePixelRatio(), w.Browser->devicePixelRatioF());
    const QSize own = QImage(QStringLiteral(":/help/bilder/halbleiter.png")).size();
    // At its own size where the page has room for it, else as wide as the page, in its shape.
    const QSizeF shown = image.deviceIndependentSize();
    if (w.Browser->PictureRoom() >= own.width()) {
        EXPECT_EQ(shown.toSize(), own);
    } else {
        EXPECT_LE(shown.width(), w.Browser->PictureRoom());
        EXPECT_NEAR(shown.height() / shown.width(), double(own.height()) / own.width(), 0.01);
    }
    // Never wider than the page: it does not scroll sideways.
    EXPECT_EQ(w.Browser->horizontalScrollBar()->maximum(), 0);
    // The window fits the screen, and where the screen has room, the page shows the whole picture.
    const QSize screen = w.screen()->availableGeometry().size();
    EXPECT_LE(w.frameGeometry().height(), screen.height());
    EXPECT_LE(w.frameGeometry().width(), screen.width());
    if (screen.width() >= 1400) EXPECT_GE(w.Browser->viewport()->width(), own.width());
    ExpectEveryTitleInFull(w);
}

// The logical width at which the page lays out its picture named like file, and
// the shape of the picture it was handed.
struct TShownPicture {
    qreal Width = 0, Shape = 0;  // shape: height over width
};
TShownPicture ShownPicture(QTextBrowser& b, const QString& file) {
    for (QTextBlock block = b.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat() || !format.toImageFormat().name().endsWith(file)) continue;
            const QImage image =
                b.document()->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name())).value<QImage>();
            const QSizeF size = image.deviceIndependentSize();
            // The picture alone on its line.
            return {block.layout()->lineAt(0).naturalTextWidth(), size.height() / size.width()};
        }
    return {};
}

// A help window narrower than its pictures shows them shrunk to the page, in
// their shape, with no scroll bar sideways; widened, at their size again.
TEST(HelpWindow, APictureShrinksToANarrowPageInItsShapeAndGrowsBackWhenThePageWidens) {
    THelpWindow w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.Open(QStringLiteral("bandmodell"));
    const QImage own(QStringLiteral(":/help/bilder/bandmodell.png"));
    const double shape = double(own.height()) / own.width();
    for (const int width : {1700, 760, 540, 1700}) {
        SCOPED_TRACE(width);
        // Wider than the test's screen: only a fixed size is kept.
        w.setFixedSize(width, 600);
        QTest::qWait(300);  // the pictures are fitted once the window rests
        const int room = w.Browser->PictureRoom();
        if (width > 1000) ASSERT_GE(room, own.width());
        const TShownPicture shown = ShownPicture(*w.Browser, QStringLiteral("bandmodell.png"));
        EXPECT_EQ(shown.Width, std::min(room, own.width()));
        EXPECT_NEAR(shown.Shape, shape, 0.005);
        EXPECT_EQ(w.Browser->horizontalScrollBar()->maximum(), 0);
    }
}

// The help opened in English and the program switched to German: the longer
// German titles widen the list.
TEST(HelpWindow, EveryTitleOfTheContentsStaysInFullAfterASwitchOfLanguage) {
    SetLanguage(TLanguage::English);
    THelpWindow w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ExpectEveryTitleInFull(w);
    SetLanguage(TLanguage::German);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QTest::qWait(50);
    ExpectEveryTitleInFull(w);
}

// German source -> translation, from a language's catalogue, without the Alt
// letters' marks.
std::map<QString, QString> Catalogue(const QString& lang) {
    std::map<QString, QString> out;
    QFile f(QStringLiteral(TRELVANO_TRANSLATIONS "/trelvano_%1.ts").arg(lang));
    if (!f.open(QIODevice::ReadOnly)) return out;
    QXmlStreamReader xml(&f);
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("source")) source = xml.readElementText().remove(QLatin1Char('&'));
        else if (xml.name() == QLatin1String("translation"))
            out.emplace(source, xml.readElementText().remove(QLatin1Char('&')));
    }
    return out;
}

// A page in another language quotes menu items, buttons and sliders as that
// language shows them, not with their German captions: "Voltage", not
// "Spannung". Texts both languages share ("Start!", "Zoom") may stand.
TEST(HelpPages, TranslatedPagesQuoteTheControlsInTheirOwnLanguage) {
    for (const QString& lang : Languages()) {
        if (lang == QLatin1String("de")) continue;
        SCOPED_TRACE(lang.toStdString());
        const std::map<QString, QString> catalogue = Catalogue(lang);
        ASSERT_FALSE(catalogue.empty());
        std::set<QString> translations;
        for (const auto& [source, translation] : catalogue) translations.insert(translation);
        int quoted = 0;
        for (const THelpPage& page : HelpPages()) {
            QTextDocument doc;
            doc.setHtml(Read(QStringLiteral(":/help/%1/%2.html").arg(lang, QString::fromLatin1(page.Name))));
            for (const QString& quote : Matches(doc.toPlainText(), "\"([^\"]+)\"")) {
                for (QString part : quote.split(QStringLiteral(" ▸ "))) {
                    ++quoted;
                    for (const QString& form : {part, part + QLatin1Char(':')}) {
                        const auto it = catalogue.find(form);
                        EXPECT_TRUE(it == catalogue.end() || translations.count(form))
                            << page.Name << ": \"" << part.toStdString() << "\" is German; the program shows \""
                            << (it == catalogue.end() ? std::string() : it->second.toStdString()) << "\"";
                    }
                }
            }
        }
        EXPECT_GT(quoted, 0);
    }
}

TEST(HelpPages, TheDiagramPicturesAreWhatTheToolTakesFromTheWindowsNow) {
    // The two diagrams hold no motion or chance, so their pictures must match
    // exactly, in the language of their pages.
    for (const auto& [lang, language] : {std::pair{"de", TLanguage::German}, std::pair{"en", TLanguage::English}}) {
        SetLanguage(language);
        std::set<QString> compared;
        for (const THelpPicture& p : HelpPictures()) {
            if (p.File != QLatin1String("diagramm.png") && p.File != QLatin1String("kennlinie.png")) continue;
            SCOPED_TRACE(lang + (" " + p.File.toStdString()));
            for (const int scale : kHelpPictureScales) {
                const QString path = QStringLiteral(":/help/%1/").arg(QLatin1String(lang)) + PictureFolder(QLatin1String(lang)) +
                                     HelpPictureFile(p.File, scale);
                QImage file(path);
                ASSERT_FALSE(file.isNull()) << path.toStdString();
                file = file.convertToFormat(QImage::Format_RGB32);
                file.setDevicePixelRatio(scale);
                const QImage rendered = p.Render(scale);
                ASSERT_FALSE(rendered.isNull());
                EXPECT_EQ(rendered, file) << scale;
            }
            compared.insert(p.File);
        }
        // Both pictures were found and compared, not skipped by a changed name.
        EXPECT_EQ(compared, (std::set<QString>{QStringLiteral("diagramm.png"), QStringLiteral("kennlinie.png")})) << lang;
    }
    SetLanguage(TLanguage::German);
}

TEST(HelpWindow, ContentsHistorySearchAndZoom) {
    THelpWindow w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Trelvano-Hilfe"));
    EXPECT_EQ(w.CurrentPage(), QStringLiteral("index"));
    EXPECT_EQ(w.Contents->topLevelItemCount(), int(HelpPages().size()));
    EXPECT_FALSE(w.BackButton->isEnabled());

    w.Open(QStringLiteral("diode"));
    EXPECT_EQ(w.CurrentPage(), QStringLiteral("diode"));
    EXPECT_EQ(w.Contents->currentItem()->data(0, Qt::UserRole).toString(), QStringLiteral("diode"));
    EXPECT_TRUE(w.BackButton->isEnabled());
    w.BackButton->click();
    EXPECT_EQ(w.CurrentPage(), QStringLiteral("index"));
    w.ForwardButton->click();
    EXPECT_EQ(w.CurrentPage(), QStringLiteral("diode"));
    // A page the help does not have opens the start page.
    w.Open(QStringLiteral("gibt-es-nicht"));
    EXPECT_EQ(w.CurrentPage(), QStringLiteral("index"));

    // The search finds on this page first, then goes on to the next page that has the word.
    w.Open(QStringLiteral("diode"));
    EXPECT_TRUE(w.Find(QStringLiteral("Sperrschicht")));
    EXPECT_EQ(w.CurrentPage(), QStringLiteral("diode"));
    EXPECT_TRUE(w.Find(QStringLiteral("Stromverstärkung")));
    EXPECT_EQ(w.CurrentPage(), QStringLiteral("transistor"));
    EXPECT_EQ(w.Browser->textCursor().selectedText(), QStringLiteral("Stromverstärkung"));
    EXPECT_FALSE(w.Find(QStringLiteral("Quantenchromodynamik")));
    EXPECT_FALSE(w.Find(QString()));

    const qreal size = w.Browser->font().pointSizeF();
    QTest::keySequence(&w, w.ZoomInButton->shortcut());
    QTest::qWait(300);  // a button's short-cut clicks it a moment later
    w.ZoomInButton->click();
    EXPECT_EQ(w.ZoomSteps(), 2);
    EXPECT_GT(w.Browser->font().pointSizeF(), size);
    for (int i = 0; i < 30; ++i) w.Zoom(-1);
    EXPECT_EQ(w.ZoomSteps(), -4);  // never unreadably small
}

TEST(HelpWindow, FollowsASwitchOfLanguageOnThePageItShows) {
    THelpWindow w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.Open(QStringLiteral("diode"));
    w.Open(QStringLiteral("transistor"));
    ASSERT_TRUE(w.BackButton->isEnabled());
    // Qt posts the change to every window.
    SetLanguage(TLanguage::English);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Trelvano help"));
    EXPECT_EQ(w.CurrentPage(), QStringLiteral("transistor"));
    EXPECT_TRUE(w.Browser->source().path().startsWith(QLatin1String("/help/en/"))) << w.Browser->source().toString().toStdString();
    EXPECT_EQ(w.Contents->topLevelItem(0)->text(0), QStringLiteral("Welcome"));
    EXPECT_EQ(w.Contents->currentItem()->data(0, Qt::UserRole).toString(), QStringLiteral("transistor"));
    EXPECT_TRUE(w.BackButton->toolTip().startsWith(QLatin1String("Back"))) << w.BackButton->toolTip().toStdString();
    EXPECT_EQ(w.SearchEdit->placeholderText(), QStringLiteral("Search the text (Enter: next match)"));
    // Back would lead to a page in the old language.
    EXPECT_FALSE(w.BackButton->isEnabled());
    SetLanguage(TLanguage::German);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Trelvano-Hilfe"));
    EXPECT_TRUE(w.Browser->source().path().startsWith(QLatin1String("/help/de/")));
    EXPECT_EQ(w.Contents->topLevelItem(0)->text(0), QStringLiteral("Willkommen"));
    EXPECT_TRUE(w.BackButton->toolTip().startsWith(QStringLiteral("Zurück")));
}

TEST(HelpWindow, IsAWindowToAScreenReaderAndClosesByCtrlF4CtrlWAndEscape) {
    for (const QKeyCombination key : {QKeyCombination(Qt::CTRL, Qt::Key_F4), QKeyCombination(Qt::CTRL, Qt::Key_W),
                                      QKeyCombination(Qt::Key_Escape)}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        QPointer<THelpWindow> w = THelpWindow::ShowPage(QStringLiteral("index"));
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        // Opened, the page has the keys.
        EXPECT_EQ(QApplication::focusWidget(), w->Browser);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w.data());
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::Window);
        // From the page and from the search field alike.
        w->Browser->setFocus();
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!w || !w->isVisible());
        if (w) delete w.data();
    }
}

// The page's children a screen reader finds, by role, in reading order.
std::vector<QAccessibleInterface*> ChildrenOfRole(QAccessibleInterface* page, QAccessible::Role role) {
    std::vector<QAccessibleInterface*> out;
    for (int i = 0; i < page->childCount(); ++i)
        if (QAccessibleInterface* c = page->child(i); c && c->role() == role) out.push_back(c);
    return out;
}

// Every link of every page, in both languages, is a child of the page with the
// link's words as its name and its address as its target, and every picture one
// named by its alt text, as the page's HTML has them.
TEST(HelpWindow, AScreenReaderFindsEveryLinkAndPictureOfThePageAsItsChildren) {
    THelpWindow w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(w.Browser);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->textInterface(), nullptr);
    for (const TLanguage language : {TLanguage::German, TLanguage::English}) {
        SetLanguage(language);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        for (const THelpPage& p : HelpPages()) {
            const QString name = QString::fromLatin1(p.Name);
            SCOPED_TRACE(HelpUrl(name).toString().toStdString());
            w.Open(name);
            const QString html = Read(HelpUrl(name).toString().mid(3));
            std::vector<std::pair<QString, QString>> links;  // address, words
            const QRegularExpression a(QStringLiteral("<a\\s+href=\"([^\"]*)\"[^>]*>(.*?)</a>"),
                                       QRegularExpression::DotMatchesEverythingOption);
            for (auto it = a.globalMatch(html); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                links.emplace_back(m.captured(1), QTextDocumentFragment::fromHtml(m.captured(2)).toPlainText().simplified());
            }
            const std::vector<QAccessibleInterface*> found = ChildrenOfRole(page, QAccessible::Link);
            ASSERT_EQ(found.size(), links.size());
            for (std::size_t i = 0; i < links.size(); ++i) {
                EXPECT_EQ(found[i]->text(QAccessible::Name), links[i].second);
                ASSERT_NE(found[i]->hyperlinkInterface(), nullptr);
                EXPECT_EQ(found[i]->hyperlinkInterface()->anchorTarget(), links[i].first);
                EXPECT_TRUE(found[i]->state().focusable);
                EXPECT_EQ(found[i]->parent(), page);
                EXPECT_EQ(page->child(page->indexOfChild(found[i])), found[i]);
            }
            std::vector<QString> alts;
            for (const QString& img : Matches(html, "(<img[^>]*>)")) alts.push_back(Matches(img, "alt=\"([^\"]*)\"").at(0));
            std::vector<QString> named;
            for (QAccessibleInterface* picture : ChildrenOfRole(page, QAccessible::Graphic))
                named.push_back(picture->text(QAccessible::Name));
            EXPECT_EQ(named, alts);
        }
    }
    SetLanguage(TLanguage::German);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

// Tab goes from link to link and tells a screen reader which one it is on;
// Enter and a screen reader's press both follow the link.
TEST(HelpWindow, TabSelectsTheLinksOneByOneAndAPressFollowsOne) {
    THelpWindow w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.Open(QStringLiteral("index"));
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(w.Browser);
    const std::vector<QAccessibleInterface*> links = ChildrenOfRole(page, QAccessible::Link);
    ASSERT_GE(links.size(), 3u);
    EXPECT_EQ(links[0]->text(QAccessible::Name), QStringLiteral("Halbleiter"));
    // Focus moves the keys announce, caught as a screen reader would get them.
    std::vector<QAccessibleInterface*> focused;
    SetReaderListener([&focused](QAccessibleEvent& e) {
        if (e.type() == QAccessible::Focus) focused.push_back(e.accessibleInterface());
    });
    w.Browser->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(w.Browser, Qt::Key_Tab);
        EXPECT_EQ(w.Browser->textCursor().selectedText(), links[std::size_t(i)]->text(QAccessible::Name));
        EXPECT_TRUE(links[std::size_t(i)]->state().focused);
        EXPECT_EQ(page->focusChild(), links[std::size_t(i)]);
        EXPECT_TRUE(!focused.empty() && focused.back() == links[std::size_t(i)]);
    }
    SetReaderListener(nullptr);
    EXPECT_FALSE(links[0]->state().focused);
    QTest::keyClick(w.Browser, Qt::Key_Return);
    EXPECT_EQ(w.CurrentPage(), QStringLiteral("messwerte"));
    // Pressed by a screen reader, a link is followed.
    w.Open(QStringLiteral("index"));
    QAccessibleInterface* diode = nullptr;
    for (QAccessibleInterface* link : ChildrenOfRole(page, QAccessible::Link))
        if (link->hyperlinkInterface()->anchorTarget() == QLatin1String("diode.html")) diode = link;
    ASSERT_NE(diode, nullptr);
    ASSERT_NE(diode->actionInterface(), nullptr);
    EXPECT_TRUE(diode->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    diode->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(w.CurrentPage(), QStringLiteral("diode"));
    EXPECT_TRUE(w.BackButton->isEnabled());
}

// Read line by line, the page gives its text as it is shown, line after line,
// each picking up where the last one ended, to the end of the page.
TEST(HelpWindow, AScreenReaderReadsThePageLineByLineAsItIsShown) {
    THelpWindow w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.resize(700, 600);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.Open(QStringLiteral("modell"));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(w.Browser)->textInterface();
    ASSERT_NE(text, nullptr);
    const int count = text->characterCount();
    // The whole text is the page's plain text, the same character for character.
    EXPECT_TRUE(text->text(0, count).replace(QChar::Nbsp, u' ') == w.Browser->toPlainText());
    int start = -1, end = -1, lines = 0, longest = 0;
    QString line = text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(start, 0);
    while (start >= 0 && lines < 10000) {
        ++lines;
        longest = std::max(longest, end - start);
        EXPECT_EQ(line, text->text(start, end));
        const int previous = end;
        line = text->textAfterOffset(start, QAccessible::LineBoundary, &start, &end);
        // The next line starts where this one ended, or after its paragraph's end.
        if (start >= 0) EXPECT_TRUE(start == previous || start == previous + 1) << previous << " " << start;
        if (start < 0) EXPECT_EQ(previous, count);
    }
    // Wrapped at the window's width: more lines than paragraphs, none a whole paragraph long.
    EXPECT_GT(lines, w.Browser->document()->blockCount());
    EXPECT_LT(longest, 200);
    // Back from the end the same way.
    EXPECT_EQ(text->textBeforeOffset(0, QAccessible::LineBoundary, &start, &end), QString());
    EXPECT_EQ(start, -1);
}

}  // namespace
}  // namespace trelvano
