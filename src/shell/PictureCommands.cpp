// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's picture commands: copy, save as PNG, print and page setup,
// each on the active child window's picture.
#include <QFileDialog>
#include <QKeySequence>
#include <QLocale>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "Errors.h"
#include "FileDialogs.h"
#include "Handler.h"
#include "Language.h"
#include "MainForm.h"
#include "MdiChild.h"
#include "Printing.h"

namespace trelvano {

void TMainForm::BuildPictureMenus() {
    // "Datei": Neu, Öffnen..., Beispiele, Speichern, Speichern unter..., | Bild kopieren,
    // Bild speichern..., | Drucken..., Druckereinrichtung..., | Beenden.
    Beispiele1 = new QMenu(Tr("PictureCommands", "Be&ispiele"), Datei1);
    Datei1->insertMenu(Speichern1, Beispiele1);
    FillExamples();
    Bildkopieren1 = new QAction(Tr("PictureCommands", "Bild &kopieren"), Datei1);
    Bildkopieren1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    Bildspeichern1 = new QAction(Tr("PictureCommands", "Bild s&peichern..."), Datei1);
    Datei1->insertActions(Drucken1, {Bildkopieren1, Bildspeichern1});
    Datei1->insertSeparator(Drucken1);
    OnTriggered(Bildkopieren1, this, [this] { Bildkopieren1Click(); });
    OnTriggered(Bildspeichern1, this, [this] { Bildspeichern1Click(); });
    Drucken1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    OnTriggered(Drucken1, this, [this] { Drucken1Click(); });
    OnTriggered(Druckereinrichtung1, this, [this] { Druckereinrichtung1Click(); });
}

void TMainForm::UpdatePictureCommands() {
    const bool child = ActiveChild() != nullptr;
    for (QAction* a : {Bildkopieren1, Bildspeichern1, Drucken1, Druckereinrichtung1}) a->setEnabled(child);
}

namespace {

QString RunPictureDialog(QWidget* parent) {
    QFileDialog dialog(parent, Tr("PictureCommands", "Bild speichern"));
    SizeForColumns(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(Tr("PictureCommands", "PNG-Bilder (*.png)"));
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

// A window squeezed to nothing has no picture to hand over.
QImage PictureOf(TMdiChild* child) {
    QImage picture = child->WindowPicture();
    if (picture.isNull()) throw EError("Das Fenster zeigt kein Bild.");
    return picture;
}

}  // namespace

void TMainForm::Bildkopieren1Click() {
    if (TMdiChild* child = ActiveChild()) CopyPicture(PictureOf(child));
}

void TMainForm::Bildspeichern1Click() {
    TMdiChild* child = ActiveChild();
    if (!child) return;
    // The picture of the moment the command was chosen, not of when the dialog closes.
    const QImage picture = PictureOf(child);
    const QString name = SavePictureDialog1 ? SavePictureDialog1() : RunPictureDialog(this);
    if (name.isEmpty()) return;
    SavePicturePng(picture, name);
}

QPrinter& TMainForm::Printer() {
    if (!printer_) {
        printer_ = std::make_shared<QPrinter>(QPrinter::HighResolution);
        // The paper in the drawer depends on the country, not on the program's language.
        printer_->setPageSize(QPageSize(DefaultPaper(QLocale::system())));
    }
    return *printer_;
}

void TMainForm::Drucken1Click() {
    TMdiChild* child = ActiveChild();
    if (!child) return;
    QPrinter& printer = Printer();
    // Drawn anew for the page, sharp at any screen scale.
    (void)PictureOf(child);
    const QImage picture = PrintPictureOf(child, printer.pageLayout().paintRect(QPageLayout::Millimeter).size());
    // The page is headed with the window's name, not with its edits.
    const QString caption = ShownTitle(child, false);
    bool confirmed;
    if (PrintDialog1) {
        confirmed = PrintDialog1(printer);
    } else {
        QPrintDialog dialog(&printer, this);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        confirmed = dialog.exec() == QDialog::Accepted;
    }
    if (confirmed) PrintPicture(printer, picture, caption, QDate::currentDate());
}

void TMainForm::Druckereinrichtung1Click() {
    if (!ActiveChild()) return;
    QPrinter& printer = Printer();
    if (PrinterSetupDialog1) {
        PrinterSetupDialog1(printer);
        return;
    }
    QPageSetupDialog dialog(&printer, this);
    dialog.exec();
}

}  // namespace trelvano
