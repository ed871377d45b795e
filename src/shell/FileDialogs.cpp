// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileDialogs.h"
#include "Language.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace trelvano {

namespace {

QString Filter() { return Tr("FileDialogs", "Halbleiter-Dateien (*.hl)"); }

void SetUpCrystalDialog(QFileDialog& dialog, QFileDialog::AcceptMode mode) {
    dialog.setAcceptMode(mode);
    dialog.setNameFilter(Filter());
    dialog.setDefaultSuffix(QStringLiteral("hl"));
}

}  // namespace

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
