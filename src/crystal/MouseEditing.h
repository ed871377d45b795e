// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Mouse editing of the crystal window: the cursor tells what a click will do,
// a click on a core opens the doping menu, a click on a bond electron knocks it
// out, and while the electrons stand still a free electron can be dragged with
// the left button and dropped into a hole.
#include <QCursor>
#include <QMenu>
#include <QPoint>
#include <cstdint>
#include <functional>

#include "Controls.h"
#include "CrystalView.h"
#include "RealPoint.h"

namespace trelvano {

class THalbleiterForm;
class TElektron;
class TElektronen;

// A paint-box pixel as the cell under it and the offset inside that cell.
struct TCellPixel {
    std::int32_t CellX = 0, OffX = 0;
    std::int32_t CellY = 0, OffY = 0;
    friend bool operator==(const TCellPixel&, const TCellPixel&) = default;
};

// Floor division of the pixel's distance from the origin by the cell size: the
// offsets are always 0 .. CellSize - 1, also left of or above cell (0, 0) and
// for pixels outside the paint box.
TCellPixel PixelZuZelle(const TCrystalView& v, std::int32_t px, std::int32_t py);

// The lattice point (in lattice units) under a paint-box pixel.
TRealPoint PixelZuPunkt(const TCrystalView& v, std::int32_t px, std::int32_t py);

// What the paint box's cursor announces.
enum class TEditCursor { Default, Drag, EnergiePlus, Hammer };

// The cursor over the lattice for a hit code of HitTest on an atom missing the
// electron fehlstelle (-1 none). Over a bond that cannot break the cursor stays
// what it was.
TEditCursor LatticeCursor(std::int32_t hit, int fehlstelle, TEditCursor current);

// The platform cursor: default arrow, drag cursor, or the registered slots 5 and 7.
QCursor CursorOf(TEditCursor c);

// The mouse handlers and the doping menu of one crystal window. Construction
// hooks PaintBox1's mouse-down, mouse-move and mouse-up events; the object
// must die before the window's widgets do.
class TMouseEditing {
public:
    explicit TMouseEditing(THalbleiterForm& form);
    ~TMouseEditing();
    TMouseEditing(const TMouseEditing&) = delete;
    TMouseEditing& operator=(const TMouseEditing&) = delete;

    // Pressing the left button on a free electron while the electrons stand
    // still picks it up at once, so that a quick first move cannot leave it behind.
    void PaintBox1MouseDown(TMouseButton button, TShiftState shift, std::int32_t x, std::int32_t y);
    void PaintBox1MouseMove(TShiftState shift, std::int32_t x, std::int32_t y);
    void PaintBox1MouseUp(TMouseButton button, TShiftState shift, std::int32_t x, std::int32_t y);
    // Sets the doping of the cell ClickX, ClickY to tag (-1, 0, 1; range error otherwise).
    void DotierungItemClick(int tag);
    // Knocks the electron of that bond out of the atom by hand (BindungAufbrechen).
    void BreakBond(std::int32_t x, std::int32_t y, std::int32_t bond);

    TEditCursor Cursor() const { return cursor_; }

    // The same edits by keyboard, on the atom under a keyboard cursor: arrows move
    // it, Shift+arrow knocks out the bond electron on that side, the doping menu's
    // letters dope as its items do (Enter opens that menu), Space picks up the
    // free electron nearest the cursor, carries it with the arrows and puts it
    // down again. Returns whether the key was one of these.
    bool KeyDown(int key, TShiftState shift);
    // The atom under the keyboard cursor, and whether the keys have shown it yet.
    std::int32_t KeyX = 0, KeyY = 0;
    bool KeyCursorShown() const { return keyUsed_; }
    bool Carrying() const { return carrying_; }
    // Keeps the cursor on a visible atom and its frame on that atom's cell.
    void ShowKeyCursor();

    QMenu* DotierungPopup;
    QAction* Akzeptor1;
    QAction* Donator1;
    QAction* keineDotierung1;
    // Opens the doping menu at a screen point; tests replace it to see the call.
    std::function<void(QPoint)> ShowPopup;

private:
    void SetCursor(TEditCursor c);
    void StartDrag(int index);
    // Forgets a drag whose index no longer names the electron that was picked up.
    void CheckDrag();
    bool InsidePaintBox(std::int32_t x, std::int32_t y) const;
    // Shows the keyboard cursor in the middle of the picture, the first time only; false if it showed already.
    bool StartKeyCursor();

    THalbleiterForm& f_;
    TEditCursor cursor_ = TEditCursor::Default;
    // Who is being dragged: the list, the electron and where the drag last put it.
    const TElektronen* dragList_ = nullptr;
    const TElektron* dragged_ = nullptr;
    TRealPoint dragPos_;
    bool keyUsed_ = false;
    bool carrying_ = false;
};

}  // namespace trelvano
