// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTest>

#include "HL.h"

namespace trelvano {
namespace {

// A crystal window shown on its own with a paint box of a chosen size.
struct Window {
    std::unique_ptr<THalbleiterForm> f = std::make_unique<THalbleiterForm>();
    Window() { f->show(); }
    // Adds to the wanted size what the circuit frame and the bottom area take from the window, the
    // side margin twice, so that the paint box itself ends up w x h.
    void SizePaintBox(int w, int h) {
        f->resize(w + 2 * TCircuitFrame::kSide, h + TCircuitFrame::kTop + THalbleiterForm::kBottom);
        // Delivers the events still queued by the resize, so that callers read View and TBZoom
        // after the window has reacted.
        QCoreApplication::sendPostedEvents();
    }
};

TEST(CrystalWindow, StartsWithTheDesignedControlsAndTimers) {
    Window w;
    THalbleiterForm& f = *w.f;
    EXPECT_EQ(ShownTitle(&f), QStringLiteral("Halbleiter"));
    EXPECT_EQ(f.TBZoom->Min(), 16);
    EXPECT_EQ(f.TBZoom->pageStep(), 5);
    EXPECT_EQ(f.TBZoom->toolTip(), QStringLiteral("Vergrößerung"));
    EXPECT_EQ(f.TBSpannung->Min(), -10);
    EXPECT_EQ(f.TBSpannung->Max(), 10);
    EXPECT_EQ(f.TBSpannung->Position(), 0);
    EXPECT_EQ(f.TBTemperatur->Max(), 20);
    EXPECT_EQ(f.TBGeschw->Min(), 1);
    EXPECT_EQ(f.TBGeschw->Position(), 6);
    EXPECT_TRUE(f.ElektronButton->Down());
    EXPECT_TRUE(f.LueckenButton->Down());
    EXPECT_TRUE(f.Frame.SchalterButton->Down());
    EXPECT_TRUE(f.ElektronTimer->Enabled());
    EXPECT_TRUE(f.LueckenTimer->Enabled());
    EXPECT_TRUE(f.DrawTimer->Enabled());
    EXPECT_TRUE(f.ElektronItem->isChecked());
    EXPECT_EQ(f.ElektronTimer->Interval(), 50);
    EXPECT_EQ(f.LueckenTimer->Interval(), 20);
    EXPECT_EQ(f.DrawTime, 50);
    EXPECT_EQ(f.DragIndex, -1);
    EXPECT_TRUE(f.DateiName.isEmpty());
    EXPECT_EQ(f.ElektronItem->shortcut(), QKeySequence("Ctrl+E"));
    EXPECT_EQ(f.LueckenItem->shortcut(), QKeySequence("Ctrl+L"));
    EXPECT_EQ(f.MenuDiagramm->shortcut(), QKeySequence("Ctrl+D"));
    EXPECT_EQ(f.Einstellungen1->shortcut(), QKeySequence("Ctrl+O"));
    // Asserted, not just expected, because the next line indexes element 0.
    ASSERT_EQ(f.MergeMenus().size(), 1u);
    EXPECT_EQ(f.MergeMenus()[0].group, 20);
}

TEST(CrystalWindow, ResizeKeepsTheCellSizeAndMovesTheSlider) {
    Window w;
    w.SizePaintBox(600, 450);  // maximum Min(200, 225) = 200
    const int cell = w.f->View.CellSize;
    EXPECT_EQ(w.f->TBZoom->Max(), 200);
    w.SizePaintBox(900, 700);  // maximum 300
    EXPECT_EQ(w.f->TBZoom->Max(), 300);
    EXPECT_EQ(w.f->View.CellSize, cell);
    // The slider's scale depends on its maximum, so an unchanged cell size needs another position:
    // 67 pixels sit at 109 when the maximum is 200, but at 132 when it is 300.
    EXPECT_EQ(w.f->TBZoom->Position(), ZoomPositionFor(cell, 16, 300));
    EXPECT_EQ(w.f->LastZoomPos, w.f->TBZoom->Position());
    EXPECT_EQ(w.f->View.ColMax - w.f->View.ColMin + 1, 900 / cell);  // every whole column
}

TEST(CrystalWindow, ShrinkingBelowTheSliderPositionTakesTheNewMaximum) {
    Window w;
    w.SizePaintBox(600, 450);
    w.f->TBZoom->setValue(200);  // as if the user dragged it
    EXPECT_EQ(w.f->View.CellSize, 200);
    // Min(300 / 3, 400 / 2) = 100. Cells of 200 pixels can't be kept here, so this is a resize
    // that does change the cell size.
    w.SizePaintBox(300, 400);  // maximum 100, below the position
    EXPECT_EQ(w.f->TBZoom->Max(), 100);
    EXPECT_EQ(w.f->View.CellSize, 100);
    // Position 16 gives 16 pixels under whatever maximum: (16 - 16) * 16 / 100 + 16.
    w.f->TBZoom->setValue(16);
    EXPECT_EQ(w.f->View.CellSize, 16);
}

TEST(CrystalWindow, GrowingShowsNewIntactCellsAndKeepsOldOnes) {
    Window w;
    w.SizePaintBox(300, 200);
    TAtom& a = w.f->Gitter->GetAtom(0, 0);
    a.Dotierung = 1;
    w.SizePaintBox(1000, 800);
    // Comparing addresses shows that growing keeps the atom object itself, so a reference held
    // across the resize still points to the live atom.
    EXPECT_EQ(&w.f->Gitter->GetAtom(0, 0), &a);
    EXPECT_EQ(a.Dotierung, 1);
    const TCrystalView& v = w.f->View;
    // The bounds are read before the GetAtom below, since touching an atom can itself widen the
    // lattice and would hide a missing extension.
    EXPECT_EQ(w.f->Gitter->MinX, v.ColMin);
    EXPECT_EQ(w.f->Gitter->MaxY, v.RowMax);
    EXPECT_EQ(w.f->Gitter->GetAtom(v.ColMax, v.RowMax).Dotierung, 0);
}

TEST(CrystalWindow, PaintBoxNeverGetsTooSmallForTheZoomSlider) {
    Window w;
    // The limits 48 and 32 are three columns and two rows of 16-pixel cells. A smaller box would
    // push the slider's maximum below its minimum.
    w.f->resize(1, 1);  // the minimum size wins
    QCoreApplication::sendPostedEvents();
    EXPECT_GE(w.f->PaintBox1->width(), 48);
    EXPECT_GE(w.f->PaintBox1->height(), 32);
    EXPECT_GE(w.f->TBZoom->Max(), 16);
}

TEST(CrystalWindow, MenuItemsToggleButtonTimerAndCheckTogether) {
    Window w;
    THalbleiterForm& f = *w.f;
    f.ElektronItem->trigger();
    EXPECT_FALSE(f.ElektronButton->Down());
    EXPECT_FALSE(f.ElektronTimer->Enabled());
    EXPECT_FALSE(f.ElektronItem->isChecked());
    f.ElektronItem->trigger();
    EXPECT_TRUE(f.ElektronButton->Down());
    EXPECT_TRUE(f.ElektronTimer->Enabled());
    EXPECT_TRUE(f.ElektronItem->isChecked());
    // The other direction: a click on the button has to carry the timer and the menu check along.
    f.LueckenButton->Click();
    EXPECT_FALSE(f.LueckenTimer->Enabled());
    EXPECT_FALSE(f.LueckenItem->isChecked());
}

}  // namespace
}  // namespace trelvano
