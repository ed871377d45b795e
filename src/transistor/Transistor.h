// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The transistor workbench: an npn transistor in its circuit with its
// space-charge zones, its characteristics and the charges moving through it,
// driven by a base and a collector voltage slider.
#include <QLabel>

#include "Controls.h"
#include "MdiChild.h"
#include "Random.h"
#include "TimeControls.h"
#include "TransistorCharges.h"
#include "TransistorFrame.h"

namespace trelvano {

class TTransistorForm : public TMdiChild {
public:
    explicit TTransistorForm(QWidget* parent = nullptr);
    ~TTransistorForm() override;

    // The two levels everything is computed from, read afresh from the sliders.
    double BaseLevel() const;
    double CollectorLevel() const;

    // --- handlers ---
    void FormResize();
    // The scene with its characteristics, without the slider strip.
    QImage WindowPicture() override;
    void PBPaint();
    void ForceRedraw();
    void DrawMirrorBG();
    void Timer1Timer();

    // --- components ---
    TPaintBox* PB;
    TPanel* PanelBB;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    TTrackBar* TBSpannung1;
    TTrackBar* TBSpannung2;
    TSpeedButton* ElektronButton;
    TTimer* Timer1;
    // The window's own time, in which Timer1 runs; pausing holds the charges.
    TWorkbenchTime Time;
    TTimeControls* TimeControls;

    // --- state ---
    TTransistorPictures Pictures;
    TElObList ElObList;
    // The source of new charges; tests put a seeded generator here.
    IRandom* Random;

    static constexpr int kPanelHeight = 69;

protected:
    void resizeEvent(QResizeEvent*) override;
    void FormClose() override;

private:
    void FormDestroy();
    void LayoutPanels();
    void ShowFrame();
    // The charges as the last tick placed them, shown again while paused.
    std::vector<TChargeStamp> shownCharges_;
    // Set while the tick shows its frame, so that showing it runs no second tick.
    bool flushing_ = false;
    // Set while the paint box paints itself.
    bool systemPaint_ = false;
};

}  // namespace trelvano
