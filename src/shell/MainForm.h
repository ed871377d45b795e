// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: a multi-document frame with the title page and its three
// buttons, the menus that open, arrange, load and save the workbenches.
#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <functional>
#include <memory>

#include "Controls.h"

class QPrinter;

namespace trelvano {

class TMdiChild;
class THalbleiterForm;

class TMainForm : public QMainWindow {
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // --- handlers ---
    void FormResize();
    void FormDeactivate();
    void FormIdle();
    THalbleiterForm* Halbleiter1Click();
    void Diode1Click();
    void Transistor1Click();
    void Nebeneinander1Click();
    void berlappend1Click();
    void Alleanordnen1Click();
    void Beenden1Click();
    void Info1Click();
    void Datei1Click();
    void Oeffnen1Click();
    void Speichern1Click();
    void Speichernunter1Click();

    // A new crystal window with the file loaded into it. A file that is no crystal
    // file of this program (a wrong signature or tag) leaves nothing to show: its
    // window closes again. Any other failure keeps the window with what was read.
    THalbleiterForm* OpenCrystalFile(const QString& fileName);
    // "Speichern" for the crystal window, or "Speichern unter..." while it has no
    // file name yet; whether it was saved.
    bool SaveCrystal(THalbleiterForm* hl);
    bool SaveCrystalAs(THalbleiterForm* hl);

    // Shows a new workbench window as a child of the frame.
    void AddChild(TMdiChild* child);
    TMdiChild* ActiveChild() const;
    // Rebuilds the menu bar from the frame's menus and the active child's, by group.
    void MergeMenus();

    QMdiArea* MdiArea;
    QWidget* Panel1;
    TImage* Image1;
    QPushButton* HLBtn;
    QPushButton* DiodeBtn;
    QPushButton* TransBtn;

    QMenu* Datei1;
    QMenu* Neu1;
    QAction* NeuHalbleiter;
    QAction* NeuDiode;
    QAction* NeuTransistor;
    QAction* Oeffnen1;
    QAction* Speichern1;
    QAction* Speichernunter1;
    QAction* Drucken1;
    QAction* Druckereinrichtung1;
    QAction* N2;  // the hidden separator before "Beenden"
    QAction* Beenden1;
    QMenu* Fenster1;
    QAction* Nebeneinander1;
    QAction* berlappend1;
    QAction* Alleanordnen1;
    QMenu* Hilfe1;
    QAction* Inhalt1;
    QAction* Info1;

    // The frame's multi-document keys, in no menu: Ctrl+F4 and Ctrl+W close the active
    // child, Ctrl+F6 and Ctrl+Tab go to the next child, with Shift to the previous one;
    // Ctrl+S saves the active crystal (also before "Speichern" is enabled); F10 opens
    // the menu bar, also where a button has taken a menu title's Alt+letter.
    QAction* CloseChildKey;
    QAction* SaveKey;  // Ctrl+S
    QAction* NextChildKey;
    QAction* PreviousChildKey;
    QAction* MenuBarKey;

    // The open and save dialogs; each returns the chosen file name, or an empty
    // one when cancelled. Tests put their own answers here. The real save dialog
    // (TSaveDialog) only returns names whose folder exists; an answer given here
    // is taken as it is.
    std::function<QString()> OpenDialog1;
    std::function<QString()> SaveDialog1;

    // The text of the information box.
    static QString InfoText();

    // --- beyond the file commands: files from the desktop, pictures, printing, examples ---
    // Opens each crystal file in a window of its own, as "Öffnen..." does.
    void OpenFiles(const QStringList& fileNames);
    void Bildkopieren1Click();
    void Bildspeichern1Click();
    void Drucken1Click();
    void Druckereinrichtung1Click();
    // The picture commands work on the active child window, whatever its kind.
    void UpdatePictureCommands();
    QAction* Bildkopieren1;
    QAction* Bildspeichern1;
    QMenu* Beispiele1;
    // The PNG save dialog, the print dialog and the page setup: the first returns
    // the chosen name (empty when cancelled), the others whether they were
    // confirmed. Tests put their own answers here.
    std::function<QString()> SavePictureDialog1;
    std::function<bool(QPrinter&)> PrintDialog1;
    std::function<bool(QPrinter&)> PrinterSetupDialog1;
    // Kept while the program runs, so that the page setup holds for the next print.
    QPrinter& Printer();

protected:
    void resizeEvent(QResizeEvent* e) override;
    // Each window with unsaved edits asks before the program ends; "Abbrechen" keeps it running.
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

private:
    void BuildMenus();
    void BuildWindowKeys();
    void FillWindowList();
    void ScheduleIdle();
    void BuildPictureMenus();
    void FillExamples();
    std::shared_ptr<QPrinter> printer_;
    QList<QAction*> windowListActions_;
};

}  // namespace trelvano
