// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QIcon>
#include <QTimer>
#include <cstdio>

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
        const QString warning = trelvano::UnknownLanguageWarning(core.arguments());
        if (!warning.isEmpty()) std::fputs(warning.toLocal8Bit().constData(), stderr);
        return trelvano::Answer(trelvano::ParseCommandLine(arguments));
    }
    // Before Qt reads the system's locale, which its dialogs format numbers and dates with.
    {
        trelvano::TEnvironment environment;
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"})
            environment[name] = qgetenv(name);
        for (const auto& [name, value] : trelvano::LocaleForLanguage(trelvano::LanguageArgument(argc, argv), environment)) {
            if (value.isEmpty())
                qunsetenv(name.constData());
            else
                qputenv(name.constData(), value);
        }
    }
    trelvano::TApplication app(argc, argv);
    QStringList arguments = app.arguments();
    trelvano::SetLanguage(trelvano::StartLanguage(arguments));
    // Said in the language the program then speaks.
    const QString warning = trelvano::UnknownLanguageWarning(app.arguments());
    if (!warning.isEmpty()) std::fputs(warning.toLocal8Bit().constData(), stderr);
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
