// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's command line: "trelvano [--help] [--version] [DATEI...]".
#include <QStringList>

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

// Prints what the command line asked for and gives the exit code.
int Answer(const TCommandLine& line);

}  // namespace trelvano
