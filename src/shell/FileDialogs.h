// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's open and save dialogs for crystal files.
#include <QFileDialog>
#include <functional>

namespace trelvano {

// The message for a file name whose folder does not exist; empty when it does.
QString MissingFolderMessage(const QString& fileName);

// "Halbleiter-Datei speichern": asks before overwriting, and stays open with a
// message while the chosen folder does not exist.
class TSaveDialog : public QFileDialog {
public:
    explicit TSaveDialog(QWidget* parent);
    // Shows why a name was not taken; a message box unless a test puts its own here.
    std::function<void(const QString&)> OnRefused;

    void accept() override;
};

// Large enough for the columns of the file list (name, size, type, date) in the
// dialog's font, within the screen's free area.
void SizeForColumns(QFileDialog& dialog);

// Each returns the chosen file name, or an empty one when cancelled.
QString RunOpenDialog(QWidget* parent);
QString RunSaveDialog(QWidget* parent);

}  // namespace trelvano
