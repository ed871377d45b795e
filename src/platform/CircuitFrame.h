// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawn circuit around the crystal and the diode: top strip with switch,
// source and pole labels, side strips with the electrodes, and the 11-pixel
// band under the scene. Both workbenches lay their scene inside it.
#include <QLabel>
#include <QWidget>

#include "Controls.h"

namespace trelvano {

class TCircuitFrame {
public:
    explicit TCircuitFrame(QWidget* form);

    // Places the frame around a scene that spans from the top strip down to
    // bandTop, where the 11-pixel band starts; returns the scene's rectangle.
    QRect Layout(int formWidth, int bandTop);
    // Shows the signs of the two poles ("+", U+2212 or none); a screen reader
    // hears them as words.
    void SetPoleSigns(const QString& left, const QString& right);

    static constexpr int kTop = 60;
    static constexpr int kSide = 60;
    static constexpr int kBand = 11;

    TPanel* PanelT;
    TImage* Image1;  // top-left corner
    TImage* Image4;  // top-right corner
    TPanel* Panel1;  // grey middle of the top strip
    TImage* Image7;  // the wire picture along Panel1's bottom
    TSpeedButton* SchalterButton;
    TImage* ImageStrom;
    TPaintBox* PBSpannung;
    TPaintBox* PBStrom;
    QLabel* LblSpLeft;
    QLabel* LblSpRight;
    TImage* ImageL;
    TImage* Image6;
    QWidget* PanelMB;
    TImage* Image2;
    TImage* Image3;
    TImage* Image5;
};

}  // namespace trelvano
