// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The example crystals that come with the program: ready ".hl" files, one item
// each under "Datei" > "Beispiele".
#include <QString>
#include <QStringList>
#include <vector>

namespace trelvano {

struct TExample {
    QString Caption;   // the menu text, from the file name
    QString FileName;  // full path
    QString BaseName;  // the file's name without its folder and extension
};

// The name of an example crystal in the program's language: its file's base
// name, translated where it is one of the program's own examples.
QString ExampleTitle(const QString& baseName);

// Where the example files are looked for, in order: share/trelvano/examples beside
// the installed program (bin/..), the same folder in the build tree (the program
// and the tests sit two folders below it), then the system's data folders.
QStringList ExampleFolderCandidates();
// The first candidate that exists, or an empty string.
QString ExamplesFolder();
// The ".hl" files of a folder, sorted by name; a name that starts with its number
// ("1 Reiner Kristall.hl") gets that number as the menu item's accelerator.
std::vector<TExample> ExamplesIn(const QString& folder);

}  // namespace trelvano
