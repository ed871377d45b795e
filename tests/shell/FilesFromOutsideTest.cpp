// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>

#include "CrystalFile.h"
#include "Examples.h"
#include "HL.h"
#include "OpenFiles.h"
#include "ShellFixture.h"

namespace trelvano {
namespace {

// Gathers the crystal windows in creation order, so that windows[0] and windows[1] can be matched
// with the order in which files were opened. Sub-windows of another kind fail the cast and are
// left out. The pointers are borrowed from the MDI area and must not be used after their window is
// closed.
QList<THalbleiterForm*> CrystalWindows(TMainForm& f) {
    QList<THalbleiterForm*> list;
    for (QMdiSubWindow* w : f.MdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto* hl = dynamic_cast<THalbleiterForm*>(w->widget())) list << hl;
    return list;
}

// A small crystal file with one donor at (column, 0).
QString DonorFile(const QTemporaryDir& dir, const QString& name, int column) {
    TCrystalFileData data;
    // One row, 0, and the columns -3 to 3, which makes the 7 cells assigned below.
    data.Range = {0, 0, -3, 3};
    data.Dotierung.assign(7, 0);
    // The index is the distance from the first column: column -2 goes to cell 1, column 2 to cell
    // 5. Nothing checks the column, so callers must stay within -3 to 3.
    data.Dotierung[column + 3] = 1;
    const QString path = dir.filePath(name);
    WriteCrystalFile(path, data);
    return path;
}

TEST(FilesFromOutside, EachFileOpensInItsOwnWindowAndAFailingOneShowsItsError) {
    TShownMainForm fr;
    TMainForm& f = fr.f;
    QTemporaryDir dir;
    const QString a = DonorFile(dir, "a.hl", -2), b = DonorFile(dir, "b.hl", 2);
    const QString missing = dir.filePath("fehlt.hl");
    // The missing file stands between the two good ones, so the window for b.hl shows that a
    // failure does not end the run through the list.
    f.OpenFiles({a, missing, b});
    fr.Idle();
    const QList<THalbleiterForm*> windows = CrystalWindows(f);
    ASSERT_EQ(windows.size(), 2);
    // GetAtom takes the column first. The donors sit in different columns, so these two lines also
    // tell which file went into which window.
    EXPECT_EQ(windows[0]->Gitter->GetAtom(-2, 0).Dotierung, 1);
    EXPECT_EQ(windows[1]->Gitter->GetAtom(2, 0).Dotierung, 1);
    // As with "Öffnen...": no window for the missing one, the error box says why, the file names stay empty.
    EXPECT_EQ(fr.NewErrors(), 1);
    EXPECT_TRUE(LastErrorMessage().startsWith(QStringLiteral("„fehlt.hl“ gibt es nicht.")));
    for (THalbleiterForm* w : windows) EXPECT_TRUE(w->DateiName.isEmpty());
    // Speichern1 is looked at after this handler has run, while crystal windows without a file
    // name are open.
    f.Datei1Click();
    EXPECT_FALSE(f.Speichern1->isEnabled());
}

// The caller owns the result; the tests hold it in a unique_ptr, since drag and drop events merely
// point to their data.
QMimeData* UrlData(const QList<QUrl>& urls) {
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

TEST(FilesFromOutside, OnlyLocalCrystalFilesCountAsDropped) {
    // The test creates none of these files, so the names alone decide. The ending counts in either
    // case (b.HL), but a remote address, a bare "hl" without a dot and an "hl" that is not the
    // last ending (e.hl.txt) do not.
    std::unique_ptr<QMimeData> data(UrlData({QUrl::fromLocalFile("/tmp/a.hl"), QUrl::fromLocalFile("/tmp/b.HL"),
                                             QUrl::fromLocalFile("/tmp/c.png"), QUrl("https://example.org/d.hl"),
                                             QUrl::fromLocalFile("/tmp/hl"), QUrl::fromLocalFile("/tmp/e.hl.txt")}));
    EXPECT_EQ(CrystalFilesOf(data.get()), (QStringList{"/tmp/a.hl", "/tmp/b.HL"}));
    // A path given as plain text is no URL and yields nothing, even though it ends in .hl.
    QMimeData text;
    text.setText("/tmp/a.hl");
    EXPECT_TRUE(CrystalFilesOf(&text).isEmpty());
    EXPECT_TRUE(CrystalFilesOf(nullptr).isEmpty());
}

// What the desktop does: enter with the drag, then drop; returns whether the drop was taken.
bool DragAndDrop(QWidget* target, QMimeData* data, bool* entered = nullptr) {
    // The enter must be sent before the drop, because Qt passes a drop on to the widget that
    // accepted the enter. sendEvent returns after the handlers have run, so each answer can be
    // read straight from its event.
    const QPoint at(target->width() / 2, target->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (entered) *entered = enter.isAccepted();
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

TEST(FilesFromOutside, DroppedCrystalFilesOpenAndAnythingElseIsRefusedQuietly) {
    TShownMainForm fr;
    TMainForm& f = fr.f;
    QTemporaryDir dir;
    const QString a = DonorFile(dir, "a.hl", 1);
    QFile other(dir.filePath("bild.png"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    EXPECT_TRUE(f.acceptDrops());

    std::unique_ptr<QMimeData> refused(UrlData({QUrl::fromLocalFile(other.fileName())}));
    // Starts as true, so the false expected below must have been written by DragAndDrop.
    bool entered = true;
    EXPECT_FALSE(DragAndDrop(&f, refused.get(), &entered));
    EXPECT_FALSE(entered) << "the desktop shows that it cannot be dropped";
    std::unique_ptr<QMimeData> text(new QMimeData);
    // The text is the path of a crystal file that exists, so the refusal is due to the kind of
    // data and not to a missing file.
    text->setText(a);
    EXPECT_FALSE(DragAndDrop(&f, text.get()));
    // Events still waiting are handled first, so a window or error box that came late would be
    // counted too.
    fr.Idle();
    EXPECT_TRUE(CrystalWindows(f).isEmpty());
    EXPECT_EQ(fr.NewErrors(), 0);

    // One crystal file among the URLs is enough for the drop to be taken; the picture beside it is
    // passed over without an error.
    std::unique_ptr<QMimeData> mixed(UrlData({QUrl::fromLocalFile(other.fileName()), QUrl::fromLocalFile(a)}));
    EXPECT_TRUE(DragAndDrop(&f, mixed.get(), &entered));
    EXPECT_TRUE(entered);
    fr.Idle();
    const QList<THalbleiterForm*> windows = CrystalWindows(f);
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows[0]->Gitter->GetAtom(1, 0).Dotierung, 1);
    EXPECT_EQ(fr.NewErrors(), 0);
}

TEST(Examples, CaptionsComeFromTheFileNames) {
    QTemporaryDir dir;
    for (const char* name : {"2 Zwei.hl", "1 Eins.hl", "Mit & Zeichen.hl", "liesmich.txt"}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The files are empty and were made out of order, so the captions come from sorted names and
    // not from contents. A leading digit becomes the Alt letter ("1 Eins" gives "&1 Eins"), an
    // ampersand in the name is doubled so that the menu shows it, and liesmich.txt is left out.
    const std::vector<TExample> examples = ExamplesIn(dir.path());
    QStringList captions;
    for (const TExample& e : examples) captions << e.Caption;
    EXPECT_EQ(captions, (QStringList{"&1 Eins", "&2 Zwei", "Mit && Zeichen"}));
    EXPECT_EQ(examples.front().FileName, QDir(dir.path()).filePath("1 Eins.hl"));
    EXPECT_TRUE(ExamplesIn(QString()).empty());
    EXPECT_TRUE(ExamplesIn(dir.filePath("fehlt")).empty());
}

// The doping of a crystal window over the range that its file holds.
struct Doping {
    int donors = 0, acceptors = 0;
    int donorsLeft = 0, acceptorsRight = 0;  // of column 0
};

// Counts over a range whose bounds are both inclusive. The range names rows before columns, while
// GetAtom wants the column first. A cell holds 1 for a donor and -1 for an acceptor; one in column
// 0 enters the totals but neither of the side counts.
Doping DopingOf(THalbleiterForm& w, const TCrystalRange& range) {
    Doping d;
    for (int row = range.RowMin; row <= range.RowMax; ++row)
        for (int col = range.ColMin; col <= range.ColMax; ++col) {
            const int v = w.Gitter->GetAtom(col, row).Dotierung;
            d.donors += v == 1;
            d.acceptors += v == -1;
            d.donorsLeft += v == 1 && col < 0;
            d.acceptorsRight += v == -1 && col > 0;
        }
    return d;
}

TEST(Examples, EveryShippedExampleOpensFromTheMenuAndShowsWhatItIsFor) {
    TShownMainForm fr;
    TMainForm& f = fr.f;
    // Run from the build folder, the program finds the copies there.
    ASSERT_FALSE(ExamplesFolder().isEmpty()) << ExampleFolderCandidates().join(", ").toStdString();
    struct Expectation {
        QString caption;
        std::function<void(const Doping&, const TCrystalSettings&)> check;
    };
    // Must stand in the order of the menu, since the loop below pairs captions, menu items and
    // files by index.
    const std::vector<Expectation> expected{
        {"&1 Reiner Kristall",
         [](const Doping& d, const TCrystalSettings& s) {
             // Neither count can be negative, so a sum of 0 means that there are no donors and no
             // acceptors.
             EXPECT_EQ(d.donors + d.acceptors, 0);
             EXPECT_GT(s.TBTemperaturPosition, 0) << "some bonds break at room temperature";
             EXPECT_LE(s.TBTemperaturPosition, 6);
         }},
        {"&2 n-dotiert",
         [](const Doping& d, const TCrystalSettings& s) {
             EXPECT_GE(d.donors, 5);
             EXPECT_EQ(d.acceptors, 0);
             EXPECT_EQ(s.TBTemperaturPosition, 0) << "every free electron comes from a donor";
         }},
        {"&3 p-dotiert",
         [](const Doping& d, const TCrystalSettings& s) {
             EXPECT_GE(d.acceptors, 5);
             EXPECT_EQ(d.donors, 0);
             EXPECT_EQ(s.TBTemperaturPosition, 0);
         }},
        {"&4 pn-Übergang",
         [](const Doping& d, const TCrystalSettings&) {
             EXPECT_GE(d.acceptors, 5);
             EXPECT_GE(d.donors, 5);
             EXPECT_EQ(d.donorsLeft + d.acceptorsRight, 0) << "p on the left, n on the right";
         }},
        {"&5 Heißer Kristall unter Spannung",
         [](const Doping& d, const TCrystalSettings& s) {
             EXPECT_EQ(d.donors + d.acceptors, 0);
             EXPECT_GE(s.TBTemperaturPosition, 15);
             EXPECT_TRUE(s.SchalterButtonDown);
             EXPECT_NE(s.TBSpannungPosition, 0);
         }},
    };
    const QList<QAction*> items = f.Beispiele1->actions();
    // Stops the test here if the numbers differ, because the loop indexes items by the size of
    // expected.
    ASSERT_EQ(items.size(), int(expected.size()));
    EXPECT_TRUE(f.Beispiele1->isEnabled());
    const std::vector<TExample> files = ExamplesIn(ExamplesFolder());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].caption.toStdString());
        ASSERT_EQ(items[i]->text(), expected[i].caption);
        items[i]->trigger();
        // Looked at before the timers run, which would let electrons fall into holes.
        const QList<THalbleiterForm*> windows = CrystalWindows(f);
        ASSERT_EQ(windows.size(), 1);
        THalbleiterForm* w = windows.front();
        // Read a second time, apart from the window, to have the file's own range and settings to
        // compare the window with.
        const TCrystalFileData data = ReadCrystalFile(files[i].FileName);
        EXPECT_EQ(data.Result, TCrystalLoadResult::Loaded);
        const Doping d = DopingOf(*w, data.Range);
        expected[i].check(d, data.Settings);
        // The window took over the settings, as "Öffnen..." would, and no file name.
        EXPECT_EQ(w->TBTemperatur->Position(), data.Settings.TBTemperaturPosition);
        EXPECT_EQ(w->Frame.SchalterButton->Down(), data.Settings.SchalterButtonDown);
        EXPECT_TRUE(w->DateiName.isEmpty());
        // Every donor's electron in view is free at the start; a donor that a small
        // window leaves out of view took its electron with it.
        const TCrystalView& v = w->View;
        const Doping inView = DopingOf(*w, {v.RowMin, v.RowMax, v.ColMin, v.ColMax});
        // At least a third of the file's dopants must be in view: with 9 in the file, 3 are enough
        // and 2 are not. Multiplying avoids the rounding of an integer division, and an undoped
        // crystal passes with 0 on both sides.
        EXPECT_GE(3 * (inView.donors + inView.acceptors), d.donors + d.acceptors);
        // An electron may still be waiting in Fadings or already be in Elektronen, so the two are
        // added. Without donors in view, as in the p-doped example, both must be empty.
        EXPECT_EQ(w->Fadings->Pending() + int(w->Elektronen->Count()), inView.donors);
        // Closed and settled before the next round, which expects to find exactly one crystal
        // window; w must not be used after this.
        w->close();
        fr.Idle();
    }
    EXPECT_EQ(fr.NewErrors(), 0) << LastErrorMessage().toStdString();
}

}  // namespace
}  // namespace trelvano
