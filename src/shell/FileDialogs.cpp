// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileDialogs.h"
#include "Language.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

namespace trelvano {

namespace {

QString Filter() { return Tr("FileDialogs", "Halbleiter-Dateien (*.hl)"); }

void SetUpCrystalDialog(QFileDialog& dialog, QFileDialog::AcceptMode mode) {
    SizeForColumns(dialog);
    dialog.setAcceptMode(mode);
    dialog.setNameFilter(Filter());
    dialog.setDefaultSuffix(QStringLiteral("hl"));
}

}  // namespace

void SizeForColumns(QFileDialog& dialog) {
    // Qt sizes the columns for short English samples; sizes, types and dates in
    // the program's language take what they need, the name the rest. Showing
    // the dialog puts back the columns it remembers, so this comes after.
    QTimer::singleShot(0, &dialog, [&dialog] {
        auto* list = dialog.findChild<QTreeView*>();
        if (!list) return;
        QHeaderView* header = list->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    });
    // About a hundred characters across: the side bar and four columns with a date.
    const QFontMetrics m = dialog.fontMetrics();
    QSize size(m.averageCharWidth() * 100, m.height() * 28);
    if (const QScreen* screen = dialog.screen()) size = size.boundedTo(screen->availableSize() * 9 / 10);
    dialog.resize(size.expandedTo(dialog.size()));
}

QString MissingFolderMessage(const QString& fileName) {
    const QFileInfo folder(QFileInfo(fileName).absolutePath());
    if (folder.isDir()) return QString();
    return Tr("FileDialogs", "Der Ordner %1 existiert nicht.\nBitte wählen Sie einen vorhandenen Ordner.")
        .arg(QDir::toNativeSeparators(folder.filePath()));
}

TSaveDialog::TSaveDialog(QWidget* parent) : QFileDialog(parent, Tr("FileDialogs", "Halbleiter-Datei speichern")) {
    // The program's own dialog, so that the folder check below decides.
    setOption(QFileDialog::DontUseNativeDialog);
    SetUpCrystalDialog(*this, QFileDialog::AcceptSave);
    // Any name may be typed; overwriting asks first (the dialog's default).
    setFileMode(QFileDialog::AnyFile);
    OnRefused = [this](const QString& message) {
        QMessageBox::warning(this, windowTitle(), message);
    };
}

void TSaveDialog::accept() {
    const QStringList files = selectedFiles();
    if (!files.isEmpty()) {
        const QString message = MissingFolderMessage(files.constFirst());
        if (!message.isEmpty()) {
            if (OnRefused) OnRefused(message);
            return;
        }
    }
    QFileDialog::accept();
}

QString RunOpenDialog(QWidget* parent) {
    QFileDialog dialog(parent, Tr("FileDialogs", "Halbleiter-Datei öffnen"));
    SetUpCrystalDialog(dialog, QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

QString RunSaveDialog(QWidget* parent) {
    TSaveDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

}  // namespace trelvano
