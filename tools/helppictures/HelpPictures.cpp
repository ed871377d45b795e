// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpPictures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QThread>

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
    const int before = DrawScale();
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
    for (auto [x, y, tag] : {std::tuple{-4, -2, 1}, {-3, 1, 1}, {-5, 2, 1}, {3, -2, -1}, {4, 1, -1}, {2, 2, -1}}) {
        f.ClickX = x;
        f.ClickY = y;
        f.Mouse->DotierungItemClick(tag);
    }
    Run(2500);
    return Shot(f, scale);
}

// The band model beside its crystal, as a class sees the two side by side: a
// warm n-doped crystal under a voltage, so that the bands tilt and the donors'
// electrons stand in the conduction band, the same ones in both pictures.
QImage BandsBesideCrystal(int scale) {
    THalbleiterForm f;
    f.resize(600, 460);
    f.show();
    Run(200);
    f.TBTemperatur->SetPosition(9);
    f.TBSpannung->SetPosition(5);
    for (auto [x, y] : {std::pair{-6, -2}, {-3, 1}, {0, -1}, {3, 2}, {6, -1}}) {
        f.ClickX = x;
        f.ClickY = y;
        f.Mouse->DotierungItemClick(1);
    }
    f.BaendermodellItem->trigger();
    TBandForm& bands = *f.Baendermodell;
    bands.resize(460, 460);
    Run(2500);
    // Both show the moment the crystal stands at.
    f.TimeControls->SetPaused(true);
    f.ShowPausedFrame();
    const QImage crystal = Shot(f, scale);
    bands.Refresh();  // the bands of the crystal as it stands in its picture
    // The band window is its picture from edge to edge, drawn here at the scale.
    TBitmap band(bands.width(), bands.height(), scale);
    DrawCrystalBands(band.Canvas(), std::get<TCrystalBands>(bands.Shown()));
    constexpr int kGap = 8;
    QImage picture(QSize(f.width() + kGap + bands.width(), std::max(f.height(), bands.height())) * scale,
                   QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.drawImage(QPoint(0, 0), crystal);
    p.drawImage(QPoint(f.width() + kGap, 0), band.Image());
    p.end();
    return picture;
}

QImage Diode(int scale) {
    TDiodeForm f;
    f.resize(800, 560);
    f.show();
    Run(200);
    f.StartBtn->Click();
    Run(20000, [&] { return f.Phase >= kPhaseFormed; });
    f.BtnDiagramm->Click();
    f.TBSpannung->SetPosition(4);
    Run(1500);
    return Shot(f, scale);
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
        {QStringLiteral("bandmodell.png"), BandsBesideCrystal},
    };
    return pictures;
}

}  // namespace trelvano
