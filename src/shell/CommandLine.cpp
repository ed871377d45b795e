// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

#include "Language.h"
#include "Version.h"

namespace trelvano {

namespace {
const char* const kTextOnly[] = {"-h", "--help", "-?", "--help-all", "-v", "--version"};
}  // namespace

TCommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(Tr("Kommandozeile", "Halbleiterphysik im Unterricht: Kristall, Diode und Transistor."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // "--lang" is taken out before parsing (the language is chosen first); named here for --help.
    parser.addOption(QCommandLineOption(QStringLiteral("lang"), Tr("Kommandozeile", "Sprache der Oberfläche: de oder en."),
                                        Tr("Kommandozeile", "SPRACHE")));
    parser.addPositionalArgument(Tr("Kommandozeile", "DATEI"),
                                 Tr("Kommandozeile", "Halbleiter-Dateien (*.hl), jede in einem eigenen Fenster."),
                                 Tr("Kommandozeile", "[DATEI...]"));
    const bool ok = parser.parse(arguments);
    const QString program = QStringLiteral("trelvano");
    TCommandLine line;
    // Help and version win over a wrong option beside them, as the user asked for them.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        line.Action = TCommandLine::kPrint;
        line.Text = parser.helpText();
        // The usage line names the program by its path as called; the manual page says "trelvano".
        const QString called = QCoreApplication::arguments().value(0);
        if (!called.isEmpty() && called != program) line.Text.replace(called, program);
    } else if (parser.isSet(version)) {
        line.Action = TCommandLine::kPrint;
        line.Text = program + QLatin1Char(' ') + QString::fromLatin1(kVersion) + QLatin1Char('\n');
    } else if (!ok) {
        line.Action = TCommandLine::kFail;
        line.ExitCode = 2;
        line.Text = parser.errorText() + QLatin1Char('\n') +
                    Tr("Kommandozeile", "Aufruf: %1 --help zeigt alle Optionen.").arg(program) + QLatin1Char('\n');
    } else {
        line.Files = parser.positionalArguments();
    }
    return line;
}

bool AsksForTextOnly(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) return false;  // files from here on
        for (const char* option : kTextOnly)
            if (std::strcmp(argv[i], option) == 0) return true;
    }
    return false;
}

int Answer(const TCommandLine& line) {
    const QByteArray text = line.Text.toLocal8Bit();
    std::fputs(text.constData(), line.Action == TCommandLine::kFail ? stderr : stdout);
    return line.ExitCode;
}

}  // namespace trelvano
