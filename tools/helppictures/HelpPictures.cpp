// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpPictures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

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

template <typename W>
QImage Shot(W& w) {
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage MainWindow() {
    TMainForm f;
    f.resize(900, 640);
    f.show();
    Run(300);
    return Shot(f);
}

// A warm crystal with donors on the left and acceptors on the right, a voltage
// on and the keyboard cursor on a donor.
QImage Crystal() {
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
    return Shot(f);
}

QImage Diode() {
    TDiodeForm f;
    f.resize(800, 560);
    f.show();
    Run(200);
    f.StartBtn->Click();
    Run(20000, [&] { return f.Phase >= kPhaseFormed; });
    f.BtnDiagramm->Click();
    f.TBSpannung->SetPosition(4);
    Run(1500);
    return Shot(f);
}

QImage Transistor() {
    TTransistorForm f;
    f.resize(800, 560);
    f.show();
    f.TBSpannung1->SetPosition(6);
    f.TBSpannung2->SetPosition(6);
    f.ForceRedraw();
    Run(2500);
    return Shot(f);
}

QImage Diagram() {
    TDiagrammForm f;
    f.resize(f.DesignSize());
    f.show();
    f.DotierBtn->Click();
    Run(200);
    return Shot(f);
}

QImage Characteristic() {
    TDiodegrammForm f;
    f.resize(f.DesignSize());
    f.show();
    f.Btn1->Click();
    Run(200);
    return Shot(f);
}

}  // namespace

const std::vector<THelpPicture>& HelpPictures() {
    static const std::vector<THelpPicture> pictures = {
        {QStringLiteral("hauptfenster.png"), MainWindow}, {QStringLiteral("halbleiter.png"), Crystal},
        {QStringLiteral("diode.png"), Diode},             {QStringLiteral("transistor.png"), Transistor},
        {QStringLiteral("diagramm.png"), Diagram},        {QStringLiteral("kennlinie.png"), Characteristic},
    };
    return pictures;
}

}  // namespace trelvano
