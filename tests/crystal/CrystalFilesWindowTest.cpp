// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <set>
#include <utility>

#include "CrystalFile.h"
#include "CrystalView.h"
#include "HL.h"

namespace trelvano {
namespace {

struct Window {
    std::unique_ptr<THalbleiterForm> f = std::make_unique<THalbleiterForm>();
    Window() {
        f->resize(700, 500);
        f->show();
        QCoreApplication::sendPostedEvents();
    }
};

TEST(CrystalWindowFiles, SaveAndLoadGiveBackDopingSettingsAndDonorElectrons) {
    QTemporaryDir dir;
    const QString name = dir.filePath("k.hl");
    Window a;
    a.f->Gitter->GetAtom(0, 0).Dotierung = 1;
    a.f->Gitter->GetAtom(-1, 1).Dotierung = -1;
    a.f->Gitter->GetAtom(a.f->View.ColMax + 3, 0).Dotierung = 1;  // outside the view: not stored
    a.f->LueckenButton->SetDown(false);
    a.f->TBTemperatur->SetPosition(4);
    a.f->TBSpannung->setVisible(false);
    a.f->Save(name);
    const TCrystalRange range{a.f->View.RowMin, a.f->View.RowMax, a.f->View.ColMin, a.f->View.ColMax};
    EXPECT_EQ(QFile(name).size(), CrystalFileLength(range));

    Window b;
    b.f->Load(name);
    EXPECT_EQ(b.f->Gitter->GetAtom(0, 0).Dotierung, 1);
    EXPECT_EQ(b.f->Gitter->GetAtom(0, 0).Fehlstelle, 4);  // the donor's fifth electron is on its way
    EXPECT_EQ(b.f->Fadings->Pending(), 1);
    EXPECT_EQ(b.f->Gitter->GetAtom(-1, 1).Dotierung, -1);
    EXPECT_EQ(b.f->Gitter->GetAtom(-1, 1).Fehlstelle, 1);
    EXPECT_EQ(b.f->Gitter->GetAtom(a.f->View.ColMax + 3, 0).Dotierung, 0);
    EXPECT_FALSE(b.f->LueckenButton->Down());
    EXPECT_FALSE(b.f->LueckenTimer->Enabled());
    EXPECT_FALSE(b.f->LueckenItem->isChecked());
    EXPECT_TRUE(b.f->ElektronTimer->Enabled());
    EXPECT_EQ(b.f->TBTemperatur->Position(), 4);
    EXPECT_TRUE(b.f->TBSpannung->isHidden());
    EXPECT_TRUE(b.f->DrawTimer->Enabled());
    EXPECT_TRUE(b.f->DateiName.isEmpty());
}

TEST(CrystalWindowFiles, PositionsOutsideASliderAreClamped) {
    QTemporaryDir dir;
    const QString name = dir.filePath("c.hl");
    TCrystalFileData data;
    data.Settings.TBSpannungPosition = 15;
    data.Settings.TBTemperaturPosition = -3;
    data.Settings.TBZoomPosition = 100000;
    data.Range = {0, -1, 0, -1};
    WriteCrystalFile(name, data);
    Window w;
    w.f->Load(name);
    EXPECT_EQ(w.f->TBSpannung->Position(), 10);
    EXPECT_EQ(w.f->TBTemperatur->Position(), 0);
    EXPECT_EQ(w.f->TBZoom->Position(), w.f->TBZoom->Max());
    EXPECT_EQ(w.f->View.CellSize, w.f->TBZoom->Max());
}

TEST(CrystalWindowFiles, ABrokenFileLeavesWhatWasReadAndTheWindowDrawing) {
    QTemporaryDir dir;
    const QString name = dir.filePath("d.hl");
    {
        Window a;
        a.f->Gitter->GetAtom(a.f->View.ColMin, a.f->View.RowMin).Dotierung = -1;
        a.f->Save(name);
    }
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.resize(file.size() - 3);  // the last row ends early
    file.close();
    Window b;
    EXPECT_THROW(b.f->Load(name), EError);
    EXPECT_TRUE(b.f->DrawTimer->Enabled());
    EXPECT_FALSE(b.f->ElektronTimer->Enabled());
    EXPECT_FALSE(b.f->LueckenTimer->Enabled());
    EXPECT_EQ(b.f->Gitter->GetAtom(b.f->View.ColMin, b.f->View.RowMin).Dotierung, -1);  // the rows before the cut
}

TEST(CrystalWindowFiles, ACutFileLoadedIntoARunningWindowShowsTheLatticeItRead) {
    QTemporaryDir dir;
    const QString name = dir.filePath("e.hl");
    {
        Window a;
        for (std::int32_t x = a.f->View.ColMin; x <= a.f->View.ColMax; x += 2)
            a.f->Gitter->GetAtom(x, a.f->View.RowMin).Dotierung = -1;
        a.f->Save(name);
    }
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.resize(file.size() - 3);
    file.close();
    Window b;
    const auto screen = [&b] { return b.f->PaintBox1->Canvas().Image().copy(); };  // may be a view on the frame
    b.f->DrawTimerTimer();
    const QImage before = screen();
    EXPECT_THROW(b.f->Load(name), EError);
    b.f->DrawTimerTimer();
    const QImage loaded = screen();
    EXPECT_NE(loaded, before);  // the acceptors read are on screen
    // Drawing every cell again from the lattice changes nothing.
    b.f->AlleZellenZeichnen();
    b.f->DrawTimerTimer();
    EXPECT_EQ(screen(), loaded);
}

TEST(CrystalWindowFiles, NoWindowUpTo8KSavesAFileThatLoadingRefuses) {
    // A window saves its visible range; the most a paint box up to 7680 x 4320 shows
    // is at the smallest zoom, 16-pixel cells. The columns follow the width alone and
    // the rows the height alone, so every pair of a column and a row range seen
    // covers every size.
    TCrystalView v;
    v.CellSize = 16;
    std::set<std::pair<std::int32_t, std::int32_t>> cols, rows;
    for (std::int32_t w = 48; w <= 7680; ++w) {
        ComputeVisibleRange(v, w, 4320);
        cols.emplace(v.ColMin, v.ColMax);
    }
    for (std::int32_t h = 32; h <= 4320; ++h) {
        ComputeVisibleRange(v, 7680, h);
        rows.emplace(v.RowMin, v.RowMax);
    }
    std::int64_t most = 0;
    for (const auto& [colMin, colMax] : cols)
        for (const auto& [rowMin, rowMax] : rows)
            most = std::max(most, AtomsCreatedBy({rowMin, rowMax, colMin, colMax}));
    EXPECT_EQ(most, 130080);
    EXPECT_LE(8 * most, kMaxLoadAtoms);
    // Larger cells show fewer.
    for (std::int32_t c = 17; c <= 1440; ++c) {
        v.CellSize = c;
        ComputeVisibleRange(v, 7680, 4320);
        EXPECT_LT(AtomsCreatedBy({v.RowMin, v.RowMax, v.ColMin, v.ColMax}), most) << c;
    }
}

}  // namespace
}  // namespace trelvano
