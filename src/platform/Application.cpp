// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "Handler.h"

namespace trelvano {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("trelvano"));
    // No display name: Qt would append it to every window title, and the
    // captions are the windows' own.
    InstallGermanQtTexts(*this);
}

void InstallGermanQtTexts(QCoreApplication& app) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* qt = new QTranslator(&app);
    if (qt->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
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
