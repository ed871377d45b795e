// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The resistivity and carrier density diagram: a fixed teaching sketch of how
// resistivity and carrier density of a semiconductor change with temperature,
// for the pure crystal and, on demand, a doped one. Nothing is computed from
// physics; every corner sits at a fixed fraction of the plot area.
#include <QImage>
#include <QPushButton>
#include <QString>

#include "Canvas.h"
#include "Controls.h"
#include "MdiChild.h"

namespace trelvano {

// The classic button face that the diagram is drawn on.
constexpr TColor clBtnFace = clSilver;

// Layout values of one paint, all in pixels except the font size in points.
struct TDiagrammLayout {
    int k;             // scale unit: pen width and small offsets
    int FS;            // font size in points
    int L;             // left edge of the plot
    int RightMargin;
    int T;             // top edge of the plot
    int BottomMargin;
    int M;             // text margin
    int PW;            // plot width, negative in a tiny box
    int PH;            // plot height, negative in a tiny box
};

TDiagrammLayout DiagrammLayout(int w, int h);

// Draws the whole diagram for a paint box of w x h pixels; the doped curves
// only when dotiert. The canvas's brush, pen and font are left as the last step set them.
void DrawDiagramm(TCanvas& canvas, int w, int h, bool dotiert);

// The diagram as a fresh RGB32 image of w x h pixels.
QImage RenderDiagramm(int w, int h, bool dotiert);

// A toggle button that shows its caption beside the glyph.
class TCaptionSpeedButton : public TSpeedButton {
public:
    TCaptionSpeedButton(QWidget* parent, const QString& caption);
    // The glyph strip that draw(ratio) makes at a device pixel ratio, images
    // side by side (up, disabled); drawn anew when the ratio changes.
    void SetCaptionGlyph(std::function<QImage(double)> draw, int images);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::vector<QImage> glyphs_;  // at ratio 1: their sizes lay out the caption
    std::function<QImage(double)> draw_;
    double drawnFor_ = 0;  // the ratio of drawn_
    std::vector<QImage> drawn_;
};

// The frame both diagram windows share: a paint box above a sunken strip whose
// right-aligned panel holds the window's toggle and the close button.
class TDiagramWindow : public TMdiChild {
public:
    void BitBtn1Click();
    // The diagram without the button strip.
    QImage WindowPicture() override;

    TPaintBox* PaintBox1;
    QWidget* Panel1;
    QWidget* Panel2;
    QPushButton* BitBtn1;

    static constexpr int kPanelHeight = 29;

protected:
    // Sized so that the paint box has paintBoxSize.
    TDiagramWindow(QWidget* parent, const QString& caption, QSize paintBoxSize);
    // The window's toggle in Panel2 at 5, 1, up at start, with the diagram glyph.
    TCaptionSpeedButton* MakeToggle(const QString& caption, int width);
    void resizeEvent(QResizeEvent*) override;

private:
    void LayoutPanels();
};

class TDiagrammForm : public TDiagramWindow {
public:
    explicit TDiagrammForm(QWidget* parent = nullptr);

    void PaintBox1Paint();
    void DotierBtnClick();

    TCaptionSpeedButton* DotierBtn;
};

}  // namespace trelvano
