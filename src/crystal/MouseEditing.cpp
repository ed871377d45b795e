// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "MouseEditing.h"

#include "CrystalTicks.h"
#include "Cursors.h"
#include "HL.h"
#include "Simulation.h"

namespace trelvano {

using chk::sub;

namespace {

// Floor division with the remainder in 0 .. size - 1, whatever the sign of d.
void FloorDivide(std::int32_t d, std::int32_t size, std::int32_t& cell, std::int32_t& off) {
    // A window that has not sized itself yet has no cells to hit.
    if (size <= 0) throw EError("Division durch Null");
    cell = d / size;
    off = d % size;
    if (off < 0) {
        cell = sub(cell, 1);
        off += size;
    }
}

}  // namespace

TCellPixel PixelZuZelle(const TCrystalView& v, std::int32_t px, std::int32_t py) {
    TCellPixel r;
    FloorDivide(sub(px, v.OriginX), v.CellSize, r.CellX, r.OffX);
    FloorDivide(sub(py, v.OriginY), v.CellSize, r.CellY, r.OffY);
    return r;
}

TRealPoint PixelZuPunkt(const TCrystalView& v, std::int32_t px, std::int32_t py) {
    const Real c = v.CellSize;
    return MakeRealPoint((Real(px) - v.OriginX) / c - 0.5, (Real(py) - v.OriginY) / c - 0.5);
}

TEditCursor LatticeCursor(std::int32_t hit, int fehlstelle, TEditCursor current) {
    switch (hit) {
        case htCore:
            return TEditCursor::Hammer;
        case htBondTop:
        case htBondRight:
        case htBondBottom:
        case htBondLeft:
            // Only an atom that misses no electron can lose one.
            return fehlstelle == -1 ? TEditCursor::EnergiePlus : current;
        default:
            return TEditCursor::Default;
    }
}

QCursor CursorOf(TEditCursor c) {
    switch (c) {
        case TEditCursor::Drag:
            return QCursor(Qt::DragMoveCursor);
        case TEditCursor::EnergiePlus:
            return CursorFor(crEnergiePlus);
        case TEditCursor::Hammer:
            return CursorFor(crHammer);
        default:
            return QCursor(Qt::ArrowCursor);
    }
}

TMouseEditing::TMouseEditing(THalbleiterForm& form) : f_(form) {
    DotierungPopup = new QMenu(&form);
    const auto item = [this](const QString& caption, int tag) {
        QAction* a = DotierungPopup->addAction(caption);
        a->setData(tag);
        OnTriggered(a, DotierungPopup, [this, tag] { DotierungItemClick(tag); });
        return a;
    };
    Akzeptor1 = item(QStringLiteral("&Akzeptor"), -1);
    Donator1 = item(QStringLiteral("&Donator"), 1);
    keineDotierung1 = item(QStringLiteral("&keine Dotierung"), 0);
    ShowPopup = [this](QPoint at) { DotierungPopup->popup(at); };

    f_.PaintBox1->OnMouseDown = [this](TMouseButton b, TShiftState s, int x, int y) {
        PaintBox1MouseDown(b, s, x, y);
    };
    f_.PaintBox1->OnMouseMove = [this](TShiftState s, int x, int y) { PaintBox1MouseMove(s, x, y); };
    f_.PaintBox1->OnMouseUp = [this](TMouseButton b, TShiftState s, int x, int y) {
        PaintBox1MouseUp(b, s, x, y);
    };
}

TMouseEditing::~TMouseEditing() {
    f_.PaintBox1->OnMouseDown = nullptr;
    f_.PaintBox1->OnMouseMove = nullptr;
    f_.PaintBox1->OnMouseUp = nullptr;
    delete DotierungPopup;
}

void TMouseEditing::SetCursor(TEditCursor c) {
    if (c == cursor_) return;
    cursor_ = c;
    f_.PaintBox1->setCursor(CursorOf(c));
}

bool TMouseEditing::InsidePaintBox(std::int32_t x, std::int32_t y) const {
    return x >= 0 && y >= 0 && x < f_.PaintBox1->width() && y < f_.PaintBox1->height();
}

void TMouseEditing::StartDrag(int index) {
    const TElektron& e = f_.Elektronen->Items(index);
    f_.DragIndex = index;
    dragList_ = f_.Elektronen.get();
    dragged_ = &e;
    dragPos_ = e.Pos;
}

void TMouseEditing::CheckDrag() {
    const int i = f_.DragIndex;
    if (i < 0) return;
    const TElektronen* list = f_.Elektronen.get();
    // The electron must still sit at this index of the same list, where the drag
    // left it: a deleted electron's place may be taken by a new one.
    const bool same = list == dragList_ && i < list->Count() && &list->Items(i) == dragged_ &&
                      SamePoint(list->Items(i).Pos, dragPos_);
    if (!same) f_.DragIndex = -1;
}

void TMouseEditing::PaintBox1MouseDown(TMouseButton button, TShiftState, std::int32_t x, std::int32_t y) {
    if (button != TMouseButton::Left || f_.ElektronButton->Down()) return;
    const int under = f_.Elektronen->FindAt(PixelZuPunkt(f_.View, x, y));
    if (under < 0) return;
    StartDrag(under);
    SetCursor(TEditCursor::Drag);
}

void TMouseEditing::PaintBox1MouseMove(TShiftState shift, std::int32_t x, std::int32_t y) {
    CheckDrag();
    if (f_.DragIndex >= 0 && !shift.Left) f_.DragIndex = -1;

    const bool moving = f_.ElektronButton->Down();
    TEditCursor c = cursor_;
    if (!moving) {
        const TRealPoint p = PixelZuPunkt(f_.View, x, y);
        TElektronen& list = *f_.Elektronen;
        if (f_.DragIndex >= 0) {
            // The dragged electron follows the mouse, also beyond the visible cells.
            list.Items(f_.DragIndex).Pos = p;
            dragPos_ = p;
        }
        const int under = list.FindAt(p);
        if (under >= 0) {
            c = TEditCursor::Drag;
            if (shift.Left) StartDrag(under);
        } else {
            c = TEditCursor::Default;
        }
    }

    if (moving || c == TEditCursor::Default) {
        f_.DragIndex = -1;
        if (InsidePaintBox(x, y)) {
            const TCellPixel cp = PixelZuZelle(f_.View, x, y);
            const std::int32_t hit = f_.Graphics->HitTest(cp.OffX, cp.OffY);
            const int fehlstelle = hit >= htBondTop ? int(f_.Gitter->GetAtom(cp.CellX, cp.CellY).Fehlstelle) : -1;
            c = LatticeCursor(hit, fehlstelle, c);
        } else {
            c = TEditCursor::Default;
        }
    }
    SetCursor(c);
}

void TMouseEditing::PaintBox1MouseUp(TMouseButton, TShiftState, std::int32_t x, std::int32_t y) {
    if (f_.DragIndex >= 0) {
        // The release ends the drag, whether or not the electron is still the one picked up.
        CheckDrag();
        const int i = f_.DragIndex;
        f_.DragIndex = -1;
        if (i >= 0) ElektronEinfangen(SimWorldOf(f_), i);
        return;
    }

    // A button pressed inside and released outside the picture edits nothing out of view.
    if (!InsidePaintBox(x, y)) return;
    const TCellPixel cp = PixelZuZelle(f_.View, x, y);
    f_.ClickX = cp.CellX;
    f_.ClickY = cp.CellY;
    const std::int32_t hit = f_.Graphics->HitTest(cp.OffX, cp.OffY);
    switch (hit) {
        case htNothing:
            SetCursor(TEditCursor::Default);
            break;
        case htCore:
            ShowPopup(f_.PaintBox1->mapToGlobal(QPoint(x, y)));
            break;
        default:
            BindungAufbrechen(SimWorldOf(f_), cp.CellX, cp.CellY, sub(hit, std::int32_t(htBondTop)));
            break;
    }
}

void TMouseEditing::DotierungItemClick(int tag) {
    const std::int32_t x = f_.ClickX, y = f_.ClickY;
    TAtom& a = f_.Gitter->GetAtom(x, y);
    a.Dotierung = tag;
    // An acceptor has one bond electron fewer: its hole starts on the right bond.
    if (a.Dotierung == -1) a.Fehlstelle = 1;
    // A donor's fifth electron leaves at once, unless the atom already misses one.
    if (a.Dotierung == 1) BindungAufbrechen(SimWorldOf(f_), x, y, 4);
    f_.ZelleZeichnen(x, y, false);
}

}  // namespace trelvano
