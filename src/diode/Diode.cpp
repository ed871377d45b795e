// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Diode.h"

#include "DiodeAccessible.h"

#include <QKeySequence>
#include <QResizeEvent>

#include "BandWindow.h"
#include "Diodegramm.h"
#include "Handler.h"
#include "Indicators.h"
#include "Language.h"
#include "Primitives.h"
#include "Profiles.h"

namespace trelvano {

namespace {

TCaptionSpeedButton* MakeToggle(QWidget* parent, QRect geometry, const QString& caption, int group) {
    auto* b = new TCaptionSpeedButton(parent, caption);
    b->setGeometry(geometry);
    b->GroupIndex = group;
    b->AllowAllUp = true;
    return b;
}

// Copies what was drawn off-screen into a paint box and shows it. A picture the box
// shows already is not shown again: a junction at rest costs a comparison, not a repaint.
void Show(TPaintBox* box, const TBitmap& bitmap) {
    if (box->Canvas().Image() == bitmap.Image()) return;
    DrawBitmap(box->Canvas(), TCopyMode::SrcCopy, 0, 0, bitmap);
    box->Flush();
}

}  // namespace

TDiodeForm::TDiodeForm(QWidget* parent) : TMdiChild(parent), Random(&GlobalRandom()), Frame(this) {
    setWindowTitle(Tr("Diode", "Diode"));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::ButtonText, Qt::black);
    setPalette(pal);
    setMinimumSize(kMinWidth, kMinHeight);

    PBDiode = new TPaintBox(this);

    PanelBT = new TPanel(this, kDiodeGrey);
    Panel6 = new TPanel(PanelBT, kDiodeGrey);
    PBLegende = new TPaintBox(Panel6);
    PBDiagramm = new TPaintBox(PanelBT);
    Panel7 = new TPanel(PanelBT, kDiodeGrey);
    PBLegende->OnPaint = [this] { PBDiagrammPaint(); };
    PBDiagramm->OnPaint = [this] { PBDiagrammPaint(); };

    PanelBB = new TPanel(this, kDiodeGrey);
    Label2 = MakeLabel(PanelBB, 9, 3, Tr("Diode", "Spannung:"), f);
    TBSpannung = MakeTrackBar(PanelBB, QRect(1, 19, 124, 32), -10, 10, 0, 5);
    Label4 = MakeLabel(PanelBB, 11, 48, QStringLiteral("-"), f);
    Label5 = MakeLabel(PanelBB, 108, 48, QStringLiteral("+"), f);
    Label3 = MakeLabel(PanelBB, 133, 3, Tr("Diode", "Temperatur:"), f);
    TBTemperatur = MakeTrackBar(PanelBB, QRect(125, 18, 240, 32), 0, 20, 5, 1);
    Label6 = MakeLabel(PanelBB, 135, 48, Tr("Diode", "0 K"), f);
    Label7 = MakeLabel(PanelBB, 383, 3, Tr("Diode", "Geschwindigkeit:"), f);
    TBGeschw = MakeTrackBar(PanelBB, QRect(375, 18, 150, 32), 0, 20, 6, 10);
    Label7->hide();
    TBGeschw->hide();

    BtnDiagramm = MakeToggle(PanelBB, QRect(540, 5, 90, 25), Tr("Diode", "Diagramm"), 17);
    StartBtn = MakeToggle(PanelBB, QRect(540, 34, 90, 25), Tr("Diode", "&Start!"), 23);
    QFont bold = f;
    bold.setBold(true);
    StartBtn->setFont(bold);

    TBSpannung->OnChange = [this] { TBSpannungChange(); };
    TBTemperatur->OnChange = [this] { TBTemperaturChange(); };
    Frame.SchalterButton->OnClick = [this] { SchalterButtonClick(); };
    BtnDiagramm->OnClick = [this] { SchalterButtonClick(); };
    Frame.PBSpannung->OnPaint = [this] { PBSpannungPaint(); };
    // The current box has no job in this window; hidden, it leaves the wire under it visible.
    Frame.PBStrom->hide();

    DrawTimer = new TTimer(this, 50);
    DrawTimer->OnTimer = [this] { DrawTimerTimer(); };
    DrawTimer->SetTime(&Time);

    DiodeMenu = new QMenu(Tr("Diode", "D&iode"), this);
    Geschwindigkeitsregler1 = DiodeMenu->addAction(Tr("Diode", "&Geschwindigkeitsregler"));
    MenuDiagramm = DiodeMenu->addAction(Tr("Diode", "&Diagramm"));
    Kennlinie1 = DiodeMenu->addAction(Tr("Diode", "&Kennlinie"));
    Geschwindigkeitsregler1->setCheckable(true);
    MenuDiagramm->setCheckable(true);
    // A checkable item has flipped its own mark by the time it reports the choice.
    connect(Geschwindigkeitsregler1, &QAction::triggered, this, [this](bool on) {
        Label7->setVisible(on);
        TBGeschw->setVisible(on);
    });
    OnTriggered(MenuDiagramm, this, [this] { MenuDiagrammClick(); });
    OnTriggered(Kennlinie1, this, [this] { Kennlinie1Click(); });
    BaendermodellItem = DiodeMenu->addAction(Tr("Diode", "&Bändermodell"));
    BaendermodellItem->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    OnTriggered(BaendermodellItem, this, [this] { BaendermodellClick(); });
    TimeControls = new TTimeControls(this, Time);
    TimeControls->AddToMenu(DiodeMenu);
    TimeControls->AddButtons(PanelBB, QPoint(640, 5));
    // Tab goes along each row of buttons before the next row, as the eye reads them.
    QWidget::setTabOrder(BtnDiagramm, TimeControls->PauseButton);
    QWidget::setTabOrder(TimeControls->PauseButton, StartBtn);
    QWidget::setTabOrder(StartBtn, TimeControls->StepButton);
    TimeControls->OnPausedFrame = [this] { ShowPausedFrame(); };

    NameDiodeControls(*this);
    // The poles show the slider's voltage from the start, not only after the first paint.
    const TPoleSigns signs = PoleSigns(TBSpannung->Position());
    Frame.SetPoleSigns(signs.Left, signs.Right);
    SetDesignSize(kWorkbenchSize);
    LayoutPanels();
    FormCreate();
    // Junction, frame and carriers are drawn anew at the new scale.
    OnDrawScaleChanged(this, [this] {
        if (!created_) return;
        Guarded([this] { FormResize(); });
        update();
    });
}

TDiodeForm::~TDiodeForm() { FormDestroy(); }

void TDiodeForm::FormCreate() {
    JunctionBitmap.reset();
    FrameBitmap.reset();
    Sprites.Drop();
    Pairs.clear();
    Phase = 0;
    created_ = true;
    FormResize();
    DrawTimer->SetEnabled(true);
}

void TDiodeForm::FormDestroy() {
    if (Baendermodell) Baendermodell->close();
    DrawTimer->SetEnabled(false);
    Pairs.clear();
    JunctionBitmap.reset();
    FrameBitmap.reset();
    Sprites.Drop();
}

void TDiodeForm::LayoutPanels() {
    const int w = width(), h = height();
    const int panelB = h / 2, bandTop = h - panelB;
    PBDiode->setGeometry(Frame.Layout(w, bandTop));
    const int stripTop = bandTop + TCircuitFrame::kBand;
    const int stripH = Max(0, h - kControlStrip - stripTop);
    PanelBT->setGeometry(0, stripTop, w, stripH);
    Panel6->setGeometry(0, 0, TCircuitFrame::kSide, stripH);
    PBLegende->setGeometry(0, 0, TCircuitFrame::kSide, stripH);
    // The strip is exactly as wide as the scene above it.
    PBDiagramm->setGeometry(TCircuitFrame::kSide, 0, Max(0, w - 2 * TCircuitFrame::kSide), stripH);
    Panel7->setGeometry(w - TCircuitFrame::kSide, 0, TCircuitFrame::kSide, stripH);
    PanelBB->setGeometry(0, h - kControlStrip, w, kControlStrip);
}

QImage TDiodeForm::WindowPicture() {
    return grab(QRect(0, 0, width(), PanelBB->y())).toImage().convertToFormat(QImage::Format_RGB32);
}

void TDiodeForm::resizeEvent(QResizeEvent*) {
    LayoutPanels();
    if (created_) Guarded([this] { FormResize(); });
}

void TDiodeForm::FormResize() {
    // A bitmap keeps at least one pixel, so a window squeezed to nothing still draws safely.
    const int w = Max(1, PBDiode->width()), h = Max(1, PBDiode->height());
    JunctionBitmap = MakeBitmap(w, h, clBlack);
    DrawJunction();
    FrameBitmap = MakeBitmap(w, h, clBlack);
    Sprites.Drop();
}

double TDiodeForm::VoltageFraction() const {
    return trelvano::VoltageFraction(Frame.SchalterButton->Down(), TBSpannung->Position(), TBSpannung->Max());
}

double TDiodeForm::TemperatureFraction() const {
    return trelvano::TemperatureFraction(TBTemperatur->Position(), TBTemperatur->Max());
}

double TDiodeForm::SpeedFraction() const { return trelvano::SpeedFraction(TBGeschw->Position(), TBGeschw->Max()); }

double TDiodeForm::CurrentDrive() const { return trelvano::CurrentDrive(VoltageFraction(), TemperatureFraction()); }

void TDiodeForm::DrawJunction() {
    if (JunctionBitmap) trelvano::DrawJunction(JunctionBitmap->Canvas(), Phase, VoltageFraction(), TemperatureFraction());
    ++junctionsDrawn_;
}

void TDiodeForm::ShowPausedFrame() {
    if (!Time.Paused()) return;
    if (Baendermodell) Baendermodell->ShowStanding();
    if (junctionShown_ == junctionsDrawn_ || !JunctionBitmap || !FrameBitmap) return;
    junctionShown_ = junctionsDrawn_;
    if (Phase < kPhaseFormed) {
        Show(PBDiode, *JunctionBitmap);
        return;
    }
    DrawCarriers(*FrameBitmap, *JunctionBitmap, Sprites, Pairs);
    Show(PBDiode, *FrameBitmap);
}

void TDiodeForm::TBSpannungChange() {
    PBDiagrammPaint();
    PBSpannungPaint();
    DrawJunction();
}

void TDiodeForm::TBTemperaturChange() {
    PBDiagrammPaint();
    DrawJunction();
}

void TDiodeForm::SchalterButtonClick() {
    MenuDiagramm->setChecked(BtnDiagramm->Down());
    PBDiagrammPaint();
    PBSpannungPaint();
    DrawJunction();
}

void TDiodeForm::MenuDiagrammClick() {
    BtnDiagramm->SetDown(!BtnDiagramm->Down());
    SchalterButtonClick();
}

void TDiodeForm::Geschwindigkeitsregler1Click() { Geschwindigkeitsregler1->trigger(); }

void TDiodeForm::Kennlinie1Click() { ShowChildWindow(new TDiodegrammForm()); }

void TDiodeForm::BaendermodellClick() {
    // The band model reads this window while it lives; it closes it when it goes.
    QPointer<TDiodeForm> self(this);
    ShowBandWindow(Baendermodell, this, Time, [self]() -> TBands {
        if (!self) return TDiodeBands{};
        const double u = self->VoltageFraction(), t = self->TemperatureFraction();
        std::vector<TBandPair> pairs;
        pairs.reserve(self->Pairs.size());
        for (const TPair& p : self->Pairs) pairs.push_back({p.Center + p.Spread, p.Center - p.Spread, p.Level});
        return DiodeBands({self->Phase, ZoneWidth(u, t), ZoneWidth(0, t), u, t, self->CarrierTimeMs,
                           self->CurrentDrive() != 0},
                          pairs);
    });
}

void TDiodeForm::PBSpannungPaint() {
    const int p = TBSpannung->Position();
    const TPoleSigns signs = PoleSigns(p);
    Frame.SetPoleSigns(signs.Left, signs.Right);
    PaintVoltageIndicator(Frame.PBSpannung->Canvas(), p);
    // From the box's own paint this shows the arrow without asking for another paint.
    Frame.PBSpannung->Invalidate();
}

void TDiodeForm::PBDiagrammPaint() {
    // Composed off-screen and shown with one copy, so it does not flicker at timer rate.
    auto strip = MakeBitmap(Max(1, PBDiagramm->width()), Max(1, PBDiagramm->height()), kDiodeGrey);
    const QImage legendBefore = PBLegende->Canvas().Image();
    const QImage stripBefore = PBDiagramm->Canvas().Image();
    if (BtnDiagramm->Down())
        DrawProfiles(strip->Canvas(), &PBLegende->Canvas(), Phase, VoltageFraction(), TemperatureFraction());
    else
        DrawLegend(strip->Canvas(), &PBLegende->Canvas());
    DrawBitmap(PBDiagramm->Canvas(), TCopyMode::SrcCopy, 0, 0, *strip);
    // Either box may have asked for this paint; the other one is shown anew only if it changed.
    if (PBLegende->Canvas().Image() != legendBefore) PBLegende->Invalidate();
    if (PBDiagramm->Canvas().Image() != stripBefore) PBDiagramm->Invalidate();
}

void TDiodeForm::DrawTimerTimer() {
    if ((!Pairs.empty() && CurrentDrive() != 0) || (Phase < kPhaseFormed && StartBtn->Down()))
        CarrierTimeMs += DrawTimer->Interval();
    CreatePairs(Pairs, VoltageFraction(), TemperatureFraction(), SpeedFraction(), *Random);
    AnimateFrame();
    MovePairs(Pairs, CurrentDrive(), SpeedFraction());
    RemovePairs(Pairs);
}

void TDiodeForm::AnimateFrame() {
    if (Phase < kPhaseFormed) {
        if (StartBtn->Down()) {
            Phase = NextPhase(Phase, true);
            PBDiagrammPaint();
        }
        DrawJunction();
        Show(PBDiode, *JunctionBitmap);
        if (Phase > kPhaseHideStart && !StartBtn->isHidden()) {
            // The keys held on "Start!" land on the diode they built, which says so.
            if (StartBtn->hasFocus()) {
                PBDiode->setFocus(Qt::OtherFocusReason);
                PBDiode->Announce();
            }
            StartBtn->hide();
        }
        return;
    }
    DrawCarriers(*FrameBitmap, *JunctionBitmap, Sprites, Pairs);
    Show(PBDiode, *FrameBitmap);
}

}  // namespace trelvano
