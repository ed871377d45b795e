// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A shown main window for the tests of its commands; error boxes are counted
// (the test main keeps them silent).
#include <QCoreApplication>
#include <QMdiArea>

#include "Handler.h"
#include "MainForm.h"
#include "MdiChild.h"

namespace trelvano {

struct TShownMainForm {
    TMainForm f;
    int errors = ErrorBoxCount();
    TShownMainForm() {
        f.resize(1200, 900);
        f.show();
        QCoreApplication::processEvents();
    }
    ~TShownMainForm() {
        f.MdiArea->closeAllSubWindows();
        Idle();
    }
    // Lets deferred deletions and the idle handler run.
    void Idle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    int NewErrors() const { return ErrorBoxCount() - errors; }
};

}  // namespace trelvano
