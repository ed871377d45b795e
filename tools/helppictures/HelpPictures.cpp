// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpPictures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QThread>
#include <cmath>
#include <stdexcept>

#include "BandPicture.h"
#include "BandWindow.h"
#include "Canvas.h"
#include "Diagramm.h"
#include "Diode.h"
#include "DiodeModel.h"
#include "Diodegramm.h"
#include "HL.h"
#include "MainForm.h"
#include "MouseEditing.h"
#include "Transistor.h"

namespace trelvano {

namespace {

// White between the crystal's window and its band window under it.
constexpr int kStackGap = 8;

// Lets the window's timers run for ms, or until done says so.
void Run(int ms, const std::function<bool()>& done = nullptr) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && !(done && done())) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

// The window as it draws itself at the draw scale: its pictures are drawn anew
// for the scale, not enlarged.
template <typename W>
QImage Shot(W& w, int scale) {
    const double before = DrawScale();
    SetDrawScale(scale);
    w.update();
    Run(300);
    QImage picture(w.size() * scale, QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::white);
    w.render(&picture);
    SetDrawScale(before);
    return picture;
}

QImage MainWindow(int scale) {
    TMainForm f;
    f.resize(800, 560);
    f.show();
    Run(300);
    return Shot(f, scale);
}

// A warm crystal with donors on the left and acceptors on the right, a voltage
// on and the keyboard cursor on a donor.
QImage Crystal(int scale) {
    THalbleiterForm f;
    f.resize(800, 560);
    f.show();
    Run(200);
    f.TBTemperatur->SetPosition(6);
    f.TBSpannung->SetPosition(5);
    for (auto [x, y, tag] : {std::tuple{-4, -2, 1}, {-3, 1, 1}, {-2, 2, 1}, {3, -2, -1}, {4, 1, -1}, {2, 2, -1}}) {
        f.ClickX = x;
        f.ClickY = y;
        f.Mouse->DotierungItemClick(tag);
    }
    Run(2500);
    return Shot(f, scale);
}

// The band model under its crystal, as a class sees the two: a warm n-doped
// crystal under a voltage, so that the bands tilt and the donors' electrons
// stand in the conduction band, the same ones in both pictures. Every donor is
// in the crystal's three whole rows, so that the picture shows it neutral; its
// electrons drift right, away from the bands' names.
QImage BandsUnderCrystal(int scale) {
    THalbleiterForm f;
    f.resize(800, 414);
    f.show();
    Run(200);
    f.TBTemperatur->SetPosition(9);
    f.TBSpannung->SetPosition(-5);
    for (auto [x, y] : {std::pair{-3, -1}, {-1, 1}, {2, 1}, {1, 0}, {3, -1}}) {
        f.ClickX = x;
        f.ClickY = y;
        f.Mouse->DotierungItemClick(1);
    }
    f.BaendermodellItem->trigger();
    Run(2500);
    return StackBandsUnderCrystal(f, 360, scale);
}

// Opens a diode window of the help's size and assembles it.
void Assemble(TDiodeForm& f) {
    f.resize(800, 560);
    f.show();
    Run(200);
    f.StartBtn->Click();
    Run(20000, [&] { return f.Phase >= kPhaseFormed; });
}

QImage Diode(int scale) {
    TDiodeForm f;
    Assemble(f);
    f.BtnDiagramm->Click();
    f.TBSpannung->SetPosition(4);
    Run(1500);
    return Shot(f, scale);
}

// The diode's band window in the forward direction, with the Fermi levels on: the
// majority carriers at their edges, the lowered step and the quasi-Fermi levels.
QImage DiodeBandWindow(int scale) {
    TDiodeForm f;
    Assemble(f);
    f.Frame.SchalterButton->SetDown(true);
    f.TBSpannung->SetPosition(4);
    f.TBSpannungChange();
    Run(1500);
    f.BaendermodellClick();
    Run(300);
    TBandForm& window = *f.Baendermodell;
    window.Refresh();
    TBitmap band(640, 400, scale);
    DrawDiodeBands(band.Canvas(), std::get<TDiodeBands>(window.Shown()), true);
    QImage picture = band.Image().convertToFormat(QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    return picture;
}

QImage Transistor(int scale) {
    TTransistorForm f;
    f.resize(800, 560);
    f.show();
    // A working point in the active region, as in the page's experiments.
    f.TBSpannung1->SetPosition(4);
    f.TBSpannung2->SetPosition(10);
    f.ForceRedraw();
    Run(2500);
    return Shot(f, scale);
}

QImage Diagram(int scale) {
    TDiagrammForm f;
    f.resize(f.DesignSize());
    f.show();
    f.DotierBtn->Click();
    Run(200);
    return Shot(f, scale);
}

QImage Characteristic(int scale) {
    TDiodegrammForm f;
    f.resize(f.DesignSize());
    f.show();
    f.Btn1->Click();
    Run(200);
    return Shot(f, scale);
}

}  // namespace

QImage StackBandsUnderCrystal(THalbleiterForm& f, int bandHeight, int scale) {
    if (!f.Baendermodell) f.BaendermodellItem->trigger();
    TBandForm& bands = *f.Baendermodell;
    // Both show the moment the crystal stands at.
    f.TimeControls->SetPaused(true);
    f.ShowPausedFrame();
    const QImage crystal = Shot(f, scale);
    bands.Refresh();  // the bands of the crystal as it stands in its picture
    const TCrystalBands& shown = std::get<TCrystalBands>(bands.Shown());
    // The band picture's plot spans the crystal's view, [ViewLeft, ViewRight]: made as
    // wide as the crystal's picture and set straight under it, it puts every column,
    // and so every carrier, at the x the crystal has it at. Its margins depend on
    // its height alone.
    const QRect view(f.PaintBox1->mapTo(&f, QPoint(0, 0)), f.PaintBox1->size());
    const TBandFrame margins = CrystalFrame(view.width(), bandHeight, shown);
    const int bandWidth = view.width() + margins.Left + (view.width() - margins.Right);
    const TBandFrame frame = CrystalFrame(bandWidth, bandHeight, shown);
    if (frame.Right - frame.Left != view.width())
        throw std::logic_error("the band picture's plot does not span the crystal's view");
    bands.resize(bandWidth, bandHeight);
    // The window is its picture from edge to edge, drawn here at the scale.
    TBitmap band(bandWidth, bandHeight, scale);
    DrawCrystalBands(band.Canvas(), shown);
    // The crystal draws an atom or electron not at its cell's middle but where
    // its sprite has the middle of its ball, a pixel or two to the left, and cuts
    // its place down to a whole pixel where the bands round it: the band picture
    // follows it there, in device pixels.
    const int k = scale;
    const TSpriteGeometry sprite = ComputeSpriteGeometry(f.View.CellSize * k);
    const int drawn = static_cast<int>(std::floor((sprite.Ball.L + sprite.Ball.R - 1) / 2.0 - f.View.CellSize * k / 2.0));
    int bandX = (view.left() - frame.Left) * k + drawn;
    // Where the band picture's margin reaches out past the crystal's window, both move right.
    const int crystalX = std::max(0, -bandX);
    bandX += crystalX;
    const int bandY = (f.height() + kStackGap) * k;
    // Whole logical pixels, so that the 2x picture is twice the 1x one.
    const int width = std::max(crystalX + f.width() * k, bandX + bandWidth * k);
    QImage picture((width + k - 1) / k * k, bandY + bandHeight * k, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    for (auto [image, at] : {std::pair{crystal, QPoint(crystalX, 0)}, {band.Image(), QPoint(bandX, bandY)}}) {
        image.setDevicePixelRatio(1);
        p.drawImage(at, image);
    }
    p.end();
    picture.setDevicePixelRatio(scale);
    return picture;
}

QString HelpPictureFile(const QString& file, int scale) {
    if (scale == 1) return file;
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    return file.left(dot) + QStringLiteral("@%1x").arg(scale) + file.mid(dot);
}

const std::vector<THelpPicture>& HelpPictures() {
    static const std::vector<THelpPicture> pictures = {
        {QStringLiteral("hauptfenster.png"), MainWindow}, {QStringLiteral("halbleiter.png"), Crystal},
        {QStringLiteral("diode.png"), Diode},             {QStringLiteral("transistor.png"), Transistor},
        {QStringLiteral("diagramm.png"), Diagram},        {QStringLiteral("kennlinie.png"), Characteristic},
        {QStringLiteral("bandmodell.png"), BandsUnderCrystal},
        {QStringLiteral("bandmodell-diode.png"), DiodeBandWindow},
    };
    return pictures;
}

}  // namespace trelvano
