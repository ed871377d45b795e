// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's command line: "trelvano [--help] [--version] [DATEI...]".
#include <QByteArray>
#include <QStringList>
#include <map>

namespace trelvano {

struct TCommandLine {
    enum TAction { kRun, kPrint, kFail };
    TAction Action = kRun;
    QStringList Files;  // kRun: the crystal files to open
    QString Text;       // kPrint: for standard output; kFail: for standard error
    int ExitCode = 0;   // kPrint and kFail: what the process returns
};

// Reads the arguments (the program's name first, Qt's own options already taken out).
TCommandLine ParseCommandLine(const QStringList& arguments);

// Whether the arguments ask only for a text (--help, --version): then no window
// system is needed, and the program answers even where there is no display.
bool AsksForTextOnly(int argc, char** argv);

// A warning for standard error when "--lang" names a language the program does
// not have (it then speaks English, as for such a system), else an empty text.
// Reads the arguments as given, before the language is taken out of them.
QString UnknownLanguageWarning(const QStringList& arguments);

// The system's locale is what Qt's own dialogs format sizes and dates with. With
// "--lang" it must speak that language too, or an English file dialog shows German
// numbers: the locale settings to change before the application starts (name ->
// value, an empty value removes it), given the "--lang" code and the environment
// as LC_ALL, LC_NUMERIC, LC_TIME and LANG have it. The system's country is kept
// where the language is spoken there, else English is British and German German.
using TEnvironment = std::map<QByteArray, QByteArray>;
TEnvironment LocaleForLanguage(const QString& code, const TEnvironment& environment);
// "--lang"'s code among the raw arguments, before "--"; empty when none is given.
QString LanguageArgument(int argc, char** argv);

// Prints what the command line asked for and gives the exit code.
int Answer(const TCommandLine& line);

}  // namespace trelvano
