// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "MouseEditing.h"

#include <algorithm>

#include "CrystalTicks.h"
#include "Cursors.h"
#include "HL.h"
#include "Language.h"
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
    Akzeptor1 = item(Tr("MouseEditing", "&Akzeptor"), -1);
    Donator1 = item(Tr("MouseEditing", "&Donator"), 1);
    keineDotierung1 = item(Tr("MouseEditing", "&keine Dotierung"), 0);
    ShowPopup = [this](QPoint at) { DotierungPopup->popup(at); };

    f_.PaintBox1->OnMouseDown = [this](TMouseButton b, TShiftState s, int x, int y) {
        PaintBox1MouseDown(b, s, x, y);
    };
    f_.PaintBox1->OnMouseMove = [this](TShiftState s, int x, int y) { PaintBox1MouseMove(s, x, y); };
    f_.PaintBox1->OnMouseUp = [this](TMouseButton b, TShiftState s, int x, int y) {
        PaintBox1MouseUp(b, s, x, y);
    };
    f_.PaintBox1->OnKeyDown = [this](int key, TShiftState s) { return KeyDown(key, s); };
    f_.PaintBox1->OnTabFocus = [this] { StartKeyCursor(); };
    f_.PaintBox1->setFocusPolicy(Qt::StrongFocus);
}

TMouseEditing::~TMouseEditing() {
    f_.PaintBox1->OnMouseDown = nullptr;
    f_.PaintBox1->OnMouseMove = nullptr;
    f_.PaintBox1->OnMouseUp = nullptr;
    f_.PaintBox1->OnKeyDown = nullptr;
    f_.PaintBox1->OnTabFocus = nullptr;
    delete DotierungPopup;
}

void TMouseEditing::SetCursor(TEditCursor c) {
    if (c == cursor_) return;
    cursor_ = c;
    f_.PaintBox1->setCursor(CursorOf(c));
}

bool TMouseEditing::InsidePaintBox(std::int32_t x, std::int32_t y) const {
    if (!(x >= 0 && y >= 0 && x < f_.PaintBox1->width() && y < f_.PaintBox1->height())) return false;
    // The black margin around the whole cells is no crystal: nothing there to edit.
    const TCellPixel cp = PixelZuZelle(f_.View, x, y);
    const TCrystalView& v = f_.View;
    return cp.CellX >= v.ColMin && cp.CellX <= v.ColMax && cp.CellY >= v.RowMin && cp.CellY <= v.RowMax;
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
        TRealPoint p = PixelZuPunkt(f_.View, x, y);
        TElektronen& list = *f_.Elektronen;
        if (f_.DragIndex >= 0) {
            // The dragged electron follows the mouse, but stays in the crystal, where
            // it is counted: dragged over the margin or out of the picture it waits
            // on the edge.
            const TCrystalView& v = f_.View;
            const TRealPoint at = TElectronBox::AroundCells(v.ColMin, v.ColMax, v.RowMin, v.RowMax).Clamp(p);
            list.Items(f_.DragIndex).Pos = at;
            dragPos_ = at;
            p = at;  // the electron is still under the drag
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
            BreakBond(cp.CellX, cp.CellY, sub(hit, std::int32_t(htBondTop)));
            break;
    }
}

void TMouseEditing::BreakBond(std::int32_t x, std::int32_t y, std::int32_t bond) {
    // Only an atom that misses no electron loses one; a click on any other edits nothing.
    if (f_.Gitter->GetAtom(x, y).Fehlstelle == -1) f_.Edited();
    BindungAufbrechen(SimWorldOf(f_), x, y, bond);
}

void TMouseEditing::DotierungItemClick(int tag) {
    const std::int32_t x = f_.ClickX, y = f_.ClickY;
    TAtom& a = f_.Gitter->GetAtom(x, y);
    const int was = a.Dotierung;
    a.Dotierung = tag;
    f_.Edited();
    if (tag == 0 && was != 0) {
        // An atom of the crystal's own kind again keeps the crystal neutral, so that
        // one without doping has as many free electrons as holes: a donor ion's
        // missing fifth electron becomes a missing bond electron, a hole; a neutral
        // acceptor's hole is filled by the fourth electron the atom now brings; an
        // acceptor ion's captured electron has no bond left and goes free.
        if (a.Fehlstelle == 4) {
            a.Fehlstelle = 1;
        } else if (was == -1 && a.Fehlstelle == -1) {
            f_.Elektronen->Add(MakeRealPoint(x + 0.28, y - 0.28), ZeroPoint);
        } else if (was == -1 && !a.Busy) {
            a.Fehlstelle = -1;
        }
    }
    // An acceptor has one bond electron fewer: its hole starts on the right bond.
    if (a.Dotierung == -1) a.Fehlstelle = 1;
    // A donor's fifth electron leaves at once, unless the atom already misses one.
    if (a.Dotierung == 1) BindungAufbrechen(SimWorldOf(f_), x, y, 4);
    f_.ZelleZeichnen(x, y, false);
}

void TMouseEditing::ShowKeyCursor() {
    if (!keyUsed_) return;
    const TCrystalView& v = f_.View;
    KeyX = std::clamp(KeyX, v.ColMin, std::max(v.ColMin, v.ColMax));
    KeyY = std::clamp(KeyY, v.RowMin, std::max(v.RowMin, v.RowMax));
    f_.PaintBox1->SetMarker(QRect(v.CellLeft(KeyX), v.CellTop(KeyY), v.CellSize, v.CellSize));
}

bool TMouseEditing::StartKeyCursor() {
    if (keyUsed_) return false;
    keyUsed_ = true;
    KeyX = (f_.View.ColMin + f_.View.ColMax) / 2;
    KeyY = (f_.View.RowMin + f_.View.RowMax) / 2;
    ShowKeyCursor();
    return true;
}

bool TMouseEditing::KeyDown(int key, TShiftState shift) {
    if (shift.Ctrl || shift.Alt) return false;
    static const struct {
        int Key, Dx, Dy, Bond;
    } arrows[] = {
        {Qt::Key_Up, 0, -1, 0}, {Qt::Key_Right, 1, 0, 1}, {Qt::Key_Down, 0, 1, 2}, {Qt::Key_Left, -1, 0, 3}};
    const auto arrow = std::find_if(std::begin(arrows), std::end(arrows), [key](const auto& a) { return a.Key == key; });
    // The doping keys are the menu's letters, in the menu's language.
    QAction* dopingItem = nullptr;
    for (QAction* a : {Akzeptor1, Donator1, keineDotierung1}) {
        const QKeySequence letter = QKeySequence::mnemonic(a->text());
        if (!letter.isEmpty() && letter[0].key() == key) dopingItem = a;
    }
    const bool doping = dopingItem != nullptr;
    const bool known = arrow != std::end(arrows) || doping || key == Qt::Key_Space || key == Qt::Key_Return ||
                       key == Qt::Key_Enter;
    if (!known) return false;
    // The first key shows the cursor in the middle of the picture; an arrow does no more.
    if (StartKeyCursor() && arrow != std::end(arrows)) return true;
    if (carrying_) {
        // Switching the motion on ends a carry, as it ends a drag with the mouse.
        if (f_.ElektronButton->Down()) f_.DragIndex = -1;
        CheckDrag();
        if (f_.DragIndex < 0) carrying_ = false;
    }

    if (arrow != std::end(arrows) && shift.Shift) {
        BreakBond(KeyX, KeyY, arrow->Bond);
    } else if (arrow != std::end(arrows)) {
        KeyX = chk::add<std::int32_t>(KeyX, arrow->Dx);
        KeyY = chk::add<std::int32_t>(KeyY, arrow->Dy);
        ShowKeyCursor();
        if (carrying_) {
            const TRealPoint p = MakeRealPoint(KeyX, KeyY);
            f_.Elektronen->Items(f_.DragIndex).Pos = p;
            dragPos_ = p;
        }
    } else if (doping) {
        f_.ClickX = KeyX;
        f_.ClickY = KeyY;
        DotierungItemClick(dopingItem->data().toInt());
    } else if (key == Qt::Key_Space && carrying_) {
        // Put down where the cursor is, as a mouse button let go there.
        carrying_ = false;
        const int i = f_.DragIndex;
        f_.DragIndex = -1;
        ElektronEinfangen(SimWorldOf(f_), i);
    } else if (key == Qt::Key_Space) {
        // Like the mouse, only while the electrons stand still; the nearest within one atom's distance.
        if (f_.ElektronButton->Down()) return true;
        const TRealPoint at = MakeRealPoint(KeyX, KeyY);
        int nearest = -1;
        Real best = 1.0;
        for (int i = 0; i < f_.Elektronen->Count(); ++i) {
            const Real d = Dist2(at, f_.Elektronen->Items(i).Pos);
            if (d <= best) {
                best = d;
                nearest = i;
            }
        }
        if (nearest < 0) return true;
        StartDrag(nearest);
        carrying_ = true;
        const TRealPoint p = MakeRealPoint(KeyX, KeyY);
        f_.Elektronen->Items(nearest).Pos = p;
        dragPos_ = p;
    } else {
        f_.ClickX = KeyX;
        f_.ClickY = KeyY;
        const TCrystalView& v = f_.View;
        const QPoint centre(v.CellLeft(KeyX) + v.CellSize / 2, v.CellTop(KeyY) + v.CellSize / 2);
        ShowPopup(f_.PaintBox1->mapToGlobal(centre));
    }
    return true;
}

}  // namespace trelvano
