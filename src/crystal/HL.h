// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The crystal workbench window: a section of the endless lattice inside a drawn
// circuit, with zoom, voltage, temperature and speed sliders.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

#include "CarriersShown.h"
#include "CircuitFrame.h"
#include "Clock.h"
#include "Controls.h"
#include "CrystalPicture.h"
#include "CrystalView.h"
#include "Elektronen.h"
#include "Fadings.h"
#include "Gitter.h"
#include "HalbleiterGraphics.h"
#include "MdiChild.h"
#include "Primitives.h"
#include "Random.h"
#include "Simulation.h"
#include "TimeControls.h"

namespace trelvano {

class TMouseEditing;
class TMesswerteForm;
class TBandForm;

class THalbleiterForm : public TMdiChild {
public:
    explicit THalbleiterForm(QWidget* parent = nullptr);
    ~THalbleiterForm() override;

    std::vector<MergedMenu> MergeMenus() override { return {{20, HalbleiterMenu}}; }
    // The crystal inside its circuit, without the slider strip.
    QImage WindowPicture() override;

    // --- handlers ---
    void FormResize();
    void DrawScaleChanged();
    void TBZoomChange();
    void AlleZellenZeichnen();
    void ElektronButtonClick();
    void LueckenButtonClick();
    void ElektronItemClick();
    void LueckenItemClick();
    void MenuDiagrammClick();
    void Einstellungen1Click();
    // Opens the window's measurements, or brings them to the front.
    void MesswerteClick();
    // Opens the window's band model, or brings it to the front.
    void BaendermodellClick();
    void DrawTimerTimer();
    void ElektronTimerTimer();
    void LueckenTimerTimer();
    // Crystal files: the doping of the visible cells and six controls' settings.
    // A save or load that works names the file in the caption; DateiName is not touched.
    void Save(const QString& fileName);
    void Load(const QString& fileName);
    void ShowFileName(const QString& fileName);
    // Whether the last Load found no crystal file of this program (a wrong
    // signature or tag): nothing of it is in the window.
    bool NotACrystalFile() const { return notACrystalFile_; }
    // The name the title gives the file shown; ShowFileName sets it to the file's
    // name, the example crystals to their names in the program's language.
    std::function<QString()> FileTitle;
    // The title in the current language, with the modified mark.
    void ShowTitle();
    // An edit by hand (doping, a broken bond) since the window was opened, loaded or saved.
    void Edited() { setWindowModified(true); }
    // With unsaved edits: asks whether to save them; Save runs SaveRequest, which
    // the frame sets and which says whether the crystal was saved.
    // An unsaved recording of its measurements is asked about as well.
    bool QueryClose() override;
    std::function<bool()> SaveRequest;
    // The file's or example's name, or "Halbleiter" for a new crystal.
    QString OwnName() const override;
    // Draws the cell of atom (x, y) into BackBitmap (and the frame, if asked).
    void ZelleZeichnen(std::int32_t x, std::int32_t y, bool alsoFrame);
    // How many cells ZelleZeichnen has drawn since the window opened.
    std::uint64_t CellsDrawn() const { return cellsDrawn_; }
    // Frames the draw timer composed and showed; a tick that finds nothing changed shows none.
    std::uint64_t FramesComposed() const { return framesComposed_; }
    // On, every tick composes a frame and shows it: the plain way that skipping
    // unchanged frames is checked against.
    bool FullFrames = false;
    // The voltage arrow with its pole signs, and the current triangle when its state changed.
    void PBSpannungPaint();
    void PBStromPaint();

    // The picture code's view of this window: model, sprites, bitmaps, cell mapping.
    TCrystalScene Scene();
    TFrameControls FrameControls() const;
    // The carriers the picture shows now: what the measurements and the description count.
    TCarriersInView CarriersShown();
    // Effect times and frame measurement; tests put a manual clock here.
    // A TFadings made for this window must get the same clock.
    void SetClock(IClock& clock);
    IClock& Clock() const { return *Clock_; }
    // The random source and message pause of the two simulation ticks; tests replace them.
    void SetSimulationServices(IRandom& random, IMessagePause& pause) {
        Random_ = &random;
        Pause_ = &pause;
    }
    TSimulation Simulation;
    // The window's own time: every timer and effect runs in it, so pausing holds all of them.
    TWorkbenchTime Time;
    TTimeControls* TimeControls;
    // While paused: shows a frame when an edit changed the picture, at the time that stands.
    void ShowPausedFrame();
    // Doping, bond breaking and dragging with the mouse; owns the doping menu.
    std::unique_ptr<TMouseEditing> Mouse;

    // --- state the other crystal modules read ---
    QString DateiName;
    std::unique_ptr<TGitter> Gitter;
    std::unique_ptr<TElektronen> Elektronen;
    std::unique_ptr<THalbleiterGraphics> Graphics;
    std::unique_ptr<TFadings> Fadings;
    std::unique_ptr<TBitmap> BackBitmap;
    std::unique_ptr<TBitmap> FrameBitmap;
    std::int32_t LastZoomPos = -1;
    std::int32_t DragIndex = -1;
    std::int32_t DrawTime = 50;
    TCrystalView View;
    std::int32_t ClickX = 0, ClickY = 0;
    std::uint8_t LastStrom = 0;

    // --- components ---
    TCircuitFrame Frame;
    TPaintBox* PaintBox1;
    TPanel* PanelBottom;
    TTrackBar* TBZoom;
    TTrackBar* TBSpannung;
    TTrackBar* TBTemperatur;
    TTrackBar* TBGeschw;
    TSpeedButton* ElektronButton;
    TSpeedButton* LueckenButton;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
    TTimer* ElektronTimer;
    TTimer* LueckenTimer;
    TTimer* DrawTimer;
    QMenu* HalbleiterMenu;
    QAction* ElektronItem;
    QAction* LueckenItem;
    QAction* MenuDiagramm;
    QAction* Einstellungen1;
    QAction* MesswerteItem;
    QPointer<TMesswerteForm> Messwerte;
    QAction* BaendermodellItem;
    QPointer<TBandForm> Baendermodell;

    static constexpr int kBottom = 78;
    // The smallest form that keeps the paint box at least 48 x 32 pixels, with room to spare.
    static constexpr int kMinWidth = 2 * TCircuitFrame::kSide + 120;
    static constexpr int kMinHeight = TCircuitFrame::kTop + kBottom + 60;

protected:
    void resizeEvent(QResizeEvent*) override;
    void FormClose() override;

private:
    void FormCreate();
    void FormDestroy();
    void LayoutPanels();
    bool AskAboutEdits();

    void ShowFrame(double t0);
    // Wakes the timers that rest if their ticks have work now.
    void WakeTimers();
    // A frame now would show what is shown and the simulation timers rest.
    bool FrameIdle();
    double pausedShown_[10] = {-1};  // what the last paused frame showed

    IClock* Clock_ = &Time;
    IRandom* Random_ = &GlobalRandom();
    IMessagePause* Pause_ = &GlobalMessagePause();
    TShownFrame Shown_;
    std::uint64_t cellsDrawn_ = 0;
    std::uint64_t framesComposed_ = 0;
    std::int32_t arrowShownFor_ = INT32_MIN;  // the voltage the arrow on screen shows
    bool notACrystalFile_ = false;
};

}  // namespace trelvano
