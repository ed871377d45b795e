// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Transistor.h"

#include "TransistorAccessible.h"

#include <QEvent>
#include <QResizeEvent>

#include "Handler.h"
#include "Language.h"
#include "GlyphPictures.h"
#include "Pictures.h"
#include "Primitives.h"
#include "TransistorModel.h"
#include "TransistorScene.h"

namespace trelvano {

namespace {

// Holds a flag for the length of a scope.
class TFlagScope {
public:
    explicit TFlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~TFlagScope() { flag_ = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& flag_;
};

// The window keeps hints switched off: a control's hint is stored, never shown.
class THintsOff : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::ToolTip; }
};

TTrackBar* VoltageSlider(QWidget* parent, int x) {
    auto* tb = new TTrackBar(parent);
    tb->setGeometry(x, 19, 124, 32);
    tb->SetMin(0);
    tb->SetMax(10);
    tb->SetPosition(0);
    tb->SetFrequency(5);
    return tb;
}

}  // namespace

TTransistorForm::TTransistorForm(QWidget* parent) : TMdiChild(parent), Random(&GlobalRandom()) {
    setWindowTitle(Tr("Transistor", "Transistor"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(kTransistorGround));
    setPalette(pal);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    setFont(f);

    PB = new TPaintBox(this);
    PB->OnPaint = [this] {
        // Showing a finished frame is no request for a new one.
        if (flushing_) return;
        TFlagScope scope(systemPaint_);
        PBPaint();
    };

    PanelBB = new TPanel(this, kTransistorGround);
    Label2 = MakeLabel(PanelBB, 10, 3, Tr("Transistor", "Basis-Spannung:"), f);
    Label4 = MakeLabel(PanelBB, 12, 52, QStringLiteral("0"), f);
    Label5 = MakeLabel(PanelBB, 108, 52, QStringLiteral("+"), f);
    Label1 = MakeLabel(PanelBB, 130, 3, Tr("Transistor", "Kollektor-Spannung:"), f);
    Label3 = MakeLabel(PanelBB, 132, 52, QStringLiteral("0"), f);
    Label6 = MakeLabel(PanelBB, 228, 52, QStringLiteral("+"), f);
    TBSpannung1 = VoltageSlider(PanelBB, 1);
    TBSpannung2 = VoltageSlider(PanelBB, 121);
    TBSpannung1->OnChange = [this] { ForceRedraw(); };
    TBSpannung2->OnChange = [this] { ForceRedraw(); };

    ElektronButton = new TSpeedButton(PanelBB);
    ElektronButton->setGeometry(248, 19, 25, 25);
    ElektronButton->GroupIndex = 1;
    ElektronButton->AllowAllUp = true;
    ElektronButton->SetDown(true);
    ElektronButton->SetHint(Tr("Transistor", "Bewegung: Elektronen"));
    ElektronButton->installEventFilter(new THintsOff(ElektronButton));
    ElektronButton->SetGlyph([](double r) { return BallGlyphAt(false, r); }, 4);

    Timer1 = new TTimer(this, 50);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    // The circuit's words are part of the mirrored background.
    OnLanguageChange(this, [this] {
        DrawMirrorBG();
        PBPaint();
    });
    Timer1->SetTime(&Time);

    // The transistor has no menu of its own: its keys belong to the window.
    TimeControls = new TTimeControls(this, Time);
    for (QAction* a : {TimeControls->PauseItem, TimeControls->StepItem}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    TimeControls->AddButtons(PanelBB, QPoint(290, 3));
    // Slow motion has no button: the context menu reaches it, also by a finger.
    TimeControls->AddContextMenu({PB, PanelBB});

    NameTransistorControls(*this);
    SetDesignSize(kWorkbenchSize);
    LayoutPanels();
    // The pictures are drawn again, at the new scale, by the next paint.
    OnDrawScaleChanged(this, [this] {
        Pictures.Drop();
        PB->update();
    });
}

TTransistorForm::~TTransistorForm() { FormDestroy(); }

void TTransistorForm::FormDestroy() {
    Timer1->SetEnabled(false);
    while (!ElObList.empty()) ElObList.pop_back();
    Pictures.Drop();
}

void TTransistorForm::FormClose() { Timer1->SetEnabled(false); }

QImage TTransistorForm::WindowPicture() {
    // Taking the picture shows the frame as it is; it must not run an animation tick.
    TFlagScope scope(flushing_);
    return grab(QRect(0, 0, width(), PanelBB->y())).toImage().convertToFormat(QImage::Format_RGB32);
}

double TTransistorForm::BaseLevel() const { return SliderLevel(TBSpannung1->Position(), TBSpannung1->Max()); }

double TTransistorForm::CollectorLevel() const {
    return SliderLevel(TBSpannung2->Position(), TBSpannung2->Max());
}

void TTransistorForm::LayoutPanels() {
    const int w = width(), h = height();
    PB->setGeometry(0, 0, w, Max(0, h - kPanelHeight));
    PanelBB->setGeometry(0, h - kPanelHeight, w, kPanelHeight);
}

void TTransistorForm::resizeEvent(QResizeEvent*) {
    LayoutPanels();
    Guarded([this] { FormResize(); });
}

void TTransistorForm::FormResize() {
    // The charges stay: their places are relative to the picture.
    Pictures.Drop();
}

void TTransistorForm::PBPaint() {
    if (!Pictures.BackgroundBitmap) DrawMirrorBG();
    // A paused picture only shows what changed: the charges stay where they are.
    if (Time.Paused()) {
        TransistorStill(Pictures, PB->size(), BaseLevel(), CollectorLevel(), shownCharges_);
        ShowFrame();
        return;
    }
    Timer1Timer();
}

void TTransistorForm::ForceRedraw() {
    Timer1->SetEnabled(true);
    DrawMirrorBG();
    PBPaint();
}

void TTransistorForm::DrawMirrorBG() {
    DrawBackground(Pictures, PB->size(), BaseLevel(), CollectorLevel());
}

void TTransistorForm::Timer1Timer() {
    TransistorTick(Pictures, ElObList, PB->size(), BaseLevel(), CollectorLevel(), ElektronButton->Down(), *Random,
                   &shownCharges_);
    ShowFrame();
}

void TTransistorForm::ShowFrame() {
    DrawBitmap(PB->Canvas(), TCopyMode::SrcCopy, 0, 0, *Pictures.FrameBitmap);
    // Inside a paint of the paint box its canvas is shown anyway.
    if (!systemPaint_) {
        TFlagScope scope(flushing_);
        PB->Flush();
    }
}

}  // namespace trelvano
