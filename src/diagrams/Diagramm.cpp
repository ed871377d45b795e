// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Diagramm.h"

#include "DiagramAccessible.h"

#include <QFrame>
#include <algorithm>
#include <QKeySequence>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>

#include "Handler.h"
#include "Language.h"
#include "GlyphPictures.h"
#include "Pictures.h"
#include "Primitives.h"

namespace trelvano {

namespace {
constexpr TColor clMaroon = RGB(128, 0, 0);
constexpr TColor clNavy = RGB(0, 0, 128);
constexpr TColor clYellow = RGB(255, 255, 0);

void Line(TCanvas& c, int x1, int y1, int x2, int y2) {
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// Writes text at (x, y) and returns where the next piece starts.
int TextRun(TCanvas& c, int x, int y, const QString& text) {
    c.TextOut(x, y, text);
    return x + c.TextWidth(text);
}

void SetFont(TCanvas& c, int points) {
    c.FontName = QStringLiteral("Arial");
    c.SetFontSizePt(points);
}
}  // namespace

TDiagrammLayout DiagrammLayout(int w, int h) {
    TDiagrammLayout d{};
    const int a = w / 100 - 2, b = h / 50 - 2;
    d.k = (a < 2 || b < 2) ? 1 : Min(a, b);
    d.FS = 2 * d.k + 7;
    d.L = 6 * d.k + 30;
    d.RightMargin = 6 * d.k + 35;
    d.T = 3 * d.k + 30;
    d.BottomMargin = 6 * d.k + 40;
    d.M = 8;
    d.PW = w - d.L - d.RightMargin;
    d.PH = h - d.T - d.BottomMargin;
    return d;
}

void DrawDiagramm(TCanvas& c, int w, int h, bool dotiert) {
    // Widget sizes stay far below the range where these small products could overflow.
    const TDiagrammLayout d = DiagrammLayout(w, h);
    const int k = d.k, FS = d.FS, L = d.L, T = d.T, M = d.M, PW = d.PW, PH = d.PH;
    const int smallFS = (2 * FS) / 3;

    // 1. The whole area is refilled, so every paint starts from the same ground.
    c.ClearClip();
    c.BrushStyle = TBrushStyle::Solid;
    c.BrushColor = clBtnFace;
    c.FillRect(0, 0, w, h);
    c.CopyMode = TCopyMode::SrcCopy;
    c.PenStyle = TPenStyle::Solid;
    c.PenWidth = k;
    c.FontColor = clBlack;
    c.FontStyle = TFontStyle{};

    // 2. Resistivity axis.
    c.PenColor = clMaroon;
    Line(c, L, T + PH, L, T);

    // 3. Left title: spez. Widerstand [Ω·cm]; the unit is a product, written with a dot.
    SetFont(c, FS);
    int x = TextRun(c, M, M, Tr("Diagramm", "spez. Widerstand ["));
    x = TextRun(c, x, M, QStringLiteral("Ω·"));
    TextRun(c, x, M, QStringLiteral("cm]"));

    // 4. Left axis labels, right-aligned M pixels left of the axis.
    const int th = c.TextHeight(QStringLiteral("("));
    auto leftLabel = [&](const QString& s, int y) { c.TextOut(L - c.TextWidth(s) - M, y, s); };
    leftLabel(QStringLiteral("100"), T);
    leftLabel(QStringLiteral("10"), T + (PH - th) / 3);
    leftLabel(QStringLiteral("1"), T + (2 * (PH - th)) / 3);
    leftLabel(QStringLiteral("0.1"), T + PH - th);

    // 5. Resistivity of the pure crystal.
    Line(c, L + PW / 2, T, L + PW - 2 * k, T + (2 * PH) / 3);

    // 6. Carrier density axis.
    c.PenColor = clBlue;
    Line(c, L + PW, T + PH, L + PW, T);

    // 7. Right title, laid out from the right edge leftward: Ladungsträgerdichte n [cm^−3].
    // Plain n, as the axis holds the doped crystal's density too, not only n_i; the
    // exponent's minus is a real minus sign, which a small "-" beside "cm" hides.
    SetFont(c, FS);
    x = w - M - c.TextWidth(QStringLiteral("]"));
    c.TextOut(x, M, QStringLiteral("]"));
    SetFont(c, smallFS);
    x -= c.TextWidth(QStringLiteral("−3"));
    c.TextOut(x, M, QStringLiteral("−3"));
    SetFont(c, FS);
    x -= c.TextWidth(QStringLiteral(" [cm"));
    c.TextOut(x, M, QStringLiteral(" [cm"));
    x -= c.TextWidth(Tr("Diagramm", "Ladungsträgerdichte n"));
    c.TextOut(x, M, Tr("Diagramm", "Ladungsträgerdichte n"));

    // 8. Right axis labels 10^17 down to 10^14.
    const int step = (PH - th) / 3, x0 = L + PW + M;
    const int ten = c.TextWidth(QStringLiteral("10"));
    for (int i = 0; i <= 3; ++i) c.TextOut(x0, T + i * step, QStringLiteral("10"));
    SetFont(c, smallFS);
    for (int i = 0; i <= 3; ++i) c.TextOut(x0 + ten, T + i * step, QString::number(17 - i));

    // 9. Intrinsic carrier density.
    Line(c, L + PW / 2, T + PH, L + PW - 2 * k, T + PH / 4);

    // 10. Temperature axis, over the feet of both vertical axes.
    c.PenColor = clWhite;
    Line(c, L, T + PH, L + PW, T + PH);

    // 11. Temperature labels.
    SetFont(c, FS);
    for (int i = 0; i <= 4; ++i) {
        const QString s = QString::number(100 * i);
        c.TextOut(L + ((PW - c.TextWidth(s)) * i) / 4, T + PH + 5, s);
    }
    c.TextOut(L, T + PH + 5 + th, Tr("Diagramm", "Temperatur [°C]"));

    if (!dotiert) return;

    // 12.1 Carrier density of the doped crystal: flat up to the middle, then joining the rise.
    c.PenColor = clNavy;
    c.MoveTo(L + 2 * k, T + (2 * PH) / 3);
    c.LineTo(L + PW / 2, T + (2 * PH) / 3);
    c.LineTo(L + PW - 2 * k, T + PH / 5);
    c.TextOut(L + 3 * k, T + (2 * PH) / 3 - (3 * th) / 2, QStringLiteral("n"));

    // 12.2 Resistivity of the doped crystal: a slight climb, then a steep fall.
    c.PenColor = clYellow;
    c.MoveTo(L + 2 * k, T + (2 * PH) / 5);
    // Highest where the density starts to rise: from there on the new carriers
    // outweigh the falling mobility.
    c.LineTo(L + PW / 2, T + PH / 3);
    c.LineTo(L + PW - 2 * k, T + (2 * PH) / 3 + 3 * k);
    x = TextRun(c, L + 3 * k, T + (2 * PH) / 5 - (3 * th) / 2, QStringLiteral("ρ"));
    c.TextOut(x, T + (2 * PH) / 5 - (3 * th) / 2, QStringLiteral("(n)"));
}

QImage RenderDiagramm(int w, int h, bool dotiert) {
    QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    TCanvas c(&img);
    DrawDiagramm(c, w, h, dotiert);
    return img;
}

// ---------------------------------------------------------------- TCaptionSpeedButton

TCaptionSpeedButton::TCaptionSpeedButton(QWidget* parent, const QString& caption) : TSpeedButton(parent) {
    SetCaption(caption);
}

void TCaptionSpeedButton::SetCaptionGlyph(std::function<QImage(double)> draw, int images) {
    glyphs_ = GlyphImages(draw(1), images);
    draw_ = std::move(draw);
    drawnFor_ = 0;
    drawn_.clear();
    update();
}

void TCaptionSpeedButton::paintEvent(QPaintEvent* e) {
    // The base draws face and bevel (it holds no glyph); glyph and caption go on top, side by side.
    TSpeedButton::paintEvent(e);
    QPainter p(this);
    const int spacing = 4;
    const QImage* glyph = nullptr;
    const QImage* shown = nullptr;
    if (!glyphs_.empty()) {
        const std::size_t idx = !isEnabled() && glyphs_.size() > 1 ? 1 : 0;
        glyph = &glyphs_[idx];
        shown = glyph;
        const double ratio = devicePixelRatioF();
        if (draw_ && ratio != 1) {
            if (drawnFor_ != ratio) {
                drawn_ = GlyphImages(draw_(ratio), static_cast<int>(glyphs_.size()));
                drawnFor_ = ratio;
            }
            if (drawn_.size() == glyphs_.size()) shown = &drawn_[idx];
        }
        if (shown->devicePixelRatio() != ratio) p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    }
    const QFontMetrics fm(font());
    const int textW = fm.horizontalAdvance(QString(text()).remove(QLatin1Char('&')));
    const int glyphW = glyph ? glyph->width() + spacing : 0;
    QPoint at((width() - glyphW - textW) / 2, 0);
    if (Down()) at += QPoint(1, 1);
    if (glyph) p.drawImage(at.x(), at.y() + (height() - glyph->height()) / 2, *shown);
    p.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : QColor(128, 128, 128));
    p.drawText(QRect(at.x() + glyphW, at.y(), textW + 2, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
               text());
}

// ---------------------------------------------------------------- TDiagramWindow

TDiagramWindow::TDiagramWindow(QWidget* parent, const QString& caption, QSize paintBoxSize) : TMdiChild(parent) {
    setWindowTitle(caption);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(clBtnFace));
    pal.setColor(QPalette::ButtonText, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    PaintBox1 = new TPaintBox(this);
    auto* bevel = new QFrame(this);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bevel->setLineWidth(1);
    Panel1 = bevel;
    Panel2 = new QWidget(Panel1);
    Panel1->setAccessibleName(Tr("Diagramm", "Schaltflächen"));
    Panel2->setAccessibleName(Tr("Diagramm", "Schaltflächen"));

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), Tr("Diagramm", "&Schließen"),
                              Panel2);
    BitBtn1->setGeometry(95, 1, 89, 25);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Guarded([this] { BitBtn1Click(); }); });

    SetDesignSize(QSize(paintBoxSize.width(), paintBoxSize.height() + kPanelHeight));
    LayoutPanels();
}

TCaptionSpeedButton* TDiagramWindow::MakeToggle(const QString& caption, int width) {
    auto* b = new TCaptionSpeedButton(Panel2, caption);
    b->setGeometry(5, 1, width, 25);
    b->GroupIndex = 1;
    b->AllowAllUp = true;
    b->SetCaptionGlyph(DiagramGlyphAt, 2);
    return b;
}

void TDiagramWindow::LayoutPanels() {
    const int w = width(), h = height();
    PaintBox1->setGeometry(0, 0, w, Max(0, h - kPanelHeight));
    Panel1->setGeometry(0, h - kPanelHeight, w, kPanelHeight);
    // Right-aligned inside the one-pixel bevel.
    Panel2->setGeometry(w - 1 - 185, 1, 185, 27);
}

void TDiagramWindow::resizeEvent(QResizeEvent*) { LayoutPanels(); }

void TDiagramWindow::BitBtn1Click() { close(); }

QImage TDiagramWindow::WindowPicture() {
    return grab(QRect(0, 0, width(), Panel1->y())).toImage().convertToFormat(QImage::Format_RGB32);
}

// ---------------------------------------------------------------- TDiagrammForm

// Design size: a paint box of 427 x 246 above the button strip.
TDiagrammForm::TDiagrammForm(QWidget* parent)
    : TDiagramWindow(parent, Tr("Diagramm", "Diagramm"), QSize(427, 246)) {
    // A small window at its design size, not maximized like the workbenches.
    OpensMaximized = false;
    PaintBox1->OnPaint = [this] { PaintBox1Paint(); };
    DotierBtn = MakeToggle(Tr("Diagramm", "d&otiert"), 89);
    DotierBtn->OnClick = [this] { DotierBtnClick(); };
    NameDiagramControls(*this);
}

void TDiagrammForm::PaintBox1Paint() {
    DrawDiagramm(PaintBox1->Canvas(), PaintBox1->ClientWidth(), PaintBox1->ClientHeight(), DotierBtn->Down());
}

void TDiagrammForm::DotierBtnClick() {
    PaintBox1Paint();
    PaintBox1->update();
}

}  // namespace trelvano
