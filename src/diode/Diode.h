// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The diode workbench: a p-n junction inside the drawn circuit that assembles
// itself while "Start!" is down, whose space-charge zone follows voltage and
// temperature, with electron-hole pairs crossing it and a strip of profiles
// or a colour legend below.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <memory>

#include "CircuitFrame.h"
#include "Controls.h"
#include "TimeControls.h"
#include "Diagramm.h"
#include "DiodeModel.h"
#include "Junction.h"
#include "MdiChild.h"
#include "Random.h"

namespace trelvano {

class TBandForm;

class TDiodeForm : public TMdiChild {
public:
    explicit TDiodeForm(QWidget* parent = nullptr);
    ~TDiodeForm() override;

    std::vector<MergedMenu> MergeMenus() override { return {{20, DiodeMenu}}; }
    // The junction in its circuit with the profile or legend strip, without the slider strip.
    QImage WindowPicture() override;

    // --- the quantities every diode picture reads, from the controls as they are now ---
    double VoltageFraction() const;
    double TemperatureFraction() const;
    double SpeedFraction() const;
    double CurrentDrive() const;

    // --- handlers ---
    void FormResize();
    void TBSpannungChange();
    void TBTemperaturChange();
    void SchalterButtonClick();
    void MenuDiagrammClick();
    void Geschwindigkeitsregler1Click();
    void Kennlinie1Click();
    // Opens the diode's band model, or brings it to the front.
    void BaendermodellClick();
    void DrawTimerTimer();
    void PBSpannungPaint();
    void PBDiagrammPaint();
    // Renders the junction into JunctionBitmap; the screen follows at the next tick.
    void DrawJunction();
    void AnimateFrame();

    // --- state ---
    std::unique_ptr<TBitmap> JunctionBitmap;
    std::unique_ptr<TBitmap> FrameBitmap;
    TCarrierSprites Sprites;
    TPairList Pairs;
    // The time the band model's majority carriers move in: it runs only while
    // something moves here, so that a diode at rest costs its band window nothing.
    double CarrierTimeMs = 0;
    double Phase = 0;
    // Where new pairs get their random numbers; tests put a seeded source here.
    IRandom* Random;

    // --- components ---
    TCircuitFrame Frame;
    TPaintBox* PBDiode;
    TPanel* PanelBT;
    TPanel* Panel6;
    TPaintBox* PBLegende;
    TPaintBox* PBDiagramm;
    TPanel* Panel7;
    TPanel* PanelBB;
    QLabel *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
    TTrackBar* TBSpannung;
    TTrackBar* TBTemperatur;
    TTrackBar* TBGeschw;
    TCaptionSpeedButton* BtnDiagramm;
    TCaptionSpeedButton* StartBtn;
    TTimer* DrawTimer;
    // The window's own time, in which DrawTimer runs; pausing holds the junction.
    TWorkbenchTime Time;
    TTimeControls* TimeControls;
    // While paused: shows a junction that a control has changed, with the carriers where they stand.
    void ShowPausedFrame();
    QMenu* DiodeMenu;
    QAction* Geschwindigkeitsregler1;
    QAction* MenuDiagramm;
    QAction* Kennlinie1;
    QAction* BaendermodellItem;
    QPointer<TBandForm> Baendermodell;

    static constexpr int kControlStrip = 64;
    static constexpr int kMinWidth = 2 * TCircuitFrame::kSide + 120;
    static constexpr int kMinHeight = 300;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void FormCreate();
    void FormDestroy();
    void LayoutPanels();
    bool created_ = false;
    std::uint64_t junctionsDrawn_ = 0, junctionShown_ = 0;
};

}  // namespace trelvano
