// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QResizeEvent>
#include <QTimer>

#include "Application.h"
#include "Cursors.h"
#include "Diode.h"
#include "FileDialogs.h"
#include "FrameAccessible.h"
#include "HL.h"
#include "HelpPageFor.h"
#include "HelpWindow.h"
#include "Handler.h"
#include "Language.h"
#include "LanguageMenu.h"
#include "LoadFailure.h"
#include "MdiChild.h"
#include "OpenFiles.h"
#include "Pictures.h"
#include "Transistor.h"
#include "Version.h"

namespace trelvano {

namespace {
// The title page's words are part of its picture, one picture per language,
// each also drawn at twice and three times the size for sharp screens. A language without a
// picture of its own gets the English one.
QString TitlePicture() {
    if (CurrentLanguage() == TLanguage::German) return QStringLiteral("title");
    const QString own = QStringLiteral("title_") + CurrentLanguage().Code();
    return QFile::exists(QStringLiteral(":/pictures/%1.png").arg(own)) ? own : QStringLiteral("title_en");
}
void ShowTitlePicture(TImage* image) {
    const QString name = TitlePicture();
    // The callback keeps its own copy of the name, so it can still fetch other scales after this
    // function has returned. A language change replaces picture and callback together.
    image->SetPicture(Picture(name), [name](int scale) { return PictureForScale(name, scale); });
}
}  // namespace

// The order of the steps counts. The title page must exist before FormResize moves it, BuildMenus
// must run before subWindowActivated can reach MergeMenus, and BuildWindowKeys changes Speichern1,
// which BuildMenus creates.
TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(ApplicationTitle());
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(15);
    f.setBold(true);
    setFont(f);

    auto* area = new TMdiArea(this);
    MdiArea = area;
    MdiArea->setBackground(QColor(192, 192, 192));
    setCentralWidget(MdiArea);
    MdiArea->setMinimumSize(800, 600);
    // The frame's bold font is for the frame itself; workbenches choose their own.
    QFont childFont = f;
    childFont.setBold(false);
    MdiArea->setFont(childFont);

    // The title page sits on the frame's client area, centred.
    Panel1 = new QWidget(MdiArea->viewport());
    Panel1->resize(800, 600);
    area->TitlePage = Panel1;
    Panel1->setAccessibleName(Tr("MainForm", "Titelseite"));
    Image1 = new TImage(Panel1);
    Image1->setGeometry(0, 0, 800, 600);
    ShowTitlePicture(Image1);
    OnLanguageChange(this, [this] {
        ShowTitlePicture(Image1);
        FillExamples();
    });
    QFont bf(QStringLiteral("Arial"));
    bf.setPixelSize(15);
    bf.setBold(false);
    // The positions are pixels of the 800 x 600 title picture, so they must be changed along with
    // it. As children of Panel1 the buttons move and hide with the page, and being created after
    // Image1 they lie above it.
    auto button = [&](int x, int y, const QString& text) {
        auto* b = new TTitleButton(text, Panel1);
        b->setFont(bf);
        b->setGeometry(x, y, 141, 29);
        return b;
    };
    HLBtn = button(52, 324, Tr("MainForm", "Halbleiter"));
    DiodeBtn = button(336, 523, Tr("MainForm", "Diode"));
    TransBtn = button(640, 320, Tr("MainForm", "Transistor"));
    connect(HLBtn, &QPushButton::clicked, this, [this] { Guarded([this] { Halbleiter1Click(); }); });
    connect(DiodeBtn, &QPushButton::clicked, this, [this] { Guarded([this] { Diode1Click(); }); });
    connect(TransBtn, &QPushButton::clicked, this, [this] { Guarded([this] { Transistor1Click(); }); });

    BuildMenus();
    BuildWindowKeys();
    // Qt also sends this signal with a null window when the last active one loses its activation.
    // The menus must be merged then too, but the title page is left to FormIdle, which checks
    // whether windows remain.
    connect(MdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        MergeMenus();
        if (w) FormDeactivate();
    });
    // The lambda holds this frame's address, which is why the destructor has to clear the host
    // again.
    SetChildHost([this](TMdiChild* child) { AddChild(child); });
    // The cursors follow the screen's ratio: drawn at twice the size from ratio 2 on.
    auto cursors = [this] {
        RegisterCursor(crEnergiePlus, CursorResource(QStringLiteral("ENERGIEPLUS"), devicePixelRatioF()));
        RegisterCursor(crHammer, CursorResource(QStringLiteral("HAMMER"), devicePixelRatioF()));
    };
    // Run once for the present ratio; afterwards the same lambda runs again on a change of the
    // drawing scale.
    cursors();
    OnDrawScaleChanged(this, cursors);
    AcceptFileDrops(this, [this](const QStringList& files) { OpenFiles(files); });
    FormResize();
}

TMainForm::~TMainForm() {
    // The children go down with the frame; they must not call back into it.
    SetChildHost(nullptr);
    // The base class destructors delete the subwindows after this class's own members are gone.
    // Without the disconnect, the destroyed handler set up in AddChild would run MergeMenus on a
    // frame already half taken down.
    for (QMdiSubWindow* sub : MdiArea->subWindowList()) sub->disconnect(this);
}

// The three menus get the frame as parent but are not put into the menu bar here; MergeMenus does
// that at the end. BuildPictureMenus comes before it because MergeMenus finishes by calling
// UpdatePictureCommands.
void TMainForm::BuildMenus() {
    Datei1 = new QMenu(Tr("MainForm", "&Datei"), this);
    Neu1 = Datei1->addMenu(Tr("MainForm", "&Neu"));
    NeuHalbleiter = Neu1->addAction(Tr("MainForm", "&Halbleiter"));
    NeuDiode = Neu1->addAction(Tr("MainForm", "&Diode"));
    NeuTransistor = Neu1->addAction(Tr("MainForm", "&Transistor"));
    Oeffnen1 = Datei1->addAction(Tr("MainForm", "Ö&ffnen..."));
    Speichern1 = Datei1->addAction(Tr("MainForm", "&Speichern"));
    Speichernunter1 = Datei1->addAction(Tr("MainForm", "Speichern &unter..."));
    Datei1->addSeparator();
    Drucken1 = Datei1->addAction(Tr("MainForm", "&Drucken..."));
    Druckereinrichtung1 = Datei1->addAction(Tr("MainForm", "Drucker&einrichtung..."));
    N2 = Datei1->addSeparator();
    Beenden1 = Datei1->addAction(Tr("MainForm", "&Beenden"));
    connect(Datei1, &QMenu::aboutToShow, this, [this] { Guarded([this] { Datei1Click(); }); });
    OnTriggered(NeuHalbleiter, this, [this] { Halbleiter1Click(); });
    OnTriggered(NeuDiode, this, [this] { Diode1Click(); });
    OnTriggered(NeuTransistor, this, [this] { Transistor1Click(); });
    OnTriggered(Oeffnen1, this, [this] { Oeffnen1Click(); });
    OnTriggered(Speichern1, this, [this] { Speichern1Click(); });
    OnTriggered(Speichernunter1, this, [this] { Speichernunter1Click(); });
    OnTriggered(Beenden1, this, [this] { Beenden1Click(); });

    Fenster1 = new QMenu(Tr("MainForm", "&Fenster"), this);
    Nebeneinander1 = Fenster1->addAction(Tr("MainForm", "&Nebeneinander"));
    berlappend1 = Fenster1->addAction(Tr("MainForm", "&Überlappend"));
    Alleanordnen1 = Fenster1->addAction(Tr("MainForm", "&Alle anordnen"));
    OnTriggered(Nebeneinander1, this, [this] { Nebeneinander1Click(); });
    OnTriggered(berlappend1, this, [this] { berlappend1Click(); });
    OnTriggered(Alleanordnen1, this, [this] { Alleanordnen1Click(); });
    connect(Fenster1, &QMenu::aboutToShow, this, [this] { FillWindowList(); });

    Hilfe1 = new QMenu(Tr("MainForm", "&Hilfe"), this);
    Inhalt1 = Hilfe1->addAction(Tr("MainForm", "&Inhalt"));
    // F1 in a workbench or diagram opens that window's page.
    Inhalt1->setShortcut(QKeySequence::HelpContents);
    // The active child is looked up when the command runs, not when the menu is built. With none,
    // HelpPageFor gets null and answers with the start page.
    OnTriggered(Inhalt1, this, [this] { THelpWindow::ShowPage(HelpPageFor(ActiveChild()), this); });
    Info1 = Hilfe1->addAction(Tr("MainForm", "In&fo..."));
    OnTriggered(Info1, this, [this] { Info1Click(); });
    AddLanguageMenu(Hilfe1);

    BuildPictureMenus();
    MergeMenus();
}

void TMainForm::BuildWindowKeys() {
    // An action that sits in no menu has working shortcuts only once it is added to a widget,
    // hence addAction on the frame.
    auto key = [this](QList<QKeySequence> keys, std::function<void()> handler) {
        auto* a = new QAction(this);
        a->setShortcuts(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        OnTriggered(a, this, std::move(handler));
        return a;
    };
    // Ctrl+W as in other programs; Ctrl+F4 stays for whoever learnt that.
    CloseChildKey = key({QKeySequence(Qt::CTRL | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_W)}, [this] {
        if (QMdiSubWindow* sub = MdiArea->activeSubWindow()) sub->close();
    });
    // Ctrl+S saves the active crystal, under its name or, the first time, asking for one.
    // "Speichern" shows the key, but while it is disabled (no name yet) the key still works.
    SaveKey = key({QKeySequence(Qt::CTRL | Qt::Key_S)}, [this] {
        if (auto* hl = dynamic_cast<THalbleiterForm*>(ActiveChild())) SaveCrystal(hl);
    });
    Speichern1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // SaveKey already has Ctrl+S for the whole window. With the same reach here Qt would find the
    // key ambiguous and trigger neither action; WidgetShortcut keeps the text in the menu without
    // competing for the key.
    Speichern1->setShortcutContext(Qt::WidgetShortcut);
    NextChildKey = key({QKeySequence(Qt::CTRL | Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_Tab)},
                       [this] {
                           MdiArea->activateNextSubWindow();
                           // Asked again after the switch, since the active window is now a
                           // different one, or none. The cast holds because the constructor makes
                           // MdiArea a TMdiArea.
                           if (QMdiSubWindow* sub = MdiArea->activeSubWindow()) static_cast<TMdiArea*>(MdiArea)->RestoreFocus(sub);
                       });
    PreviousChildKey =
        key({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)},
            [this] {
                MdiArea->activatePreviousSubWindow();
                if (QMdiSubWindow* sub = MdiArea->activeSubWindow()) static_cast<TMdiArea*>(MdiArea)->RestoreFocus(sub);
            });
    // Opens the first title in the order MergeMenus gave the bar.
    MenuBarKey = key({QKeySequence(Qt::Key_F10)}, [this] {
        const QList<QAction*> titles = menuBar()->actions();
        if (!titles.isEmpty()) menuBar()->setActiveAction(titles.first());
    });
}

// The group numbers leave room for the child's menus: one of group 5 lands between "Datei" (1) and
// "Fenster" (80).
void TMainForm::MergeMenus() {
    std::vector<TMdiChild::MergedMenu> menus{{1, Datei1}, {80, Fenster1}, {99, Hilfe1}};
    if (TMdiChild* child = ActiveChild()) {
        for (const auto& m : child->MergeMenus()) menus.push_back(m);
    }
    // A stable sort keeps menus of the same group in the order they were added: the frame's own
    // first, then the child's in the order it lists them.
    std::stable_sort(menus.begin(), menus.end(), [](const auto& a, const auto& b) { return a.group < b.group; });
    QMenuBar* bar = menuBar();
    // This takes the titles off the bar but does not delete the menus, so the frame's can be added
    // again straight away.
    bar->clear();
    for (const auto& m : menus) bar->addMenu(m.menu);
    // The short-cut of "Bild kopieren" must follow the active window without the menu being opened.
    UpdatePictureCommands();
}

// Null when no subwindow is active and also when the active one holds something other than a
// TMdiChild, so callers have to check.
TMdiChild* TMainForm::ActiveChild() const {
    QMdiSubWindow* sub = MdiArea->activeSubWindow();
    return sub ? dynamic_cast<TMdiChild*>(sub->widget()) : nullptr;
}

// Runs whenever "Fenster" is about to open. The entries of the last time, separator included, are
// in windowListActions_ and are removed first; otherwise the list would grow with each opening.
void TMainForm::FillWindowList() {
    for (QAction* a : windowListActions_) {
        Fenster1->removeAction(a);
        delete a;
    }
    windowListActions_.clear();
    const QList<QMdiSubWindow*> windows = MdiArea->subWindowList();
    if (windows.isEmpty()) return;
    windowListActions_.append(Fenster1->addSeparator());
    int n = 0;
    for (QMdiSubWindow* w : windows) {
        // A hidden window is skipped before counting, so the numbers shown have no gaps.
        if (!w->isVisible()) continue;
        ++n;
        // A file name in a caption may hold an "&", which is no Alt letter here.
        const QString title = ShownTitle(w).replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The first nine get their digit as Alt key. From ten on there is none, as "&10" would
        // claim the 1 a second time.
        const QString text = n < 10 ? QStringLiteral("&%1 %2").arg(n).arg(title)
                                    : QStringLiteral("%1 %2").arg(n).arg(title);
        QAction* a = Fenster1->addAction(text);
        a->setCheckable(true);
        a->setChecked(w == MdiArea->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, w] {
            // The window may have gone since the list was filled. Its pointer is therefore only
            // compared with the present list, and used just when it is found there.
            if (MdiArea->subWindowList().contains(w)) MdiArea->setActiveSubWindow(w);
        });
        windowListActions_.append(a);
    }
}

void TMainForm::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    FormResize();
}

void TMainForm::FormResize() {
    // The frame's minimum size keeps the client area at least 800 x 600.
    QWidget* client = MdiArea->viewport();
    // A client area of 1000 x 700 puts the page at (100, 50).
    Panel1->move((client->width() - 800) / 2, (client->height() - 600) / 2);
}

void TMainForm::FormDeactivate() { Panel1->hide(); }

// Brings the title page back once the last subwindow is gone. Minimized windows are still in the
// list and keep it hidden.
void TMainForm::FormIdle() {
    if (MdiArea->subWindowList().isEmpty()) {
        Panel1->show();
        Panel1->raise();
    }
}

bool TMainForm::event(QEvent* e) {
    // The viewport changes size with the frame; keep the title page centred.
    if (e->type() == QEvent::LayoutRequest) FormResize();
    return QMainWindow::event(e);
}

// A zero timer waits for the event loop, so FormIdle counts the windows after the destruction
// under way has finished. With the frame as context, the call is dropped if the frame goes first.
void TMainForm::ScheduleIdle() {
    QTimer::singleShot(0, this, [this] { FormIdle(); });
}

void TMainForm::AddChild(TMdiChild* child) {
    auto* area = static_cast<TMdiArea*>(MdiArea);
    // Null if the child has no owner or the owner's parent is not a subwindow; the child is then
    // shown without being placed beside another.
    QMdiSubWindow* owner = child->Owner() ? qobject_cast<QMdiSubWindow*>(child->Owner()->parentWidget()) : nullptr;
    if (owner && owner->mdiArea() != MdiArea) owner = nullptr;
    // Decided before the window shows: the area hands a maximized owner's state on to it.
    const bool share = owner && (owner->isMaximized() || area->SharedBy(owner));
    QMdiSubWindow* sub = child->ShowIn(MdiArea);
    if (owner) area->Arrange([&] { area->OpenBeside(owner, sub, share); });
    // When the subwindow goes, its child's menus have to leave the bar at once, while the title
    // page waits for the idle check.
    connect(sub, &QObject::destroyed, this, [this] {
        MergeMenus();
        ScheduleIdle();
    });
    FormDeactivate();
}

THalbleiterForm* TMainForm::Halbleiter1Click() {
    auto* form = new THalbleiterForm();
    // Saving asked for by the window takes the same way as the frame's Ctrl+S, with the same
    // dialog and file name. The form owns the function that holds its pointer, so the pointer does
    // not outlive it there.
    form->SaveRequest = [this, form] { return SaveCrystal(form); };
    ShowChildWindow(form);
    return form;
}

// The load can fail in two ways, by an exception or by returning with NotACrystalFile() set. Both
// close the new window and throw the error LoadFailure composes, so a returned form has its file
// loaded.
THalbleiterForm* TMainForm::OpenCrystalFile(const QString& fileName) {
    THalbleiterForm* form = Halbleiter1Click();
    // A window that did not get its file would only show a crystal nobody asked for.
    try {
        form->Load(fileName);
    } catch (...) {
        form->close();
        // current_exception() must be taken inside the handler, while the reader's error is still
        // the one being handled; its message becomes the detail line.
        throw LoadFailure(fileName, std::current_exception());
    }
    if (form->NotACrystalFile()) {
        form->close();
        // There is no exception to pass on here, so the diagnosis rests on the file alone and the
        // text has no detail line.
        throw LoadFailure(fileName, nullptr);
    }
    return form;
}

void TMainForm::Diode1Click() { ShowChildWindow(new TDiodeForm()); }
void TMainForm::Transistor1Click() { ShowChildWindow(new TTransistorForm()); }

void TMainForm::Nebeneinander1Click() {
    auto* area = static_cast<TMdiArea*>(MdiArea);
    area->Arrange([area] { area->Tile(); });
}
void TMainForm::berlappend1Click() { static_cast<TMdiArea*>(MdiArea)->Arrange([this] { CascadeChildren(MdiArea); }); }

void TMainForm::Alleanordnen1Click() {
    // Minimized children line up along the bottom of the client area.
    const QRect client = MdiArea->viewport()->rect();
    // y is the lowest pixel line of the current row. In a client of 800 x 600 with windows of 200
    // x 30, y starts at 599 and the tops lie at 570. Four windows fill the row exactly; the fifth
    // would reach 1000, so it starts a new row with its top at 540.
    int x = 0, y = client.bottom();
    for (QMdiSubWindow* w : MdiArea->subWindowList()) {
        if (!w->isMinimized()) continue;
        const QSize s = w->size();
        // Without x > 0, a window wider than the client area would move up a row even when its own
        // row is still empty.
        if (x + s.width() > client.width() && x > 0) {
            x = 0;
            y -= s.height();
        }
        w->move(x, y - s.height() + 1);
        x += s.width();
    }
}

void TMainForm::Beenden1Click() { close(); }

// All children are asked before the frame closes. The first that refuses stops the closing, and
// later ones are not asked. A child already closing is passed over, so it does not ask a second
// time.
void TMainForm::closeEvent(QCloseEvent* e) {
    for (QMdiSubWindow* sub : MdiArea->subWindowList()) {
        auto* child = dynamic_cast<TMdiChild*>(sub->widget());
        if (child && !child->Closing() && !child->QueryClose()) {
            e->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(e);
}

QString TMainForm::InfoText() {
    // kReleaseDate has to be an ISO date; one that cannot be parsed would leave the date in the
    // text empty. The output format goes through Tr as well, so a translation can choose its own
    // order of day, month and year.
    const QDate released = QDate::fromString(QString::fromLatin1(kReleaseDate), Qt::ISODate);
    return Tr("MainForm", "Trelvano\r\nV%1 %2\r\nHalbleiterphysik im Unterricht")
        .arg(QString::fromLatin1(kVersion), released.toString(Tr("MainForm", "d.M.yyyy")));
}

void TMainForm::Info1Click() {
    QMessageBox box(QMessageBox::Information, ApplicationTitle(), InfoText(),
                    QMessageBox::Ok, this);
    box.exec();
}

// The save commands are brought up to date only here, as the menu opens; in between they may show
// the state of an earlier active window.
void TMainForm::Datei1Click() {
    auto* hl = dynamic_cast<THalbleiterForm*>(ActiveChild());
    Speichernunter1->setEnabled(hl != nullptr);
    // hl is only followed when the command set one line above is enabled, that is, when hl is not
    // null.
    Speichern1->setEnabled(Speichernunter1->isEnabled() && !hl->DateiName.isEmpty());
    UpdatePictureCommands();
}

void TMainForm::Oeffnen1Click() {
    // An answer set from outside replaces the real dialog; an empty function means that the dialog
    // is run.
    const QString name = OpenDialog1 ? OpenDialog1() : RunOpenDialog(this);
    if (name.isEmpty()) return;
    // Its file name stays empty.
    OpenCrystalFile(name);
}

void TMainForm::Speichern1Click() {
    auto* hl = dynamic_cast<THalbleiterForm*>(ActiveChild());
    // Checked again because the enabled state dates from the last opening of the menu.
    if (hl && !hl->DateiName.isEmpty()) hl->Save(hl->DateiName);
}

void TMainForm::Speichernunter1Click() {
    if (auto* hl = dynamic_cast<THalbleiterForm*>(ActiveChild())) SaveCrystalAs(hl);
}

// False means that the dialog was cancelled. The result of Save is not looked at, so only an
// exception from it can report a failed write.
bool TMainForm::SaveCrystal(THalbleiterForm* hl) {
    if (hl->DateiName.isEmpty()) return SaveCrystalAs(hl);
    hl->Save(hl->DateiName);
    return true;
}

bool TMainForm::SaveCrystalAs(THalbleiterForm* hl) {
    const QString name = SaveDialog1 ? SaveDialog1() : RunSaveDialog(this);
    if (name.isEmpty()) return false;
    // If this throws, the window keeps its former DateiName, and a later save does not go to a
    // file that was not written.
    hl->Save(name);
    hl->DateiName = name;  // only after a save that worked
    return true;
}

}  // namespace trelvano
