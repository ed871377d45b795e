// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HL.h"

#include "CrystalTicks.h"
#include "Diagramm.h"
#include "HLAccessible.h"
#include "HLOptions.h"
#include "MouseEditing.h"
#include "Messwerte.h"
#include "BandWindow.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <QPixmap>
#include <QResizeEvent>

#include "Handler.h"
#include "Indicators.h"
#include "Language.h"
#include "GlyphPictures.h"
#include "Pictures.h"

namespace trelvano {

namespace {
constexpr TColor kPanelGrey = RGB(178, 178, 178);
// Where the current box has no triangle it shows the panel: this colour is not drawn.
constexpr TColor kStromSeeThrough = RGB(255, 0, 255);

}  // namespace

THalbleiterForm::THalbleiterForm(QWidget* parent) : TMdiChild(parent), Frame(this) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    f.setBold(false);  // not the main window's bold
    setFont(f);
    setMinimumSize(kMinWidth, kMinHeight);

    PaintBox1 = new TPaintBox(this);
    Frame.PBStrom->SetSeeThrough(kStromSeeThrough);
    Mouse = std::make_unique<TMouseEditing>(*this);

    PanelBottom = new TPanel(this, kPanelGrey);
    Label1 = MakeLabel(PanelBottom, 24, 3, Tr("HL", "Zoom:"), f);
    TBZoom = MakeTrackBar(PanelBottom, QRect(16, 19, 161, 32), 16, 200, 115, 1);
    TBZoom->SetPageSize(5);
    TBZoom->SetHint(Tr("HL", "Vergrößerung"));
    Label2 = MakeLabel(PanelBottom, 186, 3, Tr("HL", "Spannung:"), f);
    TBSpannung = MakeTrackBar(PanelBottom, QRect(177, 19, 124, 32), -10, 10, 0, 5);
    Label4 = MakeLabel(PanelBottom, 188, 48, QStringLiteral("-"), f);
    Label5 = MakeLabel(PanelBottom, 284, 48, QStringLiteral("+"), f);
    Label3 = MakeLabel(PanelBottom, 309, 3, Tr("HL", "Temperatur:"), f);
    TBTemperatur = MakeTrackBar(PanelBottom, QRect(301, 18, 110, 32), 0, 20, 0, 1);
    Label6 = MakeLabel(PanelBottom, 311, 50, Tr("HL", "0 K"), f);
    Label7 = MakeLabel(PanelBottom, 419, 3, Tr("HL", "Geschwindigkeit:"), f);
    TBGeschw = MakeTrackBar(PanelBottom, QRect(411, 18, 110, 32), 1, 20, 6, 10);

    ElektronButton = new TSpeedButton(PanelBottom);
    ElektronButton->setGeometry(536, 3, 25, 25);
    ElektronButton->GroupIndex = 1;
    ElektronButton->AllowAllUp = true;
    ElektronButton->SetDown(true);
    ElektronButton->SetHint(Tr("HL", "Bewegung: Elektronen"));
    ElektronButton->SetGlyph([](double r) { return BallGlyphAt(false, r); }, 4);
    ElektronButton->OnClick = [this] { ElektronButtonClick(); };

    LueckenButton = new TSpeedButton(PanelBottom);
    LueckenButton->setGeometry(536, 35, 25, 25);
    LueckenButton->GroupIndex = 2;
    LueckenButton->AllowAllUp = true;
    LueckenButton->SetDown(true);
    LueckenButton->SetGlyph([](double r) { return BallGlyphAt(true, r); }, 4);
    LueckenButton->OnClick = [this] { LueckenButtonClick(); };

    TBZoom->OnChange = [this] { TBZoomChange(); };

    ElektronTimer = new TTimer(this, 50);
    LueckenTimer = new TTimer(this, 20);
    DrawTimer = new TTimer(this, 20);
    DrawTimer->OnTimer = [this] { DrawTimerTimer(); };
    ElektronTimer->OnTimer = [this] { ElektronTimerTimer(); };
    LueckenTimer->OnTimer = [this] { LueckenTimerTimer(); };
    for (TTimer* t : {ElektronTimer, LueckenTimer, DrawTimer}) t->SetTime(&Time);
    // A crystal at rest does not wake the program: its timers sleep while their
    // ticks would do nothing, and whatever can give them work wakes them.
    ElektronTimer->AtRest = [this] { return Gitter && Simulation.ElektronTickIdle(SimWorldOf(*this)); };
    LueckenTimer->AtRest = [this] { return Gitter && Simulation.LueckenTickIdle(SimWorldOf(*this)); };
    DrawTimer->AtRest = [this] { return FrameIdle(); };
    for (TTrackBar* t : {TBTemperatur, TBSpannung}) QObject::connect(t, &QSlider::valueChanged, this, [this] { WakeTimers(); });
    Frame.SchalterButton->OnClick = [this] { WakeTimers(); };

    HalbleiterMenu = new QMenu(Tr("HL", "Ha&lbleiter"), this);
    ElektronItem = HalbleiterMenu->addAction(Tr("HL", "&Elektronen beweglich"));
    ElektronItem->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    LueckenItem = HalbleiterMenu->addAction(Tr("HL", "&Lücken beweglich"));
    LueckenItem->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    MenuDiagramm = HalbleiterMenu->addAction(Tr("HL", "&Diagramm"));
    MenuDiagramm->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    Einstellungen1 = HalbleiterMenu->addAction(Tr("HL", "E&instellungen"));
    Einstellungen1->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    for (QAction* a : {ElektronItem, LueckenItem}) a->setCheckable(true);
    OnTriggered(ElektronItem, this, [this] { ElektronItemClick(); });
    OnTriggered(LueckenItem, this, [this] { LueckenItemClick(); });
    OnTriggered(MenuDiagramm, this, [this] { MenuDiagrammClick(); });
    OnTriggered(Einstellungen1, this, [this] { Einstellungen1Click(); });
    MesswerteItem = HalbleiterMenu->addAction(Tr("THalbleiterForm", "&Messwerte"));
    MesswerteItem->setShortcut(QKeySequence(QStringLiteral("Ctrl+M")));
    OnTriggered(MesswerteItem, this, [this] { MesswerteClick(); });
    BaendermodellItem = HalbleiterMenu->addAction(Tr("THalbleiterForm", "&Bändermodell"));
    BaendermodellItem->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    OnTriggered(BaendermodellItem, this, [this] { BaendermodellClick(); });
    TimeControls = new TTimeControls(this, Time);
    TimeControls->AddToMenu(HalbleiterMenu);
    TimeControls->AddButtons(PanelBottom, QPoint(570, 3));
    // Tab goes along each row of buttons before the next row, as the eye reads them.
    QWidget::setTabOrder(ElektronButton, TimeControls->PauseButton);
    QWidget::setTabOrder(TimeControls->PauseButton, LueckenButton);
    QWidget::setTabOrder(LueckenButton, TimeControls->StepButton);
    TimeControls->FrameMs = [this] { return double(DrawTime); };
    TimeControls->OnPausedFrame = [this] { ShowPausedFrame(); };
    ShowTitle();
    // The title is made of parts; only the window can put it together again.
    OnLanguageChange(this, [this] { ShowTitle(); });

    NameCrystalControls(*this);
    // The poles show the slider's voltage from the start, not only after the first paint.
    const TPoleSigns signs = PoleSigns(TBSpannung->Position());
    Frame.SetPoleSigns(signs.Left, signs.Right);
    SetDesignSize(kWorkbenchSize);
    LayoutPanels();
    FormCreate();
    OnDrawScaleChanged(this, [this] { Guarded([this] { DrawScaleChanged(); }); });
}

void THalbleiterForm::DrawScaleChanged() {
    if (!Gitter) return;
    // Background, frame and sprites are drawn anew in the new device pixels.
    PaintBox1->KeepView();
    const QSize screen = ScreenSize();
    FrameBitmap = MakeBitmap(screen.width(), screen.height(), clBlack);
    BackBitmap = MakeBitmap(screen.width(), screen.height(), clBlack);
    Graphics->SetSize(View.CellSize);
    AlleZellenZeichnen();
    Shown_.Forget();
    LastStrom = 0;
    arrowShownFor_ = INT32_MIN;
    WakeTimers();
}

THalbleiterForm::~THalbleiterForm() { FormDestroy(); }

void THalbleiterForm::FormCreate() {
    DateiName.clear();
    Gitter = std::make_unique<TGitter>();
    Elektronen = std::make_unique<TElektronen>();
    Graphics = std::make_unique<THalbleiterGraphics>();
    Fadings = std::make_unique<TFadings>(*Clock_);
    const QSize screen = ScreenSize();
    FrameBitmap = MakeBitmap(screen.width(), screen.height(), clBlack);
    BackBitmap = MakeBitmap(screen.width(), screen.height(), clBlack);
    LastZoomPos = -1;
    DragIndex = -1;
    LastStrom = 0;
    FormResize();
    DrawTime = 50;
    DrawTimer->SetEnabled(true);
    ElektronButtonClick();
    LueckenButtonClick();
}

void THalbleiterForm::FormDestroy() {
    // Closing, the window asked about its measurements; destroyed, it can ask nothing.
    if (Messwerte) Messwerte->CloseWithoutAsking();
    if (Baendermodell) Baendermodell->CloseWithoutAsking();
    DrawTimer->SetEnabled(false);
    ElektronTimer->SetEnabled(false);
    LueckenTimer->SetEnabled(false);
    PaintBox1->KeepView();  // the frame it shows goes now
    BackBitmap.reset();
    FrameBitmap.reset();
    Fadings.reset();
    Graphics.reset();
    Elektronen.reset();
    Gitter.reset();
}

void THalbleiterForm::FormClose() {
    // Closing is set by the base; the window frees itself once no handler is paused.
}

void THalbleiterForm::LayoutPanels() {
    const int w = width(), h = height();
    const QRect scene = Frame.Layout(w, h - kBottom);
    PaintBox1->setGeometry(scene);
    PanelBottom->setGeometry(0, h - kBottom + TCircuitFrame::kBand, w, kBottom - TCircuitFrame::kBand);
}

QImage THalbleiterForm::WindowPicture() {
    return grab(QRect(0, 0, width(), PanelBottom->y())).toImage().convertToFormat(QImage::Format_RGB32);
}

void THalbleiterForm::resizeEvent(QResizeEvent*) {
    // Minimizing shrinks the hidden window to its smallest size. The crystal keeps
    // its section of the lattice meanwhile: on the few cells that would fit, the
    // simulation would lose nearly all its carriers and make them anew on restoring.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->isMinimized()) return;
    LayoutPanels();
    // The form is created before the first resize; a resize that arrives later follows the paint box.
    if (Gitter) Guarded([this] { FormResize(); });
}

void THalbleiterForm::FormResize() {
    const int w = PaintBox1->width(), h = PaintBox1->height();
    TBZoom->SetMax(Min(w / 3, h / 2));
    TBZoomChange();
    const int m = TBZoom->Min(), n = TBZoom->Max();
    const int pos = ZoomPositionFor(View.CellSize, m, n);
    TBZoom->SetPosition(pos);
    LastZoomPos = pos;
    LastStrom = 0;
}

void THalbleiterForm::TBZoomChange() {
    const int p = TBZoom->Position(), m = TBZoom->Min(), n = TBZoom->Max();
    if (p != LastZoomPos) {
        View.CellSize = CellSizeForZoom(p, m, n);
        Graphics->SetSize(View.CellSize);
        LastZoomPos = p;
    }
    const TCrystalView before = View;
    ComputeVisibleRange(View, PaintBox1->width(), PaintBox1->height());
    const bool rangeChanged = View.ColMin != before.ColMin || View.ColMax != before.ColMax ||
                              View.RowMin != before.RowMin || View.RowMax != before.RowMax;
    AlleZellenZeichnen();
    // Carriers the new view cuts off take their partners with them.
    if (rangeChanged && Elektronen && Fadings) TrimToView(SimWorldOf(*this));
    if (Mouse) Mouse->ShowKeyCursor();
}

void THalbleiterForm::AlleZellenZeichnen() {
    // The margin around the whole cells is no crystal: what an earlier view drew there goes.
    BackBitmap->Canvas().BrushColor = clBlack;
    BackBitmap->Canvas().FillRect(0, 0, BackBitmap->Width(), BackBitmap->Height());
    for (std::int32_t x = View.ColMin; x <= View.ColMax; ++x)
        for (std::int32_t y = View.RowMin; y <= View.RowMax; ++y) ZelleZeichnen(x, y, false);
}

TCrystalScene THalbleiterForm::Scene() {
    return {*Gitter,         *Elektronen,  *Graphics,    *Fadings,
            *BackBitmap,     *FrameBitmap, View.CellSize, View.OriginX,
            View.OriginY,    TElectronBox::AroundCells(View.ColMin, View.ColMax, View.RowMin, View.RowMax)};
}

TFrameControls THalbleiterForm::FrameControls() const {
    return {TBGeschw->Position(), TBSpannung->Position(), Frame.SchalterButton->Down()};
}

TCarriersInView THalbleiterForm::CarriersShown() {
    return CarriersInView(*Gitter, *Elektronen, *Fadings, FrameControls(), Fadings->Clock().NowMs(), View.ColMin,
                          View.ColMax, View.RowMin, View.RowMax);
}

void THalbleiterForm::SetClock(IClock& clock) {
    Time.SetBaseClock(clock);
    if (Fadings) Fadings->SetClock(Time);
}

void THalbleiterForm::ZelleZeichnen(std::int32_t x, std::int32_t y, bool alsoFrame) {
    TCrystalScene s = Scene();
    trelvano::ZelleZeichnen(s, x, y, alsoFrame);
    ++cellsDrawn_;
    // A changed cell may hold a hole or an effect now, and the frame must show it.
    if (DrawTimer->Resting() || LueckenTimer->Resting()) WakeTimers();
}

void THalbleiterForm::WakeTimers() {
    // The frames rest only while both simulation timers do: they wake last.
    for (TTimer* t : {ElektronTimer, LueckenTimer, DrawTimer}) t->WakeIfNeeded();
}

bool THalbleiterForm::FrameIdle() {
    if (!Gitter || FullFrames || !ElektronTimer->Resting() || !LueckenTimer->Resting()) return false;
    // What a frame would compose, the arrow and the current triangle all stand as shown.
    return Shown_.Unchanged(Scene(), PaintBox1->size(), cellsDrawn_) && TBSpannung->Position() == arrowShownFor_ &&
           CurrentState(Frame.SchalterButton->Down(), TBSpannung->Position()) == LastStrom;
}

void THalbleiterForm::DrawTimerTimer() {
    DrawTimer->SetEnabled(false);
    const double t0 = Clock_->NowMs();
    ShowFrame(t0);
    DrawTimer->SetInterval(NextDrawInterval(DrawTime, Clock_->NowMs() - t0));
    DrawTimer->SetEnabled(true);
    // The frame may have ended effects and set their electrons free.
    WakeTimers();
}

void THalbleiterForm::ShowPausedFrame() {
    if (!Time.Paused()) return;
    // The numbers beside a standing crystal tell what its picture shows.
    if (Messwerte) Messwerte->ShowStanding();
    // Effects stand still while paused: a frame is composed only when an edit,
    // a slider or the size changed what it would show.
    double key[10] = {double(cellsDrawn_), double(Elektronen->Count()), double(Fadings->Count()),
                      double(PaintBox1->width()), double(PaintBox1->height()), double(View.CellSize),
                      double(View.OriginX), double(View.OriginY),
                      double(TBSpannung->Position() * 2 + (Frame.SchalterButton->Down() ? 1 : 0)), 0};
    for (int i = 0; i < Elektronen->Count(); ++i) key[9] += Elektronen->Items(i).Pos.X * (i + 1) + Elektronen->Items(i).Pos.Y;
    if (!std::equal(std::begin(key), std::end(key), std::begin(pausedShown_))) {
        std::copy(std::begin(key), std::end(key), std::begin(pausedShown_));
        ShowFrame(Clock_->NowMs());
    }
    if (Baendermodell) Baendermodell->ShowStanding();
}

void THalbleiterForm::ShowFrame(double t0) {
    TCrystalScene s = Scene();
    // A crystal at rest would give the frame on screen again: neither compose nor show it.
    if (FullFrames || !Shown_.Unchanged(s, PaintBox1->size(), cellsDrawn_)) {
        const bool effects = Fadings->Count() != 0;
        ComposeFrame(s, FrameControls(), t0, PaintBox1->size());
        // The paint box shows the frame's own pixels: at 4K a copy costs as much as composing.
        PaintBox1->ShowView(FrameBitmap->Image());
        Shown_.Remember(s, PaintBox1->size(), cellsDrawn_, effects);
        ++framesComposed_;
    }
    // The arrow follows the voltage slider alone: drawn again only when that moved.
    if (TBSpannung->Position() != arrowShownFor_) {
        PBSpannungPaint();
        Frame.PBSpannung->Flush();
        arrowShownFor_ = TBSpannung->Position();
    }
    PBStromPaint();
}

void THalbleiterForm::ElektronButtonClick() {
    ElektronTimer->SetEnabled(ElektronButton->Down());
    ElektronItem->setChecked(ElektronButton->Down());
}

void THalbleiterForm::LueckenButtonClick() {
    LueckenTimer->SetEnabled(LueckenButton->Down());
    LueckenItem->setChecked(LueckenButton->Down());
}

void THalbleiterForm::ElektronItemClick() {
    ElektronButton->SetDown(!ElektronButton->Down());
    ElektronButtonClick();
}

void THalbleiterForm::LueckenItemClick() {
    LueckenButton->SetDown(!LueckenButton->Down());
    LueckenButtonClick();
}

void THalbleiterForm::ElektronTimerTimer() { RunElektronTimer(*this, Simulation, *Random_, *Pause_); }

void THalbleiterForm::LueckenTimerTimer() { RunLueckenTimer(*this, Simulation, *Random_, *Pause_); }

void THalbleiterForm::MenuDiagrammClick() { ShowChildWindow(new TDiagrammForm()); }

void THalbleiterForm::Einstellungen1Click() { RunSettingsDialog(*this); }

void THalbleiterForm::MesswerteClick() {
    if (Messwerte) {
        BringChildBack(Messwerte);
        return;
    }
    // The measurements read this window while it lives; it closes them when it goes.
    QPointer<THalbleiterForm> self(this);
    TMeasureSource source;
    source.Counts = [self] {
        if (!self || !self->Gitter || !self->Elektronen || !self->Fadings) return TCarrierCounts{};
        return CountCarriers(self->CarriersShown());
    };
    source.Temperature = [self] { return self ? self->TBTemperatur->Position() : 0; };
    source.Voltage = [self] { return self ? self->TBSpannung->Position() : 0; };
    source.Generated = [self] { return self && self->Elektronen ? self->Elektronen->Freed : 0; };
    source.Recombined = [self] { return self && self->Elektronen ? self->Elektronen->Captured : 0; };
    source.SwitchClosed = [self] { return self && self->Frame.SchalterButton->Down(); };
    source.CarriedRound = [self] { return self && self->Elektronen ? self->Elektronen->Carried : 0.0; };
    Messwerte = new TMesswerteForm(Time, std::move(source));
    Messwerte->BelongTo(this, [] { return Tr("TMesswerteForm", "Messwerte"); });
    ShowChildWindow(Messwerte);
    // Opened beside the crystal, it may have made the crystal smaller: the record
    // begins with what the crystal shows now.
    Messwerte->StartAgain();
}

void THalbleiterForm::BaendermodellClick() {
    // The band model reads this window while it lives; it closes it when it goes.
    QPointer<THalbleiterForm> self(this);
    ShowBandWindow(Baendermodell, this, Time, [self]() -> TBands {
        if (!self || !self->Gitter || !self->Elektronen || !self->Fadings) return TCrystalBands{};
        const TCrystalView& v = self->View;
        return CrystalBands({*self->Gitter, *self->Elektronen, *self->Fadings, v.ColMin, v.ColMax, v.RowMin,
                             v.RowMax, self->TBSpannung->Position(), self->TBGeschw->Position(),
                             self->Frame.SchalterButton->Down(), self->TBTemperatur->Position(),
                             self->Fadings->Clock().NowMs(),
                             -v.OriginX / double(v.CellSize) - 0.5,
                             (self->PaintBox1->width() - v.OriginX) / double(v.CellSize) - 0.5});
    }, [self]() -> TBandsKey {
        // The frame follows every carrier and every redrawn cell; the tilt and the
        // edges of the view are the bands' own. A crystal at rest composes no frame.
        if (!self) return {};
        const TCrystalView& v = self->View;
        return {std::int64_t(self->FramesComposed()), std::int64_t(self->CellsDrawn()), self->TBSpannung->Position(),
                self->TBGeschw->Position(), self->Frame.SchalterButton->Down(), self->TBTemperatur->Position(),
                self->PaintBox1->width(),
                v.OriginX, v.CellSize, v.ColMin, v.ColMax, v.RowMin, v.RowMax};
    });
}

void THalbleiterForm::PBSpannungPaint() {
    const std::int32_t p = TBSpannung->Position();
    const TPoleSigns signs = PoleSigns(p);
    Frame.SetPoleSigns(signs.Left, signs.Right);
    PaintVoltageIndicator(Frame.PBSpannung->Canvas(), p);
}

void THalbleiterForm::PBStromPaint() {
    const std::uint8_t state = CurrentState(Frame.SchalterButton->Down(), TBSpannung->Position());
    if (state == LastStrom) return;
    // The box is see-through outside the triangle: the wire under it is the panel's own.
    TCanvas& c = Frame.PBStrom->Canvas();
    c.BrushColor = kStromSeeThrough;
    c.FillRect(0, 0, c.Width(), c.Height());
    PaintCurrentTriangle(c, state);
    Frame.PBStrom->Flush();
    LastStrom = state;
}

}  // namespace trelvano
