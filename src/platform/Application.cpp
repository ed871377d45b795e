// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "Canvas.h"
#include "Handler.h"
#include "Language.h"

namespace trelvano {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("trelvano"));
    // No display name: Qt would append it to every window title, and the
    // captions are the windows' own.
    // German until the program's start chooses; tests stay German.
    SetLanguage(TLanguage::German);
    // Pictures built before the first paint are drawn at the screen's ratio already.
    SetDrawScale(DrawScaleFor(devicePixelRatio()));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportUnguardedException(std::current_exception());
        return false;
    }
}

}  // namespace trelvano
