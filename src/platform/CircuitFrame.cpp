// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CircuitFrame.h"
#include "Language.h"

#include "Pictures.h"

#include <QCoreApplication>

namespace trelvano {

namespace {
// Builds the circuit picture around a workbench scene from child widgets of the form and fits it
// to the form's size. The constructor creates the panels, pictures, switch and pole labels once,
// and Qt's parent ownership deletes them with the form. Layout then sets the sizes that depend on
// the window and returns the rectangle left for the scene. SetPoleSigns changes the two signs
// together with their spoken names.
constexpr TColor kPanelGrey = RGB(178, 178, 178);

// The name is captured by value because TImage calls the lambda later, while painting, when it
// needs a larger form for a screen ratio above 1.
TImage* Picture(QWidget* parent, const char* name, bool stretch) {
    auto* img = new TImage(parent);
    const QString n = QString::fromLatin1(name);
    img->SetPicture(trelvano::Picture(n), [n](int scale) { return PictureForScale(n, scale); });
    img->Stretch = stretch;
    return img;
}
}  // namespace

TCircuitFrame::TCircuitFrame(QWidget* form) {
    PanelT = new TPanel(form, kPanelGrey);
    Image1 = Picture(PanelT, "frame_top_left", true);
    Image4 = Picture(PanelT, "frame_top_right", true);
    Panel1 = new TPanel(PanelT, kPanelGrey);
    Image7 = Picture(Panel1, "frame_top", true);

    SchalterButton = new TSpeedButton(Panel1);
    SchalterButton->setGeometry(104, 8, 39, 33);
    // A nonzero group makes the button latch when clicked, and AllowAllUp lets a second click
    // release it.
    SchalterButton->GroupIndex = 3;
    SchalterButton->AllowAllUp = true;
    SchalterButton->SetGlyph(
        [](double ratio) {
            // Only whole-scale forms exist as files; the button resizes one to the ratio once.
            const QImage form = ratio > 1 ? PictureForScale(QStringLiteral("switch"), std::max(2, WholeScaleFor(ratio)))
                                          : QImage();
            return form.isNull() ? trelvano::Picture(QStringLiteral("switch")) : form;
        },
        4);
    // Starts pressed. SetDown does not call OnClick, so no handler runs here.
    SchalterButton->SetDown(true);

    ImageStrom = Picture(Panel1, "source", false);
    ImageStrom->setGeometry(292, 20, 32, 34);
    PBSpannung = new TPaintBox(Panel1);
    PBSpannung->setGeometry(256, 0, 101, 21);
    PBStrom = new TPaintBox(Panel1);
    PBStrom->setGeometry(181, 25, 22, 24);

    QFont sign(QStringLiteral("Arial"));
    sign.setPixelSize(16);
    sign.setBold(true);
    LblSpLeft = new QLabel(QStringLiteral("+"), Panel1);
    LblSpLeft->setFont(sign);
    LblSpLeft->setGeometry(280, 19, 9, 13);
    LblSpRight = new QLabel(QStringLiteral("+"), Panel1);
    LblSpRight->setFont(sign);
    LblSpRight->setGeometry(328, 19, 9, 13);
    for (QLabel* l : {LblSpLeft, LblSpRight}) {
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("color: black"));
    }
    SetAccessible(SchalterButton, Tr("TCircuitFrame", "Schalter"), Tr("TCircuitFrame", "Schließt und öffnet den Stromkreis"));
    SetAccessible(PBSpannung, Tr("TCircuitFrame", "Spannungsanzeige"), Tr("TCircuitFrame", "Pfeil der angelegten Spannung mit ihren Polen"));
    SetAccessible(PBStrom, Tr("TCircuitFrame", "Stromanzeige"), Tr("TCircuitFrame", "Dreieck, das zeigt, ob Strom fließt"));
    SetAccessible(ImageStrom, Tr("TCircuitFrame", "Spannungsquelle"));
    // The texts stay as they are; this call gives the labels their first accessible names.
    SetPoleSigns(LblSpLeft->text(), LblSpRight->text());

    ImageL = Picture(form, "frame_left", true);
    Image6 = Picture(form, "frame_right", true);

    PanelMB = new TPanel(form, kPanelGrey);
    Image2 = Picture(PanelMB, "frame_bottom_left", false);
    Image3 = Picture(PanelMB, "frame_bottom_right", false);
    Image5 = Picture(PanelMB, "frame_bottom", true);
}

void TCircuitFrame::SetPoleSigns(const QString& left, const QString& right) {
    auto show = [](QLabel* l, const QString& sign, const QString& pole) {
        if (l->text() != sign) l->setText(sign);
        // Any sign other than "+" or an empty one is spoken as minus.
        const QString name = sign == QStringLiteral("+") ? Tr("TCircuitFrame", "%1: Plus").arg(pole)
                             : sign.isEmpty()           ? pole
                                                        : Tr("TCircuitFrame", "%1: Minus").arg(pole);
        if (l->accessibleName() != name) l->setAccessibleName(name);
    };
    show(LblSpLeft, left, Tr("TCircuitFrame", "Linker Pol"));
    show(LblSpRight, right, Tr("TCircuitFrame", "Rechter Pol"));
}

// For formWidth 800 and bandTop 400, midW is 680 and sceneH is 340, so the result starts at (60,
// 60) and ends where the band begins. Sizes that would be negative become 0.
QRect TCircuitFrame::Layout(int formWidth, int bandTop) {
    const int midW = std::max(0, formWidth - 2 * kSide);
    PanelT->setGeometry(0, 0, formWidth, kTop);
    Image1->setGeometry(0, 0, kSide, kTop);
    Image4->setGeometry(formWidth - kSide, 0, kSide, kTop);
    Panel1->setGeometry(kSide, 0, midW, kTop);
    Image7->setGeometry(0, 0, midW, kTop);
    // The wire picture covers all of Panel1, so it must lie beneath the switch, source and labels.
    Image7->lower();

    const int sceneH = std::max(0, bandTop - kTop);
    ImageL->setGeometry(0, kTop, kSide, sceneH);
    Image6->setGeometry(formWidth - kSide, kTop, kSide, sceneH);

    PanelMB->setGeometry(0, bandTop, formWidth, kBand);
    // The bottom pieces are 61 high; only their top rows show in the band.
    Image2->setGeometry(0, 0, kSide, 61);
    Image3->setGeometry(formWidth - kSide, 0, kSide, 61);
    Image5->setGeometry(kSide, 0, midW, kBand);
    for (TImage* i : {Image2, Image3}) i->Stretch = false;
    return QRect(kSide, kTop, midW, sceneH);
}

}  // namespace trelvano
