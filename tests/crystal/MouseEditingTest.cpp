// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTest>
#include <climits>
#include <cmath>
#include <functional>
#include <vector>

#include "Cursors.h"
#include "HL.h"
#include "MouseEditing.h"
#include "Measurements.h"
#include "TestUtils.h"

namespace trelvano {
namespace {

// ---------------------------------------------------------------- pixels to cells

TEST(PixelZuZelle, FloorDivisionWithOffsetsInsideTheCell) {
    // With these values column -6 starts at pixel 275 - 300 = -25 and column 6 ends at 625, so the
    // picture cuts 25 pixels off each side, while rows -3 to 4 fill the 400 pixels of height
    // exactly.
    TCrystalView v;
    v.CellSize = 50;
    v.OriginX = 275, v.OriginY = 150;  // a 600 x 400 picture whose edges cut the outer cells
    v.ColMin = -6, v.ColMax = 6, v.RowMin = -3, v.RowMax = 4;
    struct Case {
        int px, py;
        TCellPixel want;
    };
    // The expected values stand in the order CellX, OffX, CellY, OffY. For (599, 399): 599 - 275 =
    // 324 = 6 * 50 + 24, and 399 - 150 = 249 = 4 * 50 + 49. Left of the origin the division must
    // round down: 274 - 275 = -1 is cell -1 with offset 49, not cell 0 with offset -1.
    const Case cases[] = {
        {275, 150, {0, 0, 0, 0}},      // top-left pixel of cell (0, 0)
        {274, 149, {-1, 49, -1, 49}},  // last pixel of the cell up and left of it
        {0, 0, {-6, 25, -3, 0}},       // the paint box's corner lies inside cell -6
        {599, 399, {6, 24, 4, 49}},
        {325, 200, {1, 0, 1, 0}},
        {-1, -1, {-6, 24, -4, 49}},  // outside the box the offsets stay 0..49
        {-26, -151, {-7, 49, -7, 49}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << ", " << c.py);
        EXPECT_EQ(PixelZuZelle(v, c.px, c.py), c.want);
    }
}

TEST(PixelZuZelle, AgreesWithTheShiftedTruncationInsideTheBoxAndWithFloorEverywhere) {
    TCrystalView v;
    v.CellSize = 37;
    // Origin and range are taken from this call rather than set by hand, so the checks below have
    // to be written in terms of the view's own fields.
    ComputeVisibleRange(v, 500, 300);
    // The same number serves as x and y, so one loop covers both axes, and it runs 200 pixels past
    // either end of the 500-pixel width.
    for (int px = -200; px < 700; ++px) {
        const TCellPixel r = PixelZuZelle(v, px, px);
        // An offset in 0..36 together with cell * 37 + offset == distance from the origin allows
        // just one result, the floor division. The pair of checks therefore needs no second floor
        // implementation to compare with.
        ASSERT_GE(r.OffX, 0) << px;
        ASSERT_LT(r.OffX, v.CellSize) << px;
        ASSERT_EQ(r.CellX * v.CellSize + r.OffX, px - v.OriginX) << px;
        ASSERT_EQ(r.CellY * v.CellSize + r.OffY, px - v.OriginY) << px;
        // C++ integer division truncates towards zero, which equals the floor only for
        // non-negative distances: 40 / 37 gives 1 remainder 3, but -1 / 37 gives 0 and not -1. The
        // comparison with plain / and % is therefore limited to pixels over the visible columns.
        if (px >= v.CellLeft(v.ColMin) && px < v.CellLeft(v.ColMax) + v.CellSize) {
            // Over the crystal the distance from its first column is never negative.
            const int d = px - v.OriginX - v.CellSize * v.ColMin;
            ASSERT_EQ(r.CellX, d / v.CellSize + v.ColMin) << px;
            ASSERT_EQ(r.OffX, d % v.CellSize) << px;
        }
    }
}

TEST(PixelZuZelle, OverflowAndAMissingCellSizeRaiseErrors) {
    // INT_MIN - 10 does not fit into an int, so the subtraction of the origin has to report the
    // overflow instead of wrapping round. A cell size of 0 would be a division by zero and has to
    // end in an exception as well.
    TCrystalView v;
    v.CellSize = 50;
    v.OriginX = 10;
    EXPECT_THROW(PixelZuZelle(v, INT_MIN, 0), EIntOverflow);
    v.CellSize = 0;
    EXPECT_THROW(PixelZuZelle(v, 5, 5), EError);
}

TEST(PixelZuPunkt, CellCentresAreAtomCentres) {
    // Lattice coordinates count from atom centres, half a cell away from the cell's edge: (150 -
    // 100) / 100 - 0.5 = 0, and pixel 0 gives (0 - 100) / 100 - 0.5 = -1.5. These values are exact
    // in binary, so EXPECT_EQ is enough.
    TCrystalView v;
    v.CellSize = 100;
    v.OriginX = 100;
    v.OriginY = 0;
    const TRealPoint centre = PixelZuPunkt(v, 150, 50);
    EXPECT_EQ(centre.X, 0);
    EXPECT_EQ(centre.Y, 0);
    const TRealPoint corner = PixelZuPunkt(v, 0, 0);
    EXPECT_EQ(corner.X, -1.5);
    EXPECT_EQ(corner.Y, -0.5);
}

// ---------------------------------------------------------------- cursor choice

TEST(LatticeCursor, EachHitCodeAndAtomState) {
    using C = TEditCursor;
    // The current cursor is an input because some hits return it unchanged; the cases start from a
    // cursor that differs from the wanted one wherever a change is expected.
    struct Case {
        int hit, fehlstelle;
        C current, want;
    };
    std::vector<Case> cases = {
        {htNothing, -1, C::Hammer, C::Default},
        {htNothing, 2, C::EnergiePlus, C::Default},
        {htCore, -1, C::Default, C::Hammer},
        {htCore, 4, C::Drag, C::Hammer},  // the core is the doping target whatever the atom misses
    };
    // The loop relies on the four bond codes being consecutive, with the top one first; hit -
    // htBondTop is then the bond's number 0..3, the same numbering Fehlstelle uses.
    for (int hit = htBondTop; hit <= htBondLeft; ++hit) {
        cases.push_back({hit, -1, C::Default, C::EnergiePlus});
        cases.push_back({hit, -1, C::Hammer, C::EnergiePlus});
        // An atom that already misses an electron: the cursor is left as it was.
        cases.push_back({hit, hit - htBondTop, C::Default, C::Default});
        // One missing electron blocks all four bonds, not just its own: here bond 0 is open while
        // the hit runs over every side. The next case shows the same for the value 4, which is no
        // bond at all.
        cases.push_back({hit, 0, C::Hammer, C::Hammer});
        cases.push_back({hit, 4, C::EnergiePlus, C::EnergiePlus});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hit " << c.hit << " fehlstelle " << c.fehlstelle);
        EXPECT_EQ(LatticeCursor(c.hit, c.fehlstelle, c.current), c.want);
    }
}

TEST(CursorOf, DefaultDragAndTheRegisteredSlots) {
    // CursorOf is asked for the two custom cursors further down, so their slots are filled first;
    // the test does not depend on another one having registered them.
    RegisterCursor(crEnergiePlus, EnergiePlusCursor());
    RegisterCursor(crHammer, HammerCursor());
    EXPECT_EQ(CursorOf(TEditCursor::Default).shape(), Qt::ArrowCursor);
    EXPECT_EQ(CursorOf(TEditCursor::Drag).shape(), Qt::DragMoveCursor);
    // Qt reports BitmapCursor for a cursor made from a picture, so the shape cannot tell the
    // energy cursor from the hammer. Their hot spots can.
    EXPECT_EQ(CursorOf(TEditCursor::EnergiePlus).shape(), Qt::BitmapCursor);
    EXPECT_EQ(CursorOf(TEditCursor::EnergiePlus).hotSpot(), QPoint(12, 8));
    EXPECT_EQ(CursorOf(TEditCursor::Hammer).hotSpot(), QPoint(6, 15));
}

// ---------------------------------------------------------------- the window

// A crystal window with a 300 x 200 paint box zoomed to cells of 100 pixels:
// origin (100, 0), columns -1..1, rows 0..1. Its timers are stopped so that
// nothing moves unless a test says so.
class MouseEditing : public testing::Test {
protected:
    // ADragWhoseElectronIsGoneIsForgotten also calls this by hand, once per case, so it first
    // clears what an earlier round left. The editor m goes before the form f, since it was built
    // on that form and detaches its handlers from the form's paint box.
    void SetUp() override {
        m.reset();
        f.reset();
        popups.clear();
        RegisterCursor(crEnergiePlus, EnergiePlusCursor());
        RegisterCursor(crHammer, HammerCursor());
        f = std::make_unique<THalbleiterForm>();
        f->show();
        // The frame's sides, top and bottom strip are added so that the paint box itself comes out
        // at 300 x 200.
        f->resize(300 + 2 * TCircuitFrame::kSide, 200 + TCircuitFrame::kTop + THalbleiterForm::kBottom);
        // Delivers the queued events at once, so that the sizes are settled before the zoom is set
        // and checked.
        QCoreApplication::sendPostedEvents();
        f->TBZoom->setValue(f->TBZoom->Max());  // as the user would
        for (TTimer* t : {f->ElektronTimer, f->LueckenTimer, f->DrawTimer}) t->SetEnabled(false);
        // The helpers and the pixel numbers in the tests count on exactly this geometry. An ASSERT
        // leaves SetUp only: the framework then skips the test body, but a caller that runs SetUp
        // itself has to ask HasFatalFailure.
        ASSERT_EQ(f->PaintBox1->width(), 300);
        ASSERT_EQ(f->PaintBox1->height(), 200);
        ASSERT_EQ(f->View.CellSize, 100);
        ASSERT_EQ(f->View.OriginX, 100);
        ASSERT_EQ(f->View.OriginY, 0);
        m = std::make_unique<TMouseEditing>(*f);
        // Records where the menu would open instead of opening it. The lambda holds this, so the
        // editor must not outlive the fixture.
        m->ShowPopup = [this](QPoint at) { popups.push_back(at); };
    }
    void TearDown() override {
        m.reset();
        f.reset();
    }

    // The pixel of a lattice point, and of an offset inside a cell.
    QPoint At(double x, double y) const {
        // The half turns an atom centre into the middle of its cell: At(-1, 1) is (100 - 0.5 *
        // 100, 1.5 * 100) = (50, 150). Rounding matters because a product such as -0.2 * 100 may
        // miss the whole number by a hair, and a plain cast would then lose a pixel.
        return {int(std::lround(f->View.OriginX + (x + 0.5) * 100)),
                int(std::lround(f->View.OriginY + (y + 0.5) * 100))};
    }
    QPoint InCell(int cx, int cy, int ox, int oy) const {
        return {f->View.OriginX + cx * 100 + ox, f->View.OriginY + cy * 100 + oy};
    }
    // Calls the handler directly, without Qt events; the shift state alone tells it which buttons
    // are held. The default means a move with none pressed.
    void Move(QPoint p, TShiftState s = {}) { m->PaintBox1MouseMove(s, p.x(), p.y()); }
    void Up(QPoint p, TMouseButton b = TMouseButton::Left) { m->PaintBox1MouseUp(b, {}, p.x(), p.y()); }
    // Sets the button and then runs its click handler, so that the form acts on the new state.
    // Some tests use SetDown alone where just the flag matters.
    void MotionOff() {
        f->ElektronButton->SetDown(false);
        f->ElektronButtonClick();
    }
    TAtom& Atom(int x, int y) { return f->Gitter->GetAtom(x, y); }
    // Looks the list up on each call, so it stays right after a test has replaced f->Elektronen
    // with a new list.
    TElektronen& Electrons() { return *f->Elektronen; }
    void AddElectron(double x, double y) { Electrons().Add(MakeRealPoint(x, y), ZeroPoint); }

    static constexpr TShiftState kLeft{.Left = true};

    // f is declared before m, so that m is also destroyed first when the members go by themselves.
    std::unique_ptr<THalbleiterForm> f;
    std::unique_ptr<TMouseEditing> m;
    std::vector<QPoint> popups;
};

TEST_F(MouseEditing, HoveringTheLatticeShowsWhatAClickWouldDo) {
    // An open left bond, number 3. The cases below hover over this atom's top bond to show that
    // the other three are blocked too.
    Atom(0, 1).Fehlstelle = 3;
    struct Case {
        QPoint at;
        TEditCursor want;
        Qt::CursorShape shape;
    };
    const Case cases[] = {
        {InCell(-1, 1, 50, 50), TEditCursor::Hammer, Qt::BitmapCursor},
        {InCell(-1, 1, 50, 15), TEditCursor::EnergiePlus, Qt::BitmapCursor},
        {InCell(-1, 1, 5, 5), TEditCursor::Default, Qt::ArrowCursor},
        // Atom (0, 1) misses its left electron: none of its bonds offers the energy cursor.
        {InCell(0, 1, 50, 15), TEditCursor::Default, Qt::ArrowCursor},
        {InCell(0, 1, 50, 50), TEditCursor::Hammer, Qt::BitmapCursor},
        {InCell(1, 0, 50, 85), TEditCursor::EnergiePlus, Qt::BitmapCursor},
    };
    // The round with motion on has to come first: MotionOff is not undone inside the loop.
    for (const bool motion : {true, false}) {
        if (!motion) MotionOff();
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "motion " << motion << " at " << c.at.x() << ", " << c.at.y());
            Move(c.at);
            EXPECT_EQ(m->Cursor(), c.want);
            EXPECT_EQ(f->PaintBox1->cursor().shape(), c.shape);
        }
    }
    // The last case hovered over a bond, so this tells the energy cursor from the hammer, which
    // has the same bitmap shape.
    EXPECT_EQ(f->PaintBox1->cursor().hotSpot(), EnergiePlusCursor().hotSpot());

    // From the core straight onto a bond that cannot break: with the motion on
    // the hammer stays; with it off the free-electron test has already made the
    // cursor the default one.
    for (const bool motion : {false, true}) {
        // The core is visited anew in each round so that the hammer is the current cursor when the
        // mouse reaches the blocked right bond. LatticeCursor leaves the cursor alone there, so
        // what shows is what the handler had before asking it.
        f->ElektronButton->SetDown(motion);
        Move(InCell(0, 1, 50, 50));
        Move(InCell(0, 1, 85, 50));
        EXPECT_EQ(m->Cursor(), motion ? TEditCursor::Hammer : TEditCursor::Default) << motion;
    }
}

TEST_F(MouseEditing, WithMotionOnAFreeElectronCannotBeGrabbed) {
    AddElectron(-1, 1);  // right on the core of atom (-1, 1)
    Move(At(-1, 1), kLeft);
    EXPECT_EQ(m->Cursor(), TEditCursor::Hammer);
    EXPECT_EQ(f->DragIndex, -1);
    // A drag would have put the electron at x = -0.5. Its position must be untouched, hence the
    // exact comparison.
    Move(At(-0.5, 1), kLeft);
    EXPECT_EQ(Electrons().Items(0).Pos.X, -1);
    EXPECT_EQ(Electrons().Items(0).Pos.Y, 1);
}

TEST_F(MouseEditing, WithMotionOffAFreeElectronShowsTheDragCursorAndOnlyTheLeftButtonPicksItUp) {
    MotionOff();
    AddElectron(-1, 1);
    // The cursor depends on the position alone, the pick-up on the left button: hovering and the
    // other two buttons show the drag cursor but leave DragIndex at -1.
    for (const TShiftState s : {TShiftState{}, TShiftState{.Right = true}, TShiftState{.Middle = true}}) {
        Move(At(-1, 1), s);
        EXPECT_EQ(m->Cursor(), TEditCursor::Drag);
        EXPECT_EQ(f->PaintBox1->cursor().shape(), Qt::DragMoveCursor);
        EXPECT_EQ(f->DragIndex, -1);
    }
    // Within 0.08 lattice units (8 pixels here) the electron is still under the mouse.
    Move(At(-1, 1) + QPoint(5, 5));
    EXPECT_EQ(m->Cursor(), TEditCursor::Drag);
    // The distance counts, not the separate offsets: (5, 5) is 7.07 pixels away and still inside
    // the 8, (6, 6) is 8.49 pixels away and outside, so the core behind the electron decides.
    Move(At(-1, 1) + QPoint(6, 6));
    EXPECT_EQ(m->Cursor(), TEditCursor::Hammer);

    // Moving onto the electron with the button already held picks it up too; no press has to come
    // first. DragIndex is then its index in the list.
    Move(At(-1, 1), kLeft);
    EXPECT_EQ(f->DragIndex, 0);
    // The target is pixel (80, 110), which converts back to (80 - 100) / 100 - 0.5 = -0.7 and 110
    // / 100 - 0.5 = 0.6. The calculation may round, so the comparison allows for that.
    Move(At(-0.7, 0.6), kLeft);
    EXPECT_DOUBLE_EQ(Electrons().Items(0).Pos.X, -0.7);
    EXPECT_DOUBLE_EQ(Electrons().Items(0).Pos.Y, 0.6);
    EXPECT_EQ(m->Cursor(), TEditCursor::Drag);
    // A move that comes without the left button ends the drag where the electron is.
    Move(At(0, 0.6));
    EXPECT_EQ(f->DragIndex, -1);
    EXPECT_DOUBLE_EQ(Electrons().Items(0).Pos.X, -0.7);
}

TEST_F(MouseEditing, PressingTheLeftButtonOnAnElectronPicksItUpBeforeAnyMove) {
    AddElectron(1, 0);
    struct Case {
        const char* name;
        bool motion;
        TMouseButton button;
        QPoint at;
        int want;
    };
    // The offset (3, -4) is 5 pixels from the electron and counts as a hit, (6, 6) is 8.49 pixels
    // away and does not. In the last case the position is perfect, but electrons in motion cannot
    // be taken.
    const Case cases[] = {
        {"left on the electron", false, TMouseButton::Left, At(1, 0) + QPoint(3, -4), 0},
        {"right on the electron", false, TMouseButton::Right, At(1, 0), -1},
        {"middle on the electron", false, TMouseButton::Middle, At(1, 0), -1},
        {"left beside the electron", false, TMouseButton::Left, At(1, 0) + QPoint(6, 6), -1},
        {"left on the electron while electrons move", true, TMouseButton::Left, At(1, 0), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f->ElektronButton->SetDown(c.motion);
        // Clears the pick-up of the case before, which would otherwise still be there when a case
        // expects -1.
        f->DragIndex = -1;
        m->PaintBox1MouseDown(c.button, {}, c.at.x(), c.at.y());
        EXPECT_EQ(f->DragIndex, c.want);
        if (c.want >= 0) {
            EXPECT_EQ(m->Cursor(), TEditCursor::Drag);
        }
    }

    // The first move may land far from the electron: it follows all the same.
    f->ElektronButton->SetDown(false);
    // From (250, 50) to (50, 150) the mouse jumps more than two cells, far beyond the pick-up
    // radius. The drag goes on because the press has stored the electron; it is not searched for
    // again under the mouse.
    const QPoint p = At(1, 0);
    m->PaintBox1MouseDown(TMouseButton::Left, kLeft, p.x(), p.y());
    Move(At(-1, 1), kLeft);
    EXPECT_EQ(f->DragIndex, 0);
    EXPECT_DOUBLE_EQ(Electrons().Items(0).Pos.X, -1);
    EXPECT_DOUBLE_EQ(Electrons().Items(0).Pos.Y, 1);
}

TEST_F(MouseEditing, AnElectronDraggedOutOfTheCrystalWaitsOnItsEdgeStillCountedAndStillHeld) {
    MotionOff();
    AddElectron(1, 0);
    Move(At(1, 0), kLeft);
    ASSERT_EQ(f->DragIndex, 0);
    const TCrystalView& v = f->View;
    // Over the margin beyond the last column, then right out of the picture at the top.
    for (const QPoint to : {QPoint(f->PaintBox1->width() - 1, At(1, 0).y()), QPoint(At(0, 0).x(), -40)}) {
        SCOPED_TRACE(testing::Message() << to.x() << ", " << to.y());
        Move(to, kLeft);
        EXPECT_EQ(f->DragIndex, 0);
        const TRealPoint e = Electrons().Items(0).Pos;
        EXPECT_TRUE(e.X <= v.ColMax + 0.5 && e.Y >= v.RowMin - 0.5) << e.X << ", " << e.Y;
        // The held electron has to stay in the carrier count while the mouse is outside; it is
        // neither deleted nor hidden from the display.
        EXPECT_EQ(CountCarriers(f->CarriersShown()).Electrons, 1);
    }
    EXPECT_DOUBLE_EQ(Electrons().Items(0).Pos.Y, v.RowMin - 0.5);
    // Back inside it follows the mouse again.
    Move(At(-1, 1), kLeft);
    EXPECT_DOUBLE_EQ(Electrons().Items(0).Pos.X, -1);
}

TEST_F(MouseEditing, AClickOnAnElectronInFrontOfACoreIsNoDopingClick) {
    MotionOff();
    AddElectron(-1, 1);
    const QPoint p = At(-1, 1);
    // Press and release at one spot, with no move between. The press takes the electron, so the
    // release ends a drag and must not open the menu of the core behind it.
    m->PaintBox1MouseDown(TMouseButton::Left, kLeft, p.x(), p.y());
    Up(p);
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(Electrons().Count(), 1);
    EXPECT_EQ(f->DragIndex, -1);
}

TEST_F(MouseEditing, TheElectronAddedLastIsTheOneThatIsPickedUp) {
    MotionOff();
    // Electrons 0 and 1 are 3 pixels apart and both within reach of the mouse. It points exactly
    // at electron 0, yet index 1 is wanted: the later entry wins, not the nearer one. Electron 2
    // is out of reach and must not count.
    AddElectron(-1, 1);
    AddElectron(-0.97, 1);
    AddElectron(1, 0);
    Move(At(-1, 1), kLeft);
    EXPECT_EQ(f->DragIndex, 1);
}

TEST_F(MouseEditing, DroppedHalfACellFromAHoleTheElectronFallsIn) {
    MotionOff();
    Atom(0, 1).Fehlstelle = 0;  // hole at (0, 0.65)
    AddElectron(1, 0);
    AddElectron(-1, 1);
    // Column 7 is not in view, so the value serves as a marker: if the release were treated as a
    // click, it would be overwritten.
    f->ClickX = 7;
    Move(At(-1, 1), kLeft);
    ASSERT_EQ(f->DragIndex, 1);
    Move(At(-0.5, 0.5), kLeft);
    Move(At(0, 0.15), kLeft);  // 0.5 above the hole
    Up(At(0, 0.15));

    EXPECT_EQ(f->DragIndex, -1);
    // The captured electron leaves the list at once, and the remaining one moves to or keeps index
    // 0; its place replaces it in the checks.
    ASSERT_EQ(Electrons().Count(), 1);
    EXPECT_EQ(Electrons().Items(0).Pos.X, 1);  // the other one is left alone
    EXPECT_EQ(Atom(0, 1).Fehlstelle, -1);
    // The hole is closed in the data straight away, while Busy marks the atom as taking part in
    // the capture. Two fadings are added, one for the electron and one for the atom, and the
    // electron's stands at the hole, 1 - 0.35 = 0.65.
    EXPECT_TRUE(Atom(0, 1).Busy);
    ASSERT_EQ(f->Fadings->Count(), 2);
    EXPECT_EQ(f->Fadings->Items(0).Kind, fkCaptureElectron);
    EXPECT_DOUBLE_EQ(f->Fadings->Items(0).Pos.Y, 0.65);
    EXPECT_EQ(f->Fadings->Items(1).Kind, fkCaptureAtom);
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(f->ClickX, 7);
}

TEST_F(MouseEditing, DroppedFarFromAnyHoleTheElectronStaysAndTheReleaseDoesNothingElse) {
    MotionOff();
    Atom(0, 1).Fehlstelle = 0;
    AddElectron(1, 0);
    f->ClickX = 7;
    Move(At(1, 0), kLeft);
    // The drop point is about 1.06 cells from the hole at (0, 0.65), beyond the half cell at which
    // the test before this one sees a capture.
    Move(At(-1, 1), kLeft);  // onto the core of atom (-1, 1)
    Up(At(-1, 1), TMouseButton::Left);

    ASSERT_EQ(Electrons().Count(), 1);
    EXPECT_DOUBLE_EQ(Electrons().Items(0).Pos.X, -1);
    EXPECT_DOUBLE_EQ(Electrons().Items(0).Pos.Y, 1);
    EXPECT_EQ(f->DragIndex, -1);
    EXPECT_EQ(f->Fadings->Count(), 0);
    EXPECT_EQ(Atom(0, 1).Fehlstelle, 0);
    EXPECT_TRUE(popups.empty());  // the drop is no click on the core
    EXPECT_EQ(f->ClickX, 7);
    // The next release there is a click again.
    Up(At(-1, 1), TMouseButton::Left);
    EXPECT_EQ(popups.size(), 1u);
}

TEST_F(MouseEditing, SwitchingTheMotionOnEndsADrag) {
    MotionOff();
    AddElectron(1, 0);
    Move(At(1, 0), kLeft);
    ASSERT_EQ(f->DragIndex, 0);
    f->ElektronItemClick();  // Ctrl+E while the button stays held
    // The button is still down, yet this move must not carry the electron along. DragIndex is read
    // only after it, so the test leaves open whether the switch or the move clears it.
    Move(At(1, 1), kLeft);
    EXPECT_EQ(f->DragIndex, -1);
    EXPECT_EQ(Electrons().Items(0).Pos.Y, 0);
}

// Electrons 0 and 1 lie far from the hole of atom (0, 1), electron 2 next to it;
// electron 1 is picked up, then the list changes under the held button.
TEST_F(MouseEditing, ADragWhoseElectronIsGoneIsForgotten) {
    struct Case {
        const char* name;
        std::function<void(THalbleiterForm&)> change;
    };
    // After Delete(0) the former electron 2 has index 1, so the stored index is valid but names
    // the wrong electron. It lies at (0, 0.3), 0.35 from the hole at (0, 0.65): a drop that
    // trusted the index would be captured and show up in Fadings and Fehlstelle.
    const Case cases[] = {
        {"the first one deleted: index 1 now names the one at the hole",
         [](THalbleiterForm& w) { w.Elektronen->Delete(0); }},
        {"two deleted: index 1 is outside the list",
         [](THalbleiterForm& w) {
             // Deleting from the back keeps the lower index valid for the second call. The other
             // order would shift electron 2 to index 1 and then ask for an index that is gone.
             w.Elektronen->Delete(2);
             w.Elektronen->Delete(1);
         }},
        {"the dragged one captured and a new one freed at the hole",
         [](THalbleiterForm& w) {
             // Only electron 0 is left, so the new one gets index 1, the very index of the drag.
             // Neither the count nor the range of the index reveals the exchange.
             w.Elektronen->Delete(2);
             w.Elektronen->Delete(1);
             w.Elektronen->Add(MakeRealPoint(0, 0.3), ZeroPoint);
         }},
        {"a loaded crystal with a new list",
         [](THalbleiterForm& w) {
             w.Elektronen = std::make_unique<TElektronen>();
             w.Elektronen->Add(MakeRealPoint(1, 1), ZeroPoint);
             w.Elektronen->Add(MakeRealPoint(0, 0.3), ZeroPoint);
         }},
    };
    for (const Case& c : cases) {
        for (const bool release : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (release ? ", released" : ", moved"));
            // Each round starts with a fresh form, because the case before has changed its list
            // and atoms.
            SetUp();
            if (HasFatalFailure()) return;
            MotionOff();
            Atom(0, 1).Fehlstelle = 0;
            AddElectron(-1, 0);
            AddElectron(1, 0);
            AddElectron(0, 0.3);
            Move(At(1, 0), kLeft);
            ASSERT_EQ(f->DragIndex, 1);
            c.change(*f);
            // The positions are copied after the change and before the mouse event, so the
            // comparison shows what the event alone did.
            std::vector<TRealPoint> before;
            for (int i = 0; i < Electrons().Count(); ++i) before.push_back(Electrons().Items(i).Pos);

            if (release)
                EXPECT_NO_THROW(Up(At(1, 1)));
            else
                EXPECT_NO_THROW(Move(At(0.5, 1), kLeft));  // no electron under the mouse there

            EXPECT_EQ(f->DragIndex, -1);
            EXPECT_EQ(f->Fadings->Count(), 0);
            EXPECT_TRUE(popups.empty());  // a forgotten drag's release is no click on the core below
            // Must be fatal: with a longer list the loop below would read past the end of before.
            ASSERT_EQ(Electrons().Count(), int(before.size()));
            for (int i = 0; i < Electrons().Count(); ++i) EXPECT_TRUE(SamePoint(Electrons().Items(i).Pos, before[i])) << i;
            EXPECT_EQ(Atom(0, 1).Fehlstelle, 0);
        }
    }
}

TEST_F(MouseEditing, ReleasingAnyButtonOverACoreOpensTheDopingMenuThere) {
    for (const TMouseButton b : {TMouseButton::Left, TMouseButton::Right, TMouseButton::Middle}) {
        popups.clear();
        // The offset (40, 60) is off the core's centre, so the popup's place shows that the menu
        // opens at the mouse and not at the atom. The handler gets box coordinates, the menu
        // global ones.
        const QPoint p = InCell(-1, 1, 40, 60);
        Up(p, b);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0], f->PaintBox1->mapToGlobal(p));
        EXPECT_EQ(f->ClickX, -1);
        EXPECT_EQ(f->ClickY, 1);
        Up(InCell(1, 0, 64, 35), b);  // the corner of the core's square
        EXPECT_EQ(popups.size(), 2u);
        EXPECT_EQ(f->ClickX, 1);
        EXPECT_EQ(f->ClickY, 0);
    }
}

TEST_F(MouseEditing, ReleasingOverABondElectronKnocksItOut) {
    struct Case {
        int cx, cy, ox, oy, richtung;
    };
    // The bonds are numbered clockwise from the top: 0 top, 1 right, 2 bottom, 3 left. Each case
    // uses an atom of its own, since an atom with an open bond gives off no second electron.
    const Case cases[] = {{-1, 1, 50, 15, 0}, {0, 1, 85, 50, 1}, {1, 1, 50, 85, 2}, {-1, 0, 15, 50, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.richtung);
        // Fadings of earlier cases remain in the list, so the new pair is found by counting from
        // here.
        const int before = f->Fadings->Count();
        Up(InCell(c.cx, c.cy, c.ox, c.oy), TMouseButton::Right);
        const TAtom& a = Atom(c.cx, c.cy);
        EXPECT_EQ(a.Fehlstelle, c.richtung);
        EXPECT_TRUE(a.Busy);
        ASSERT_EQ(f->Fadings->Count(), before + 2);
        EXPECT_EQ(f->Fadings->Items(before).Kind, fkBreakElectron);
        EXPECT_TRUE(SamePoint(f->Fadings->Items(before).Pos, FehlstellenPos(a)));
        EXPECT_EQ(f->ClickX, c.cx);
        EXPECT_EQ(f->ClickY, c.cy);
        EXPECT_TRUE(popups.empty());
    }
}

TEST_F(MouseEditing, ReleasingOverTheBondOfAnAtomWithAHoleChangesNothing) {
    Atom(0, 0).Fehlstelle = 2;
    // The open bond is the bottom one, the click goes to the intact right one. It has no effect
    // either, in keeping with the cursor, which does not offer the energy there.
    Up(InCell(0, 0, 85, 50));
    EXPECT_EQ(Atom(0, 0).Fehlstelle, 2);
    EXPECT_FALSE(Atom(0, 0).Busy);
    EXPECT_EQ(f->Fadings->Count(), 0);
}

TEST_F(MouseEditing, ReleasingOverNothingSetsTheDefaultCursor) {
    // Starts from the hammer, so that the default cursor afterwards can only come from the
    // release.
    Move(InCell(0, 0, 50, 50));
    ASSERT_EQ(m->Cursor(), TEditCursor::Hammer);
    Up(InCell(0, 0, 5, 95));
    EXPECT_EQ(m->Cursor(), TEditCursor::Default);
    EXPECT_EQ(f->ClickX, 0);
    EXPECT_EQ(f->ClickY, 0);
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(f->Fadings->Count(), 0);
}

TEST_F(MouseEditing, AReleaseOutsideThePictureEditsNothingOutOfView) {
    f->ClickX = 7;
    // Pressed inside and released on the top bond of the atom just below the box.
    Up(QPoint(150, 215));
    Up(QPoint(-50, 50));  // on the core of atom (-2, 0), left of the box
    EXPECT_EQ(Atom(0, 2).Fehlstelle, -1);
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(f->ClickX, 7);
    EXPECT_EQ(f->Fadings->Count(), 0);
}

TEST_F(MouseEditing, TheDopingMenuCarriesItsThreeItemsAndActsOnTheClickedCell) {
    const QList<QAction*> items = m->DotierungPopup->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], m->Akzeptor1);
    EXPECT_EQ(m->Akzeptor1->text(), QStringLiteral("&Akzeptor"));
    EXPECT_EQ(m->Akzeptor1->data().toInt(), -1);
    EXPECT_EQ(m->Donator1->text(), QStringLiteral("&Donator"));
    EXPECT_EQ(m->Donator1->data().toInt(), 1);
    EXPECT_EQ(m->keineDotierung1->text(), QStringLiteral("&keine Dotierung"));
    EXPECT_EQ(m->keineDotierung1->data().toInt(), 0);

    // The release stores cell (1, 1); the three actions triggered below get no position and all
    // work on that stored cell.
    Up(InCell(1, 1, 50, 50), TMouseButton::Right);
    m->Akzeptor1->trigger();
    EXPECT_EQ(Atom(1, 1).Dotierung, -1);
    EXPECT_EQ(Atom(1, 1).Fehlstelle, 1);
    // Undoing the acceptor also closes its hole, so the donor that follows starts from an intact
    // atom.
    m->keineDotierung1->trigger();
    EXPECT_EQ(Atom(1, 1).Dotierung, 0);
    m->Donator1->trigger();
    EXPECT_EQ(Atom(1, 1).Dotierung, 1);
    EXPECT_EQ(Atom(-1, 0).Dotierung, 0);
}

TEST_F(MouseEditing, DopingIntactAtomsDonorsAndAcceptors) {
    struct Case {
        const char* name;
        int dotierung, fehlstelle, tag;
        int wantDotierung, wantFehlstelle;
        bool breaks;  // the donor's fifth electron sets off
    };
    // In Fehlstelle -1 means nothing missing, 0..3 the open bond and 4 the donor's fifth electron.
    // An acceptor with -1 has taken up an electron and is an ion; a donor is one when the value is
    // 4.
    const Case cases[] = {
        {"intact atom made an acceptor", 0, -1, -1, -1, 1, false},
        {"intact atom made a donor", 0, -1, 1, 1, 4, true},
        {"intact atom undoped", 0, -1, 0, 0, -1, false},
        {"donor ion undoped keeps its charge as a hole", 1, 4, 0, 0, 1, false},
        {"donor ion made a donor again", 1, 4, 1, 1, 4, false},
        {"donor holding its electron made a donor again", 1, -1, 1, 1, 4, true},
        {"acceptor ion gets its hole back", -1, -1, -1, -1, 1, false},
        {"acceptor hole moved to bond 3 comes back to bond 1", -1, 3, -1, -1, 1, false},
        {"atom with a hole made a donor keeps the hole", 0, 2, 1, 1, 2, false},
        {"acceptor made a donor keeps its open bond", -1, 1, 1, 1, 1, false},
        {"donor ion made an acceptor", 1, 4, -1, -1, 1, false},
        {"acceptor undoped: the atom's fourth electron fills its hole", -1, 1, 0, 0, -1, false},
        {"acceptor ion undoped: its captured electron goes free", -1, -1, 0, 0, -1, false},
    };
    const int x = 1, y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TAtom& a = Atom(x, y);
        // All cases share one atom, so its three fields are set anew and no case inherits the
        // result of the one before.
        a.Dotierung = c.dotierung;
        a.Fehlstelle = c.fehlstelle;
        a.Busy = false;
        f->ClickX = x;
        f->ClickY = y;
        const int fadings = f->Fadings->Count();
        const int charge = Ladung(a), electrons = f->Elektronen->Count();
        m->DotierungItemClick(c.tag);
        // Undoping never changes the crystal's charge: a crystal without doping keeps
        // as many free electrons as holes.
        if (c.tag == 0) {
            // Charge minus free electrons has to stay the same. For the acceptor ion it is -1 - 0
            // before and 0 - 1 after, as its electron joins the list; for the donor ion the +1
            // stays, now as a hole.
            EXPECT_EQ(Ladung(a) - f->Elektronen->Count(), charge - electrons);
        }
        EXPECT_EQ(a.Dotierung, c.wantDotierung);
        EXPECT_EQ(a.Fehlstelle, c.wantFehlstelle);
        EXPECT_EQ(a.Busy, c.breaks);
        if (c.breaks) {
            ASSERT_EQ(f->Fadings->Count(), fadings + 2);
            const TFading& e = f->Fadings->Items(fadings);
            EXPECT_EQ(e.Kind, fkBreakElectron);
            // The fifth electron starts 0.28 right of and above the atom's centre. Rows count
            // downwards, so minus is up.
            EXPECT_DOUBLE_EQ(e.Pos.X, x + 0.28);
            EXPECT_DOUBLE_EQ(e.Pos.Y, y - 0.28);
            EXPECT_EQ(e.Vel.X, 1);  // off to the upper right
            EXPECT_EQ(e.Vel.Y, -1);
        } else {
            EXPECT_EQ(f->Fadings->Count(), fadings);
        }
    }
}

TEST_F(MouseEditing, DopingRedrawsTheCell) {
    // A pixel of the right bond electron's ball that neither the rods nor the core cover.
    const QPoint ball = InCell(0, 1, 85, 42);
    const QImage& back = f->BackBitmap->Image();
    // Guards the test itself: if the ball were not drawn here at the start, the black pixel
    // expected below would prove nothing.
    ASSERT_NE(PixelAt(back, ball.x(), ball.y()), RGB(0, 0, 0));
    f->ClickX = 0;
    f->ClickY = 1;
    // The acceptor opens bond 1, the right one, and its ball disappears. The timers are stopped
    // and no paint is requested, so the picture can only change through this call.
    m->DotierungItemClick(-1);
    EXPECT_EQ(PixelAt(back, ball.x(), ball.y()), RGB(0, 0, 0));
    m->DotierungItemClick(0);  // the atom's fourth electron fills the hole, and the gap in the picture
    EXPECT_NE(PixelAt(back, ball.x(), ball.y()), RGB(0, 0, 0));
}

TEST_F(MouseEditing, ATagOutsideTheDopingRangeIsARangeError) {
    f->ClickX = 1;
    f->ClickY = 1;
    // The two nearest values outside -1..1. The atom must be unchanged after the exception, so the
    // tag has to be checked before anything is written.
    for (const int tag : {2, -2}) {
        EXPECT_THROW(m->DotierungItemClick(tag), ERangeError);
        EXPECT_EQ(Atom(1, 1).Dotierung, 0);
        EXPECT_EQ(Atom(1, 1).Fehlstelle, -1);
    }
}

TEST_F(MouseEditing, RealMouseEventsOfThePaintBoxReachTheHandlers) {
    const QPoint core = InCell(0, 0, 50, 50);
    // From here on Qt delivers the events, which also tests that the handlers are attached and
    // that buttons and positions are translated; the other tests call the handlers directly.
    QTest::mouseMove(f->PaintBox1, core);
    QTest::mouseClick(f->PaintBox1, Qt::RightButton, {}, core);
    EXPECT_EQ(popups.size(), 1u);
    EXPECT_EQ(m->Cursor(), TEditCursor::Hammer);

    MotionOff();
    Atom(0, 1).Fehlstelle = 0;
    AddElectron(1, 0);
    QTest::mousePress(f->PaintBox1, Qt::LeftButton, {}, At(1, 0));
    // The drop is again 0.5 above the hole at (0, 0.65), so press, move and release together must
    // end in a capture.
    QTest::mouseMove(f->PaintBox1, At(0, 0.15));
    QTest::mouseRelease(f->PaintBox1, Qt::LeftButton, {}, At(0, 0.15));
    EXPECT_EQ(Electrons().Count(), 0);
    EXPECT_EQ(Atom(0, 1).Fehlstelle, -1);

    // The form outlives the editor here. Its paint box must have lost all three handlers, or the
    // next mouse event would call into a destroyed object.
    m.reset();
    EXPECT_FALSE(f->PaintBox1->OnMouseDown);
    EXPECT_FALSE(f->PaintBox1->OnMouseMove);
    EXPECT_FALSE(f->PaintBox1->OnMouseUp);
}

}  // namespace
}  // namespace trelvano
