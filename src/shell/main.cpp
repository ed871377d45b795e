// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QIcon>
#include <QTimer>

#include "Application.h"
#include "CommandLine.h"
#include "Language.h"
#include "MainForm.h"
#include "Pictures.h"
#include "Random.h"

int main(int argc, char** argv) {
    // "--help" and "--version" answer without a window system, so that they work on a terminal too.
    if (trelvano::AsksForTextOnly(argc, argv)) {
        QCoreApplication core(argc, argv);
        core.setApplicationName(QStringLiteral("trelvano"));
        QStringList arguments = core.arguments();
        trelvano::SetLanguage(trelvano::StartLanguage(arguments));
        return trelvano::Answer(trelvano::ParseCommandLine(arguments));
    }
    trelvano::TApplication app(argc, argv);
    QStringList arguments = app.arguments();
    trelvano::SetLanguage(trelvano::StartLanguage(arguments));
    const trelvano::TCommandLine line = trelvano::ParseCommandLine(arguments);
    if (line.Action != trelvano::TCommandLine::kRun) return trelvano::Answer(line);
    app.setWindowIcon(trelvano::ProgramIcon());
    trelvano::SeedFromClock();
    trelvano::TMainForm form;
    form.showMaximized();
    // "trelvano FILE...": the files the desktop hands over (Qt has taken its own options
    // out), each opened as "Öffnen..." would, once the frame is up.
    const QStringList files = line.Files;
    if (!files.isEmpty()) QTimer::singleShot(0, &form, [&form, files] { form.OpenFiles(files); });
    return app.exec();
}
