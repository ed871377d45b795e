// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Bändermodell": the energy bands of one crystal or diode window beside its
// picture, with the same carriers. It only reads its workbench, in the
// workbench's own time, so it stands still while that is paused.
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "BandModel.h"
#include "BandPicture.h"
#include "Controls.h"
#include "MdiChild.h"
#include "TimeControl.h"

namespace trelvano {

using TBands = std::variant<TCrystalBands, TDiodeBands>;
// A cheap summary of everything a workbench's bands are made from: while it stays
// the same, so do the bands, and they need not be worked out again.
using TBandsKey = std::array<std::int64_t, 13>;

class TBandForm : public TMdiChild {
public:
    // source gives the bands as they are now. changes, when given, is asked on
    // every tick instead of source, which is asked only once changes moved.
    TBandForm(TWorkbenchTime& time, std::function<TBands()> source, std::function<TBandsKey()> changes = nullptr,
              QWidget* parent = nullptr);

    // A tick of the workbench's time: shows the bands if they changed, but after a
    // picture waits a tick, and one more for every kCarriersPerWait carriers in it,
    // at most kLongestWait in all.
    void Tick();
    // The workbench stands still: shows its bands now if they changed.
    void ShowStanding();
    // Takes the bands from the workbench now and shows them if they changed; true when it drew.
    bool Refresh();
    // Draws the bands into the paint box and gives the part of the box that changed:
    // with the same background, only where carriers were or are now.
    QRegion Paint();
    // What the picture shows, in words.
    QString Describe() const;
    const TBands& Shown() const { return shown_; }
    // The names' pixels that go over the carriers.
    const TNamePixels& Names() const { return names_; }
    // The part of the box the last picture changed, in the box's coordinates.
    const QRegion& LastChange() const { return lastChange_; }
    // Pictures drawn since the window opened; a workbench at rest adds none.
    std::uint64_t PicturesDrawn() const { return drawn_; }
    // How often the bands were worked out; a workbench at rest that tells its changes adds none.
    std::uint64_t BandsRead() const { return read_; }

    TPaintBox* PaintBox1;
    TTimer* DrawTimer;
    QMenu* BandMenu;
    QAction* FermiItem;  // the Fermi level, off at first: a topic for upper classes

    std::vector<MergedMenu> MergeMenus() override { return {{21, BandMenu}}; }
    bool ShowsFermi() const;
    void SetShowsFermi(bool on);

    static constexpr int kTickMs = 50;
    static constexpr int kCarriersPerWait = 150;
    static constexpr int kLongestWait = 6;  // ticks: even the hottest crystal gets about three pictures a second

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    // Whether the workbench changed since the bands were last taken.
    bool Changed();

    std::function<TBands()> source_;
    std::function<TBandsKey()> changes_;
    TBandsKey key_{};
    bool pending_ = false;
    int wait_ = 0;  // ticks until the next picture may be drawn
    std::uint64_t read_ = 0;
    TBands shown_;
    std::uint64_t drawn_ = 0;
    std::unique_ptr<TBitmap> back_;
    TBands backFor_;
    TNamePixels names_;  // over the carriers
    TCarrierStamps stamps_;
    std::vector<QRect> carriers_;  // device pixels under the carriers, kept for its capacity
    QRegion underLast_;  // logical squares under the last picture's carriers
    QRegion lastChange_;
    QSize drawnSize_;
    double drawnRatio_ = 0;
};

// Opens the band window of a workbench into window, or brings back the one it has.
// The window reads the workbench through source while it lives; it belongs to the
// workbench, beside which it opens and after which it is named.
void ShowBandWindow(QPointer<TBandForm>& window, TMdiChild* workbench, TWorkbenchTime& time,
                    std::function<TBands()> source, std::function<TBandsKey()> changes = nullptr);

// The carriers the description names.
struct TBandCounts {
    int Electrons = 0, Holes = 0, Donors = 0, Acceptors = 0;
};
TBandCounts CountBands(const TBands& b);

}  // namespace trelvano
