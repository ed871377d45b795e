// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Examples.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "Language.h"

namespace trelvano {

namespace {
// Finds the folder with the example files and turns its contents into menu entries. The candidate
// folders are tried in order and the first that exists is used; an empty path stands for none and
// leads to an empty list. Each file's base name passes through the title lookup to become a
// caption.
const QString kExamplesPath = QStringLiteral("trelvano/examples");
}

QStringList ExampleFolderCandidates() {
    const QString bin = QCoreApplication::applicationDirPath();
    QStringList folders{bin + QStringLiteral("/../share/") + kExamplesPath,
                        bin + QStringLiteral("/../../share/") + kExamplesPath};
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << data + QLatin1Char('/') + kExamplesPath;
    return folders;
}

QString ExamplesFolder() {
    // canonicalPath() resolves the ".." parts and symbolic links of the candidate.
    for (const QString& folder : ExampleFolderCandidates())
        if (QFileInfo(folder).isDir()) return QDir(folder).canonicalPath();
    return QString();
}

namespace {
// The titles of the examples that come with the program: their file names, shown
// in the program's language.
const char* const kExampleTitles[] = {
    QT_TRANSLATE_NOOP("Examples", "1 Reiner Kristall"),
    QT_TRANSLATE_NOOP("Examples", "2 n-dotiert"),
    QT_TRANSLATE_NOOP("Examples", "3 p-dotiert"),
    QT_TRANSLATE_NOOP("Examples", "4 pn-Übergang"),
    QT_TRANSLATE_NOOP("Examples", "5 Heißer Kristall unter Spannung"),
};
}  // namespace

// Names outside the table come back unchanged, so added files appear under their own names.
QString ExampleTitle(const QString& baseName) {
    for (const char* title : kExampleTitles)
        if (baseName == QString::fromUtf8(title)) return Tr("Examples", title);
    return baseName;
}

std::vector<TExample> ExamplesIn(const QString& folder) {
    std::vector<TExample> examples;
    if (folder.isEmpty()) return examples;
    // Sorted by file name, not by translated caption, so the order is the same in every language.
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.hl")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& file : files) {
        QString caption = ExampleTitle(file.completeBaseName());
        // Must precede the accelerator's own "&", which would otherwise be doubled too: "1 A & B"
        // becomes "&1 A && B".
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        if (!caption.isEmpty() && caption.front().isDigit()) caption.prepend(QLatin1Char('&'));
        examples.push_back({caption, file.absoluteFilePath(), file.completeBaseName()});
    }
    return examples;
}

}  // namespace trelvano
