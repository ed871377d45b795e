// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Shows a diode window on its own for a look by hand. Optional arguments:
// "start" holds Start! down from the beginning, "diagram" shows the profiles,
// "kennlinie" also opens the characteristic, and a number sets the voltage slider.
#include <QTimer>

#include "Application.h"
#include "Diode.h"
#include "Diodegramm.h"
#include "Random.h"

int main(int argc, char** argv) {
    trelvano::TApplication app(argc, argv);
    trelvano::SeedFromClock();
    auto* form = new trelvano::TDiodeForm();
    form->resize(900, 650);
    form->show();
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        bool number = false;
        const int v = a.toInt(&number);
        if (number) {
            form->TBSpannung->SetPosition(v);
            form->TBSpannungChange();
        } else if (a == QLatin1String("start")) {
            form->StartBtn->Click();
        } else if (a == QLatin1String("diagram")) {
            form->BtnDiagramm->Click();
        } else if (a == QLatin1String("reverse")) {
            auto* k = new trelvano::TDiodegrammForm();
            k->Btn1->Click();
            k->show();
        } else if (a == QLatin1String("kennlinie")) {
            form->Kennlinie1Click();
        }
    }
    return app.exec();
}
