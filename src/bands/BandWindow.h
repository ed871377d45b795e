// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Bändermodell": the energy bands of one crystal or diode window beside its
// picture, with the same carriers. It only reads its workbench, in the
// workbench's own time, so it stands still while that is paused.
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <variant>

#include "BandModel.h"
#include "BandPicture.h"
#include "Controls.h"
#include "MdiChild.h"
#include "TimeControl.h"

namespace trelvano {

using TBands = std::variant<TCrystalBands, TDiodeBands>;

class TBandForm : public TMdiChild {
public:
    // source gives the bands as they are now, owner the name of the workbench
    // window; both are asked on every tick of time.
    TBandForm(TWorkbenchTime& time, std::function<TBands()> source, std::function<QString()> owner,
              QWidget* parent = nullptr);

    // Takes the bands from the workbench and shows them if they changed.
    void Tick();
    // Draws the bands into the paint box.
    void Paint();
    // What the picture shows, in words.
    QString Describe() const;
    const TBands& Shown() const { return shown_; }
    // Pictures drawn since the window opened; a workbench at rest adds none.
    std::uint64_t PicturesDrawn() const { return drawn_; }

    TPaintBox* PaintBox1;
    TTimer* DrawTimer;

    static constexpr int kTickMs = 50;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void Retitle();

    std::function<TBands()> source_;
    std::function<QString()> owner_;
    TBands shown_;
    QString ownerTitle_;
    std::uint64_t drawn_ = 0;
    std::unique_ptr<TBitmap> back_;
    TBands backFor_;
    TCarrierStamps stamps_;
    QSize drawnSize_;
    double drawnRatio_ = 0;
};

// Opens the band window of a workbench into window, or brings back the one it has.
// The window reads the workbench through source while it lives and is named after it.
void ShowBandWindow(QPointer<TBandForm>& window, TMdiChild* workbench, TWorkbenchTime& time,
                    std::function<TBands()> source);

// The carriers the description names.
struct TBandCounts {
    int Electrons = 0, Holes = 0, Donors = 0, Acceptors = 0;
};
TBandCounts CountBands(const TBands& b);

}  // namespace trelvano
