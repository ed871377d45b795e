// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BandWindow.h"

#include <QLocale>
#include <QResizeEvent>
#include <algorithm>
#include <cstring>

#include "BandPicture.h"
#include "Handler.h"
#include "Language.h"

namespace trelvano {

TBandCounts CountBands(const TBands& b) {
    TBandCounts n;
    if (const auto* c = std::get_if<TCrystalBands>(&b)) {
        n.Electrons = static_cast<int>(c->Electrons.size());
        n.Holes = static_cast<int>(c->Holes.size());
        for (const TBandDopants& d : c->Dopants) (d.Donor ? n.Donors : n.Acceptors) += d.Count;
    } else if (const auto* d = std::get_if<TDiodeBands>(&b)) {
        n.Electrons = static_cast<int>(d->Electrons.size() + d->MajorityElectrons.size());
        n.Holes = static_cast<int>(d->Holes.size() + d->MajorityHoles.size());
    }
    return n;
}

namespace {
QString EVText(double e) { return QLocale().toString(e * kGapEV, 'f', 2); }

// The squares of kTile that the given device rectangles touch, in a box of the
// given size: a few pieces to restore and show instead of one for every carrier.
QRegion TilesUnder(const std::vector<QRect>& rects, int scale, QSize box) {
    constexpr int kTile = 32;
    const int cols = (box.width() + kTile - 1) / kTile, rows = (box.height() + kTile - 1) / kTile;
    if (cols <= 0 || rows <= 0 || rects.empty()) return {};
    std::vector<char> hit(static_cast<std::size_t>(cols) * rows, 0);
    const int side = kTile * scale;
    for (const QRect& r : rects) {
        const int x1 = std::min(r.right() / side, cols - 1), y1 = std::min(r.bottom() / side, rows - 1);
        for (int ty = r.top() / side; ty <= y1; ++ty)
            for (int tx = r.left() / side; tx <= x1; ++tx) hit[static_cast<std::size_t>(ty) * cols + tx] = 1;
    }
    std::vector<QRect> pieces;
    for (int ty = 0; ty < rows; ++ty) {
        for (int tx = 0; tx < cols;) {
            if (!hit[static_cast<std::size_t>(ty) * cols + tx]) {
                ++tx;
                continue;
            }
            const int start = tx;
            while (tx < cols && hit[static_cast<std::size_t>(ty) * cols + tx]) ++tx;
            pieces.push_back(
                QRect(start * kTile, ty * kTile, (tx - start) * kTile, kTile).intersected(QRect(QPoint(), box)));
        }
    }
    QRegion region;
    region.setRects(pieces.data(), static_cast<int>(pieces.size()));
    return region;
}

// Copies the pieces of region (logical) from one picture into another of the same size.
void CopyPieces(QImage& to, const QImage& from, const QRegion& region, int scale) {
    const QRect all = to.rect();
    const uchar* source = from.constBits();
    uchar* target = to.bits();
    const qsizetype stride = to.bytesPerLine();
    for (const QRect& logical : region) {
        const QRect r = QRect(logical.topLeft() * scale, logical.size() * scale).intersected(all);
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y) * stride + r.left() * 4;
            std::memcpy(target + at, source + at, static_cast<std::size_t>(r.width()) * 4);
        }
    }
}

// Every carrier the picture stamps, and about as many again for each jump's dots.
int Stamps(const TBands& b) {
    const TBandCounts n = CountBands(b);
    const auto* c = std::get_if<TCrystalBands>(&b);
    const auto* d = std::get_if<TDiodeBands>(&b);
    return n.Electrons + n.Holes + 8 * static_cast<int>(c ? c->Jumps.size() : d ? d->Jumps.size() : 0);
}
}  // namespace

TBandForm::TBandForm(TWorkbenchTime& time, std::function<TBands()> source, std::function<TBandsKey()> changes,
                     QWidget* parent)
    : TMdiChild(parent), source_(std::move(source)), changes_(std::move(changes)) {
    OpensMaximized = false;
    PaintBox1 = new TPaintBox(this);
    // Its carrier stamps and tiles are counted in whole device pixels per logical one.
    PaintBox1->SetWholeScale(true);
    // A paint draws only for a new size or scale: the ticks draw what changed.
    PaintBox1->OnPaint = [this] {
        const QImage& img = PaintBox1->Canvas().Image();
        if (img.size() != drawnSize_ || img.devicePixelRatio() != drawnRatio_) Paint();
    };
    PaintBox1->setFocusPolicy(Qt::StrongFocus);
    SetAccessible(PaintBox1, Tr("TBandForm", "Bändermodell"));
    PaintBox1->Describe = [this] { return Describe(); };
    DrawTimer = new TTimer(this, kTickMs);
    DrawTimer->OnTimer = [this] { Guarded([this] { Tick(); }); };
    DrawTimer->SetTime(&time);
    SetDesignSize(QSize(560, 420));
    setWindowTitle(Tr("TBandForm", "Bändermodell"));
    OnLanguageChange(this, [this] {
        back_.reset();  // its names are in the old language
        Paint();
        PaintBox1->Invalidate();
    });
    BandMenu = new QMenu(Tr("TBandForm", "&Bändermodell"), this);
    FermiItem = BandMenu->addAction(Tr("TBandForm", "&Fermi-Niveau"));
    FermiItem->setCheckable(true);
    FermiItem->setChecked(false);
    OnTriggered(FermiItem, this, [this] { SetShowsFermi(FermiItem->isChecked()); });
    if (changes_) key_ = changes_();
    if (source_) shown_ = source_(), ++read_;
    DrawTimer->SetEnabled(true);
}

void TBandForm::resizeEvent(QResizeEvent*) { PaintBox1->setGeometry(rect()); }

bool TBandForm::ShowsFermi() const { return FermiItem->isChecked(); }

void TBandForm::SetShowsFermi(bool on) {
    FermiItem->setChecked(on);
    back_.reset();  // the lines belong to the background
    Paint();
    PaintBox1->Invalidate();
}

void TBandForm::Tick() {
    // The carriers of a hot crystal move on every tick, and its picture costs more
    // than the tick: a change right after a picture waits, the longer the more
    // carriers that picture held: ten pictures a second for a hundred or so
    // carriers, three for a thousand or more.
    const bool mayDraw = wait_ == 0;
    if (wait_ > 0) --wait_;
    if (Changed() && mayDraw && Refresh()) wait_ = std::min(kLongestWait, 1 + Stamps(shown_) / kCarriersPerWait);
}

void TBandForm::ShowStanding() {
    // What a tick left waiting is shown now: the window stands with its workbench.
    if (Changed()) Refresh();
}

bool TBandForm::Changed() {
    if (!changes_) return true;
    const TBandsKey now = changes_();
    if (now != key_) {
        key_ = now;
        pending_ = true;
    }
    return pending_;
}

bool TBandForm::Refresh() {
    pending_ = false;
    if (!source_) return false;
    TBands now = source_();
    ++read_;
    // A workbench at rest gives the same bands again: nothing to draw.
    if (now == shown_) return false;
    shown_ = std::move(now);
    const QRegion changed = Paint();
    // At a fractional ratio the picture is reduced on its way to the screen: in
    // pieces, their edges would be sampled differently from the whole.
    if (PaintBox1->devicePixelRatioF() == PaintBox1->Canvas().Scale())
        PaintBox1->Invalidate(changed);
    else
        PaintBox1->Invalidate();
    return true;
}

QRegion TBandForm::Paint() {
    TCanvas& c = PaintBox1->Canvas();
    const QImage& img = c.Image();
    // The bands, names and levels change seldom: drawn once, then copied under the carriers.
    const bool sameBack = back_ && back_->Image().size() == img.size() &&
                          back_->Image().devicePixelRatio() == img.devicePixelRatio() && backFor_.index() == shown_.index() &&
                          std::visit(
                              [this](const auto& now) {
                                  return SameBackground(now, std::get<std::decay_t<decltype(now)>>(backFor_));
                              },
                              shown_);
    // The canvas still holds the last picture over this background: only the pixels
    // under its carriers need the background back.
    const bool onLast = sameBack && img.size() == drawnSize_ && img.devicePixelRatio() == drawnRatio_;
    if (!sameBack) {
        back_ = std::make_unique<TBitmap>(c.Width(), c.Height(), c.Scale());
        if (const auto* b = std::get_if<TCrystalBands>(&shown_))
            names_ = DrawCrystalBackground(back_->Canvas(), *b, ShowsFermi());
        else
            names_ = DrawDiodeBackground(back_->Canvas(), std::get<TDiodeBands>(shown_), ShowsFermi());
        backFor_ = shown_;
    }
    c.ClearClip();
    c.CopyMode = TCopyMode::SrcCopy;
    const QSize box(c.Width(), c.Height());
    QRegion changed;
    if (onLast) {
        CopyPieces(c.Image(), back_->Image(), underLast_, c.Scale());
        changed = underLast_;
    } else {
        c.Draw(0, 0, back_->Image());
        changed = QRegion(PaintBox1->rect());
    }
    carriers_.clear();
    if (const auto* b = std::get_if<TCrystalBands>(&shown_))
        DrawCrystalCarriers(c, *b, stamps_, &carriers_);
    else
        DrawDiodeCarriers(c, std::get<TDiodeBands>(shown_), stamps_, &carriers_);
    PutNamesOver(c, names_);
    // The next picture restores these squares; this one shows them too.
    underLast_ = TilesUnder(carriers_, c.Scale(), box);
    if (onLast) changed += underLast_;
    drawnSize_ = img.size();
    drawnRatio_ = img.devicePixelRatio();
    ++drawn_;
    lastChange_ = changed;
    return changed;
}

void ShowBandWindow(QPointer<TBandForm>& window, TMdiChild* workbench, TWorkbenchTime& time,
                    std::function<TBands()> source, std::function<TBandsKey()> changes) {
    if (window) {
        BringChildBack(window);
        return;
    }
    window = new TBandForm(time, std::move(source), std::move(changes));
    window->BelongTo(workbench, [] { return Tr("TBandForm", "Bändermodell"); });
    ShowChildWindow(window);
}

QString TBandForm::Describe() const {
    const TBandCounts n = CountBands(shown_);
    if (const auto* d = std::get_if<TDiodeBands>(&shown_)) {
        if (d->Apart)
            return Tr("TBandForm",
                      "Bändermodell der Diode: p-Teil und n-Teil liegen getrennt, %1 % der Bildbreite voneinander, "
                      "ihre Bänder auf gleicher Höhe.")
                .arg(qRound(d->Gap * 100));
        return Tr("TBandForm",
                  "Bändermodell der Diode: Leitungsband oben, Valenzband unten. Über der Raumladungszone biegen sich die "
                  "Bänder um %1 eV. %2 Elektronen im n-Teil, %3 Löcher im p-Teil, %4 Elektronen und %5 Löcher auf dem "
                  "Weg über die Stufe.")
            .arg(EVText(d->Barrier))
            .arg(d->MajorityElectrons.size())
            .arg(d->MajorityHoles.size())
            .arg(d->Electrons.size())
            .arg(d->Holes.size());
    }
    const auto& c = std::get<TCrystalBands>(shown_);
    QString tilt;
    if (c.Tilt > 0)
        tilt = Tr("TBandForm", "Die Bänder fallen nach links ab: Elektronen laufen nach links.");
    else if (c.Tilt < 0)
        tilt = Tr("TBandForm", "Die Bänder fallen nach rechts ab: Elektronen laufen nach rechts.");
    else
        tilt = Tr("TBandForm", "Die Bänder liegen waagerecht.");
    return Tr("TBandForm",
              "Bändermodell: Leitungsband oben, Valenzband unten, dazwischen die Bandlücke. %1 Elektronen im "
              "Leitungsband, %2 Löcher im Valenzband, %3 Donatoren, %4 Akzeptoren. %5")
        .arg(n.Electrons)
        .arg(n.Holes)
        .arg(n.Donors)
        .arg(n.Acceptors)
        .arg(tilt);
}

}  // namespace trelvano
