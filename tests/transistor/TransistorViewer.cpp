// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Shows transistor windows inside a multi-document frame for looking at them by hand.
#include <QMainWindow>
#include <QMdiArea>

#include "Application.h"
#include "Random.h"
#include "Transistor.h"

int main(int argc, char** argv) {
    trelvano::TApplication app(argc, argv);
    trelvano::SeedFromClock();
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.resize(1024, 740);
    main.show();
    (new trelvano::TTransistorForm())->ShowIn(area);
    return app.exec();
}
