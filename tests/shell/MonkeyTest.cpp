// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded monkey over the real main window: random but meaningful actions
// from one table, answered dialogs, and after every action the invariants that
// must always hold. The seed is printed with every failure; a run is replayed
// with TRELVANO_MONKEY_SEED (and its length set with TRELVANO_MONKEY_STEPS).
// The choices follow the seed; the timers of the windows run on the real
// clock, so a replay meets the same actions but not always the same ticks.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <set>

#include "CrystalFile.h"
#include "CrystalPicture.h"
#include "Diode.h"
#include "HL.h"
#include "HLOptions.h"
#include "Handler.h"
#include "HelpWindow.h"
#include "Language.h"
#include "MainForm.h"
#include "Monkey.h"
#include "MouseEditing.h"
#include "Messwerte.h"
#include "Transistor.h"

namespace trelvano {
namespace {

using monkey::kLoadErrors;
using monkey::kNoErrors;
using monkey::kSaveErrors;

#ifndef TRELVANO_MONKEY_STEPS
#define TRELVANO_MONKEY_STEPS 1500
#endif

constexpr std::uint64_t kDefaultSeed = 20260115;
constexpr int kWarmUpSteps = 300;

std::uint64_t SeedFromEnv() {
    bool ok = false;
    const qulonglong s = qEnvironmentVariable("TRELVANO_MONKEY_SEED").toULongLong(&ok);
    return ok ? s : kDefaultSeed;
}

int StepsFromEnv() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("TRELVANO_MONKEY_STEPS", &ok);
    return ok && n > 0 ? n : TRELVANO_MONKEY_STEPS;
}

class Monkey;

// One kind of action: its name in the log, how often it is chosen, which error
// texts it may bring up, and what it does.
struct Action {
    const char* name;
    int weight;
    unsigned mayShow;
    void (*run)(Monkey&);
};

class Monkey {
public:
    explicit Monkey(std::uint64_t seed) : seed_(seed), rng_(seed) {
        form_.resize(1200, 900);
        form_.show();
        form_.OpenDialog1 = [this] { return openAnswer_; };
        form_.SaveDialog1 = [this] { return saveAnswer_; };
        SetErrorBoxSilent(false);
        SetErrorBoxAnswer([this](const QString& text) { shown_.push_back(text); });
        // A window with edits asks before closing: kept or let go at random, but the end of
        // the run closes everything. Saving on closing has tests of its own; here its file
        // errors would be charged to whichever action closed the window.
        SetSaveQuestionAnswer([this](const QString&) {
            if (closingAll_ || Chance(50)) return TSaveAnswer::Discard;
            return TSaveAnswer::Cancel;
        });
        // Modal dialogs (settings, information) are answered from inside their own loop.
        answerer_.setInterval(2);
        QObject::connect(&answerer_, &QTimer::timeout, [this] { AnswerModal(); });
        answerer_.start();
        PrepareFiles();
        unguardedAtStart_ = UnguardedExceptionCount();
        Settle();
    }
    ~Monkey() {
        answerer_.stop();
        pause_.Disarm();
        CloseAll();
        SetErrorBoxAnswer(nullptr);
        SetErrorBoxSilent(true);
        SetSaveQuestionAnswer([](const QString&) { return TSaveAnswer::Discard; });
    }

    std::mt19937_64& Rng() { return rng_; }
    int Rand(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
    bool Chance(int percent) { return Rand(100) < percent; }
    template <typename T>
    T* Pick(const QList<T*>& list) {
        return list.isEmpty() ? nullptr : list[Rand(static_cast<int>(list.size()))];
    }

    TMainForm& Form() { return form_; }

    QList<QMdiSubWindow*> Windows() const {
        QList<QMdiSubWindow*> open;
        for (QMdiSubWindow* w : form_.MdiArea->subWindowList())
            if (auto* c = dynamic_cast<TMdiChild*>(w->widget()); c && !c->Closing()) open << w;
        return open;
    }
    template <typename T>
    QList<T*> Children() const {
        QList<T*> list;
        for (QMdiSubWindow* w : Windows())
            if (auto* c = dynamic_cast<T*>(w->widget())) list << c;
        return list;
    }
    // A teacher works with several windows, not with dozens: beyond that the
    // monkey closes one instead of opening another.
    bool Crowded() const { return Windows().size() >= 10; }
    TMdiChild* Active() const {
        TMdiChild* c = form_.ActiveChild();
        return c && !c->Closing() ? c : nullptr;
    }

    // What the next file dialog answers.
    void AnswerOpen(const QString& name) { openAnswer_ = name; }
    void AnswerSave(const QString& name) { saveAnswer_ = name; }
    QString TempPath(const QString& name) const { return dir_.filePath(name); }
    QString SomeFileToLoad();

    // Arms the pause so that the next paused crystal tick runs a random action.
    void ArmPause() {
        pause_.Arm([this] { RunRandom(/*insidePause=*/true); });
    }

    // Runs the sequence and checks the invariants after every action.
    // Steps from .. to - 1; negative ones warm up before the measured sequence.
    void Run(int from, int to) {
        for (step_ = from; step_ < to && !::testing::Test::HasFatalFailure(); ++step_) {
            // Every step draws from its own generator, so that step n is the same
            // action in a replay even where timing changed what earlier steps drew.
            std::seed_seq per{static_cast<std::uint32_t>(seed_), static_cast<std::uint32_t>(seed_ >> 32),
                              static_cast<std::uint32_t>(step_)};
            rng_.seed(per);
            RunRandom(false);
            Settle();
            CheckInvariants();
            if (::testing::Test::HasFailure()) {
                ADD_FAILURE() << Replay();
                return;
            }
        }
    }

    void CloseAll() {
        pause_.Disarm();
        closingAll_ = true;
        if (THelpWindow* help = THelpWindow::Instance()) help->close();
        form_.MdiArea->closeAllSubWindows();
        for (int i = 0; i < 50 && !form_.MdiArea->subWindowList().isEmpty(); ++i) Settle();
        closingAll_ = false;
        if (form_.MdiArea->subWindowList().isEmpty()) randoms_.clear();
    }

    // Lets posted events, deferred deletions and the error queue run.
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        AdoptNewWindows();
    }

    std::string Replay() const {
        std::string s = "monkey seed " + std::to_string(seed_) + ", step " + std::to_string(step_) +
                        " (replay: TRELVANO_MONKEY_SEED=" + std::to_string(seed_) +
                        " TRELVANO_MONKEY_STEPS=" + std::to_string(step_ + 1) + "); last actions:";
        for (const std::string& a : log_) s += "\n  " + a;
        return s;
    }

    void CheckInvariants();
    void OpenOneOfEach();
    void WarmUp(int randomSteps);
    int PauseActions() const { return pause_.Fired(); }
    const std::map<std::string, int>& Counts() const { return counts_; }
    static const std::vector<Action>& Table();

private:
    bool closingAll_ = false;
    void RunRandom(bool insidePause);
    void RunAction(const Action& a, bool insidePause);
    void AnswerModal();
    void PrepareFiles();
    void AdoptNewWindows();

    std::uint64_t seed_;
    std::mt19937_64 rng_;
    // The sources handed to the windows live longer than any window.
    std::vector<std::unique_ptr<TRandom>> randoms_;
    monkey::TMonkeyPause pause_;
    QTemporaryDir dir_;
    TMainForm form_;
    QTimer answerer_;
    // While running, a file dialog stays open until it has read its folder.
    QElapsedTimer holdFileDialog_;
    QString openAnswer_, saveAnswer_;
    std::vector<QString> shown_;
    std::set<const QObject*> adopted_;
    std::deque<std::string> log_;
    std::map<std::string, int> counts_;
    unsigned mayShow_ = kNoErrors;
    int unguardedAtStart_ = 0;
    int step_ = 0;
    QStringList seedFiles_;
};

// The crystal windows get the monkey's pause and seeded random sources, the
// other workbenches seeded sources.
void Monkey::AdoptNewWindows() {
    for (QMdiSubWindow* w : form_.MdiArea->subWindowList()) {
        QObject* c = w->widget();
        if (!c || adopted_.count(c)) continue;
        adopted_.insert(c);
        QObject::connect(c, &QObject::destroyed, [this, c] { adopted_.erase(c); });
        randoms_.push_back(std::make_unique<TRandom>(rng_()));
        TRandom& r = *randoms_.back();
        if (auto* hl = dynamic_cast<THalbleiterForm*>(c)) hl->SetSimulationServices(r, pause_);
        if (auto* d = dynamic_cast<TDiodeForm*>(c)) d->Random = &r;
        if (auto* t = dynamic_cast<TTransistorForm*>(c)) t->Random = &r;
    }
}

void Monkey::RunRandom(bool insidePause) {
    const auto& table = Table();
    int total = 0;
    for (const Action& a : table) total += a.weight;
    int r = Rand(total);
    const Action* chosen = &table.front();
    for (const Action& a : table) {
        if (r < a.weight) {
            chosen = &a;
            break;
        }
        r -= a.weight;
    }
    // Inside a pause the monkey does not wait, nor arm the pause again.
    if (insidePause && (chosen->run == table.front().run || std::string(chosen->name) == "arm-pause")) return;
    RunAction(*chosen, insidePause);
}

void Monkey::RunAction(const Action& a, bool insidePause) {
    log_.push_back((insidePause ? "  in a paused tick: " : "") + std::string(a.name) + " (windows " +
                   std::to_string(Windows().size()) + ")");
    if (log_.size() > 12) log_.pop_front();
    ++counts_[a.name];
    if (insidePause) {
        mayShow_ |= a.mayShow;
        a.run(*this);
        return;
    }
    mayShow_ = a.mayShow;
    a.run(*this);
}

void Monkey::AnswerModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (auto* dialog = dynamic_cast<THLOptionsForm*>(modal)) {
        // Random values, then OK, Abort or the close box.
        for (QCheckBox* b : {dialog->CBElektronen, dialog->CBLuecken, dialog->CBLupe, dialog->CBSpannungsquelle,
                             dialog->CBThermometer, dialog->CBGeschwindigkeit, dialog->CBSchalter})
            if (Chance(30)) QTest::mouseClick(b, Qt::LeftButton);
        if (Chance(50)) {
            dialog->EDrawTime->selectAll();
            QTest::keyClicks(dialog->EDrawTime, QString::number(Rand(300) - 20));
            if (Chance(50)) QTest::keyClick(dialog->EDrawTime, Qt::Key_Return);
        }
        switch (Rand(3)) {
            case 0:
                QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
                break;
            case 1:
                QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
                break;
            default:
                dialog->reject();
                break;
        }
        if (dialog->isVisible()) dialog->reject();  // Enter may already have closed it
        return;
    }
    if (auto* box = dynamic_cast<QMessageBox*>(modal)) {
        box->accept();
        return;
    }
    if (auto* files = dynamic_cast<QFileDialog*>(modal)) {
        if (holdFileDialog_.isValid() && !holdFileDialog_.hasExpired(500)) return;
        files->reject();  // "Messwerte speichern...": nothing to save in a random run
        return;
    }
    ADD_FAILURE() << "unexpected modal window " << modal->metaObject()->className() << " "
                  << modal->windowTitle().toStdString();
    modal->close();
}

void Monkey::PrepareFiles() {
    const QString data = QStringLiteral(TRELVANO_FILES_DATA);
    for (const char* folder : {"/corpus", "/findings"}) {
        QDirIterator it(data + folder, QDir::Files);
        while (it.hasNext()) seedFiles_ << it.next();
    }
    std::sort(seedFiles_.begin(), seedFiles_.end());
}

// Good files (the stored ones and those the monkey saved), cut ones, random bytes,
// and names that cannot be opened at all.
QString Monkey::SomeFileToLoad() {
    QStringList saved = QDir(dir_.path()).entryList({QStringLiteral("saved*.hl")}, QDir::Files, QDir::Name);
    switch (Rand(6)) {
        case 0:
            if (!saved.isEmpty()) return dir_.filePath(saved[Rand(static_cast<int>(saved.size()))]);
            [[fallthrough]];
        case 1:
            if (!seedFiles_.isEmpty()) return seedFiles_[Rand(static_cast<int>(seedFiles_.size()))];
            [[fallthrough]];
        case 2: {
            // A stored or saved file cut short, or with a few bytes changed.
            QStringList all = seedFiles_;
            for (const QString& s : saved) all << dir_.filePath(s);
            QFile in(all[Rand(static_cast<int>(all.size()))]);
            if (!in.open(QIODevice::ReadOnly)) return in.fileName();
            QByteArray bytes = in.readAll();
            if (Chance(50)) {
                bytes.truncate(Rand(static_cast<int>(bytes.size()) + 1));
            } else {
                for (int i = 0, n = 1 + Rand(4); i < n && !bytes.isEmpty(); ++i)
                    bytes[Rand(static_cast<int>(bytes.size()))] = static_cast<char>(Rand(256));
            }
            QFile out(dir_.filePath(QStringLiteral("cut.hl")));
            if (out.open(QIODevice::WriteOnly)) out.write(bytes);
            return out.fileName();
        }
        case 3: {
            QByteArray bytes(Rand(4096), Qt::Uninitialized);
            for (char& b : bytes) b = static_cast<char>(Rand(256));
            QFile out(dir_.filePath(QStringLiteral("random.hl")));
            if (out.open(QIODevice::WriteOnly)) out.write(bytes);
            return out.fileName();
        }
        case 4:
            return dir_.filePath(QStringLiteral("missing/none.hl"));
        default:
            return dir_.path();  // a folder
    }
}

void Monkey::OpenOneOfEach() {
    for (QAction* a : {form_.NeuHalbleiter, form_.NeuDiode, form_.NeuTransistor}) {
        a->trigger();
        Settle();
        if (TMdiChild* c = Active()) {
            if (auto* hl = dynamic_cast<THalbleiterForm*>(c)) hl->MenuDiagramm->trigger();
            if (auto* d = dynamic_cast<TDiodeForm*>(c)) d->Kennlinie1->trigger();
            Settle();
        }
    }
    QTest::qWait(200);
    Settle();
}

// Everything the sequence can bring up comes once before the baseline is read:
// every window kind with its measurements and diagrams, each window's help page
// and buttons, the other language's texts, then each action of the table, then
// random steps. What Qt
// then keeps (fonts, glyphs, the style's pictures, translations) is filled once
// and must not count as growth.
// TRELVANO_MONKEY_SKIP names parts to leave out (windows, measurements, help,
// buttons, languages, actions, random), to find which of them fills what.
void Monkey::WarmUp(int randomSteps) {
    const QStringList skip = qEnvironmentVariable("TRELVANO_MONKEY_SKIP").split(QLatin1Char(','));
    if (!skip.contains(QStringLiteral("windows"))) OpenOneOfEach();
    if (!skip.contains(QStringLiteral("measurements"))) {
        for (THalbleiterForm* hl : Children<THalbleiterForm>()) hl->MesswerteItem->trigger();
        Settle();
        // Their save dialog, once and left open a moment: the first file dialog loads
        // Qt's file type database and the sorting tables for the whole run.
        if (TMesswerteForm* m = Children<TMesswerteForm>().value(0)) {
            holdFileDialog_.start();
            m->SaveItem->trigger();
            holdFileDialog_.invalidate();
            Settle();
        }
    }
    if (!skip.contains(QStringLiteral("help"))) {
        // Each window's own page (the title page's without windows): every page lays
        // out its text in its fonts once.
        const QList<QMdiSubWindow*> windows = Windows();
        for (int i = 0; i < std::max<int>(1, static_cast<int>(windows.size())); ++i) {
            if (!windows.isEmpty()) form_.MdiArea->setActiveSubWindow(windows[i]);
            form_.Inhalt1->trigger();
            Settle();
        }
    }
    if (!skip.contains(QStringLiteral("buttons"))) {
        // Every button of every window, pressed twice so that a switch is back as it
        // was: each draws its window's pictures and texts once (a diode's profiles
        // with their letters, for one).
        mayShow_ = kNoErrors;
        for (QMdiSubWindow* w : Windows()) {
            const QPointer<QMdiSubWindow> window(w);
            form_.MdiArea->setActiveSubWindow(w);
            QList<QPointer<QAbstractButton>> buttons;
            for (QAbstractButton* b : w->widget()->findChildren<QAbstractButton*>()) buttons << b;
            for (const QPointer<QAbstractButton>& b : buttons)
                for (int i = 0; i < 2 && b && window && b->isVisible() && b->isEnabled(); ++i) {
                    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
                    Settle();
                }
            CheckInvariants();
        }
    }
    for (const TLanguage& language : {TLanguage::English, TLanguage::German}) {
        if (skip.contains(QStringLiteral("languages"))) break;
        SetLanguage(language);
        QTest::qWait(100);
        Settle();
    }
    if (skip.contains(QStringLiteral("random"))) randomSteps = 0;
    const auto& table = Table();
    const int n = skip.contains(QStringLiteral("actions")) ? 0 : static_cast<int>(table.size());
    for (int i = 0; i < n && !::testing::Test::HasFatalFailure(); ++i) {
        step_ = -randomSteps - n + i;
        std::seed_seq per{static_cast<std::uint32_t>(seed_), static_cast<std::uint32_t>(seed_ >> 32),
                          static_cast<std::uint32_t>(step_)};
        rng_.seed(per);
        RunAction(table[static_cast<std::size_t>(i)], false);
        Settle();
        CheckInvariants();
    }
    Run(-randomSteps, 0);
    CloseAll();
}

// --- the invariants ---

// The background picture shows every visible atom as the lattice has it, except
// those an effect is still changing.
void CheckBackground(THalbleiterForm& hl, const std::string& where) {
    TBitmap back(hl.BackBitmap->Width(), hl.BackBitmap->Height());
    TBitmap frame(1, 1);
    back.Image() = hl.BackBitmap->Image().copy();
    TCrystalScene s{*hl.Gitter, *hl.Elektronen, *hl.Graphics, *hl.Fadings, back, frame,
                    hl.View.CellSize, hl.View.OriginX, hl.View.OriginY};
    for (std::int32_t x = hl.View.ColMin; x <= hl.View.ColMax; ++x)
        for (std::int32_t y = hl.View.RowMin; y <= hl.View.RowMax; ++y)
            if (!hl.Gitter->GetAtom(x, y).Busy) ZelleZeichnen(s, x, y, false);
    if (back.Image() == hl.BackBitmap->Image()) return;
    for (std::int32_t x = hl.View.ColMin; x <= hl.View.ColMax; ++x)
        for (std::int32_t y = hl.View.RowMin; y <= hl.View.RowMax; ++y) {
            const QRect cell(x * hl.View.CellSize + hl.View.OriginX, y * hl.View.CellSize + hl.View.OriginY,
                             hl.View.CellSize, hl.View.CellSize);
            const QRect r = cell & back.Image().rect();
            if (r.isEmpty() || back.Image().copy(r) == hl.BackBitmap->Image().copy(r)) continue;
            const TAtom& a = hl.Gitter->GetAtom(x, y);
            ADD_FAILURE() << where << ": the picture of atom (" << x << ", " << y
                          << ") does not show the lattice (Dotierung " << int(a.Dotierung) << ", Fehlstelle "
                          << int(a.Fehlstelle) << ")";
            return;
        }
}

void Monkey::CheckInvariants() {
    const std::string where = "step " + std::to_string(step_) + " " + (log_.empty() ? "" : log_.back());
    EXPECT_EQ(UnguardedExceptionCount(), unguardedAtStart_) << where << ": an exception reached Qt's loop";
    for (const QString& text : shown_)
        EXPECT_TRUE(monkey::IsProgramErrorText(text, mayShow_))
            << where << ": error box \"" << text.toStdString() << "\"";
    shown_.clear();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << where << ": a dialog stayed open";

    const QList<QMdiSubWindow*> all = form_.MdiArea->subWindowList();
    for (QMdiSubWindow* w : all) {
        auto* c = dynamic_cast<TMdiChild*>(w->widget());
        ASSERT_NE(c, nullptr) << where;
        // The loop is idle here: no handler may still be paused.
        EXPECT_EQ(c->BusyDepth(), 0) << where << ": " << c->windowTitle().toStdString() << " is still paused";
    }
    // The title page shows exactly when no window is open.
    EXPECT_EQ(form_.Panel1->isVisible(), all.isEmpty()) << where;
    // The menu bar carries the active crystal window's menu and no other's.
    auto* activeHl = dynamic_cast<THalbleiterForm*>(form_.ActiveChild());
    bool crystalMenu = false;
    for (QAction* a : form_.menuBar()->actions()) crystalMenu |= activeHl && a->menu() == activeHl->HalbleiterMenu;
    for (QAction* a : form_.menuBar()->actions()) {
        if (a->text() == QStringLiteral("Ha&lbleiter")) {
            EXPECT_TRUE(crystalMenu) << where << ": a stale crystal menu";
        }
    }

    for (THalbleiterForm* hl : Children<THalbleiterForm>()) {
        TFadings& fadings = *hl->Fadings;
        int pending = 0;
        for (int i = 0; i < fadings.Count(); ++i) {
            const TFading& f = fadings.Items(i);
            ASSERT_NE(f.Atom, nullptr) << where;
            // The effect's atom belongs to the window's lattice as it is now, and is marked.
            EXPECT_EQ(&hl->Gitter->GetAtom(f.Atom->X, f.Atom->Y), f.Atom) << where << ": an effect on a stale atom";
            EXPECT_TRUE(f.Atom->Busy) << where << ": effect " << i << " on atom (" << f.Atom->X << ", "
                                      << f.Atom->Y << ") which is not Busy";
            if (f.Kind == fkCaptureElectron || f.Kind == fkBreakElectron) ++pending;
        }
        EXPECT_EQ(fadings.Pending(), pending) << where;
        // A drag names an electron of the list or none.
        EXPECT_TRUE(hl->DragIndex >= -1 && hl->DragIndex < hl->Elektronen->Count())
            << where << ": DragIndex " << hl->DragIndex << " of " << hl->Elektronen->Count();
        EXPECT_EQ(hl->ElektronItem->isChecked(), hl->ElektronButton->Down()) << where;
        EXPECT_EQ(hl->LueckenItem->isChecked(), hl->LueckenButton->Down()) << where;
        CheckBackground(*hl, where);
    }
}

// --- the actions ---

void CloseWindow(Monkey& m);

void OpenByButton(Monkey& m) {
    if (m.Crowded()) return CloseWindow(m);
    TMainForm& f = m.Form();
    QPushButton* b = m.Pick(QList<QPushButton*>{f.HLBtn, f.DiodeBtn, f.TransBtn});
    if (b->isVisible()) QTest::mouseClick(b, Qt::LeftButton);
}

void OpenByMenu(Monkey& m) {
    if (m.Crowded()) return CloseWindow(m);
    TMainForm& f = m.Form();
    m.Pick(QList<QAction*>{f.NeuHalbleiter, f.NeuDiode, f.NeuTransistor})->trigger();
}

// Any item of the active window's own menus: motion switches, diagrams, settings.
void ChildMenuItem(Monkey& m) {
    TMdiChild* c = m.Active();
    if (!c) return;
    QList<QAction*> items;
    for (const auto& menu : c->MergeMenus()) {
        emit menu.menu->aboutToShow();
        for (QAction* a : menu.menu->actions())
            if (a->isVisible() && a->isEnabled() && !a->isSeparator()) items << a;
    }
    if (QAction* a = m.Pick(items)) a->trigger();
}

void Settings(Monkey& m) {
    if (auto* hl = dynamic_cast<THalbleiterForm*>(m.Active())) hl->Einstellungen1->trigger();
}

void CloseWindow(Monkey& m) {
    QMdiSubWindow* w = m.Pick(m.Windows());
    if (!w) return;
    if (m.Chance(50))
        w->close();
    else
        w->widget()->close();
}

void ArmThePause(Monkey& m) {
    // Only a crystal window's tick pauses; with its motion on it comes soon.
    if (!m.Children<THalbleiterForm>().isEmpty()) m.ArmPause();
}

// A random control of the active window that a user could reach, or none.
template <typename T>
T* UsableControl(Monkey& m) {
    TMdiChild* c = m.Active();
    if (!c) return nullptr;
    QList<T*> usable;
    for (T* w : c->findChildren<T*>())
        if (w->isVisible() && w->isEnabled()) usable << w;
    return m.Pick(usable);
}

void MoveSlider(Monkey& m) {
    TTrackBar* t = UsableControl<TTrackBar>(m);
    if (!t) return;
    static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,
                                   Qt::Key_End};
    for (int i = 0, n = 1 + m.Rand(4); i < n; ++i) QTest::keyClick(t, keys[m.Rand(6)]);
}

void ClickButton(Monkey& m) {
    if (QAbstractButton* b = UsableControl<QAbstractButton>(m))
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

// A pixel of the paint box: a core, a bond, a free electron, a hole, or anywhere, also outside.
QPoint LatticePoint(Monkey& m, THalbleiterForm& hl) {
    const TCrystalView& v = hl.View;
    const int c = std::max(1, v.CellSize);
    auto pixelOf = [&](TRealPoint p) {
        return QPoint(int((p.X + 0.5) * c) + v.OriginX, int((p.Y + 0.5) * c) + v.OriginY);
    };
    const int cols = v.ColMax - v.ColMin + 1, rows = v.RowMax - v.RowMin + 1;
    const int x = v.ColMin + m.Rand(cols), y = v.RowMin + m.Rand(rows);
    switch (m.Rand(6)) {
        case 0:  // a core
            return QPoint(x * c + v.OriginX + c / 2, y * c + v.OriginY + c / 2);
        case 1:  // a bond
            return QPoint(x * c + v.OriginX + m.Rand(c), y * c + v.OriginY + (m.Chance(50) ? c / 8 : c / 2));
        case 2:  // a free electron
            if (hl.Elektronen->Count() > 0) return pixelOf(hl.Elektronen->Items(m.Rand(hl.Elektronen->Count())).Pos);
            [[fallthrough]];
        case 3:  // a hole
            for (int i = 0; i < 40; ++i) {
                TAtom& a = hl.Gitter->GetAtom(v.ColMin + m.Rand(cols), v.RowMin + m.Rand(rows));
                if (a.Fehlstelle >= 0) return pixelOf(FehlstellenPos(a));
            }
            [[fallthrough]];
        case 4:  // outside the box
            return QPoint(m.Chance(50) ? -5 - m.Rand(50) : hl.PaintBox1->width() + m.Rand(50),
                          m.Rand(hl.PaintBox1->height() + 100) - 50);
        default:
            return QPoint(m.Rand(hl.PaintBox1->width()), m.Rand(hl.PaintBox1->height()));
    }
}

void ClickOrDragLattice(Monkey& m) {
    auto* hl = dynamic_cast<THalbleiterForm*>(m.Active());
    if (!hl) return;
    TPaintBox* box = hl->PaintBox1;
    // A window closed just before (its deletion deferred) goes while the ticks run
    // during the drag: the drag ends with it.
    const QPointer<TPaintBox> alive(box);
    const Qt::MouseButton button = m.Chance(80) ? Qt::LeftButton : Qt::RightButton;
    QPoint p = LatticePoint(m, *hl);
    QTest::mouseMove(box, p);
    QTest::mousePress(box, button, {}, p);
    for (int i = 0, n = m.Rand(6); i < n; ++i) {
        const QPoint to = LatticePoint(m, *hl);
        for (int k = 1; k <= 3; ++k) {
            QMouseEvent move(QEvent::MouseMove, p + (to - p) * k / 3, box->mapToGlobal(p + (to - p) * k / 3), Qt::NoButton,
                             button, Qt::NoModifier);
            QApplication::sendEvent(box, &move);
        }
        p = to;
        if (m.Chance(30)) QCoreApplication::processEvents();  // let the ticks run during the drag
        if (!alive) return;
    }
    QTest::mouseRelease(box, button, {}, p);
    // A click on a core opens the doping menu: pick an item or leave it.
    QMenu* popup = hl->Mouse->DotierungPopup;
    if (popup->isVisible()) {
        QList<QAction*> items{hl->Mouse->Akzeptor1, hl->Mouse->Donator1, hl->Mouse->keineDotierung1};
        if (m.Chance(80)) {
            QAction* a = m.Pick(items);
            popup->hide();
            a->trigger();
        } else {
            popup->hide();
        }
    }
}

void DopeACore(Monkey& m) {
    auto* hl = dynamic_cast<THalbleiterForm*>(m.Active());
    if (!hl) return;
    const TCrystalView& v = hl->View;
    const int x = v.ColMin + m.Rand(v.ColMax - v.ColMin + 1), y = v.RowMin + m.Rand(v.RowMax - v.RowMin + 1);
    const QPoint p(x * v.CellSize + v.OriginX + v.CellSize / 2, y * v.CellSize + v.OriginY + v.CellSize / 2);
    QTest::mouseClick(hl->PaintBox1, Qt::LeftButton, {}, p);
    QMenu* popup = hl->Mouse->DotierungPopup;
    if (!popup->isVisible()) return;
    QAction* a = m.Pick(QList<QAction*>{hl->Mouse->Akzeptor1, hl->Mouse->Donator1, hl->Mouse->keineDotierung1});
    popup->hide();
    a->trigger();
}

void ArrangeWindows(Monkey& m) {
    TMainForm& f = m.Form();
    switch (m.Rand(4)) {
        case 0:
            f.Nebeneinander1->trigger();
            break;
        case 1:
            f.berlappend1->trigger();
            break;
        case 2:
            f.Alleanordnen1->trigger();
            break;
        default: {
            // A window through the window list.
            emit f.Fenster1->aboutToShow();
            QList<QAction*> items;
            for (QAction* a : f.Fenster1->actions())
                if (a->isCheckable()) items << a;
            if (QAction* a = m.Pick(items)) a->trigger();
        }
    }
}

void MaximizeOrRestore(Monkey& m) {
    QMdiSubWindow* w = m.Pick(m.Windows());
    if (!w) return;
    switch (m.Rand(4)) {
        case 0:
            w->showMaximized();
            break;
        case 1:
            w->showNormal();
            break;
        case 2:
            w->showMinimized();
            break;
        default:
            m.Form().MdiArea->setActiveSubWindow(w);
    }
}

void OpenFile(Monkey& m) {
    if (m.Crowded()) return CloseWindow(m);
    m.AnswerOpen(m.Chance(10) ? QString() : m.SomeFileToLoad());
    emit m.Form().Datei1->aboutToShow();
    m.Form().Oeffnen1->trigger();
}

// Heats the active crystal first, so that the file replaces a lattice full of moving carriers.
void OpenFileHot(Monkey& m) {
    if (auto* hl = dynamic_cast<THalbleiterForm*>(m.Active())) {
        QTest::keyClick(hl->TBTemperatur, Qt::Key_End);
        QTest::qWait(30);
    }
    OpenFile(m);
}

// Loading into a running crystal window replaces its lattice and electrons under its ticks.
void LoadIntoRunningWindow(Monkey& m) {
    THalbleiterForm* hl = m.Pick(m.Children<THalbleiterForm>());
    if (!hl) return;
    const QString name = m.SomeFileToLoad();
    Guarded([&] { hl->Load(name); });
}

void SaveAs(Monkey& m) {
    auto* hl = dynamic_cast<THalbleiterForm*>(m.Active());
    if (!hl) return;
    const QString before = hl->DateiName;
    QString name;
    bool good = false;
    switch (m.Rand(5)) {
        case 0:
            name = m.TempPath(QStringLiteral("missing/saved.hl"));
            break;
        case 1:
            name = m.TempPath(QString());  // the folder itself
            break;
        case 2:
            name = QString();  // cancelled
            break;
        default:
            name = m.TempPath(QStringLiteral("saved%1.hl").arg(m.Rand(4)));
            good = true;
    }
    m.AnswerSave(name);
    emit m.Form().Datei1->aboutToShow();
    QPointer<THalbleiterForm> alive(hl);
    m.Form().Speichernunter1->trigger();
    if (!alive) return;
    if (good) {
        EXPECT_EQ(hl->DateiName, name) << "a save that worked names the window";
        // What was written reads back.
        try {
            ReadCrystalFile(name);
        } catch (const EError& e) {
            ADD_FAILURE() << "the saved file does not load: " << e.what();
        }
    } else {
        EXPECT_EQ(hl->DateiName, before) << "a save that failed or was cancelled keeps the window's name";
    }
}

void Save(Monkey& m) {
    emit m.Form().Datei1->aboutToShow();
    if (m.Form().Speichern1->isEnabled()) m.Form().Speichern1->trigger();
}

void Info(Monkey& m) { m.Form().Info1->trigger(); }

void Wait(Monkey& m) { QTest::qWait(5 + m.Rand(40)); }

// The help on the active window's page, or the help closed again.
void Help(Monkey& m) {
    THelpWindow* help = THelpWindow::Instance();
    if (help && help->isVisible() && m.Chance(50))
        help->close();
    else
        m.Form().Inhalt1->trigger();
}

const std::vector<Action>& Monkey::Table() {
    // The first entry is the one not run inside a paused tick.
    static const std::vector<Action> table{
        {"wait", 8, kNoErrors, Wait},
        {"open by button", 3, kNoErrors, OpenByButton},
        {"open by menu", 4, kNoErrors, OpenByMenu},
        {"item of the window's menu", 8, kNoErrors, ChildMenuItem},
        {"settings dialog", 3, kNoErrors, Settings},
        {"close a window", 6, kNoErrors, CloseWindow},
        {"arm-pause", 4, kNoErrors, ArmThePause},
        {"move a slider", 12, kNoErrors, MoveSlider},
        {"click a button", 10, kNoErrors, ClickButton},
        {"click or drag on the lattice", 14, kNoErrors, ClickOrDragLattice},
        {"dope a core", 5, kNoErrors, DopeACore},
        {"arrange windows", 4, kNoErrors, ArrangeWindows},
        {"maximize or restore", 4, kNoErrors, MaximizeOrRestore},
        {"open a file", 4, kLoadErrors, OpenFile},
        {"open a file while hot", 2, kLoadErrors, OpenFileHot},
        {"load into a running window", 2, kLoadErrors, LoadIntoRunningWindow},
        {"save as", 3, kSaveErrors, SaveAs},
        {"save", 2, kSaveErrors, Save},
        {"information", 1, kNoErrors, Info},
        {"help", 1, kNoErrors, Help},
    };
    return table;
}

TEST(Monkey, RandomActionsKeepEveryInvariantAndMemoryStaysFlat) {
    const std::uint64_t seed = SeedFromEnv();
    const int steps = StepsFromEnv();
    SCOPED_TRACE("monkey seed " + std::to_string(seed) + " (replay with TRELVANO_MONKEY_SEED)");
    Monkey m(seed);
    m.WarmUp(kWarmUpSteps);
    // As the program itself leaves it (its own trim after a window closes has run), then settled.
    const std::int64_t rawStart = monkey::ResidentBytes();
    const std::int64_t start = monkey::SettledResidentBytes(), heapStart = monkey::HeapInUse();
    // The frame's own picture on screen is a few megabytes: a frame that changed size
    // between the readings changes the heap by that much without any growth.
    const QSize frameStart = m.Form().size();
    // All windows are closed halfway too: growth that goes on in the second half is
    // growth without bound, while a cache Qt bounds fills in the first.
    m.Run(0, steps / 2);
    m.CloseAll();
    monkey::SettledResidentBytes();
    const std::int64_t heapHalf = monkey::HeapInUse();
    m.Run(steps / 2, steps);
    m.CloseAll();
    m.CheckInvariants();
    const std::int64_t raw = monkey::ResidentBytes();
    const std::int64_t end = monkey::SettledResidentBytes(), heapEnd = monkey::HeapInUse();
    std::string counts;
    for (const auto& [name, n] : m.Counts()) counts += " " + name + "=" + std::to_string(n);
    auto mb = [](std::int64_t b) { return b / 1048576.0; };
    auto grew = [](std::int64_t from, std::int64_t to) { return 100.0 * double(to - from) / double(from); };
    std::printf("monkey seed %llu, %d steps, %d in paused ticks; RSS %.1f MB at start, %.1f MB at end (%.1f MB before "
                "settling); heap in use %.2f MB at start, %.2f MB at end; heap halfway %.2f MB: first half %+.2f %%, "
                "last half %+.2f %%; frame %dx%d at start, %dx%d at end;%s\n",
                static_cast<unsigned long long>(seed), steps, m.PauseActions(), mb(start), mb(end), mb(raw),
                mb(heapStart), mb(heapEnd), mb(heapHalf), grew(heapStart, heapHalf), grew(heapHalf, heapEnd),
                frameStart.width(), frameStart.height(), m.Form().width(), m.Form().height(), counts.c_str());
    // For a heap profiler: the run ends at its last reading, so that what the profiler
    // finds still allocated is what the heap held then, caches that Qt frees at exit included.
    if (qEnvironmentVariableIsSet("TRELVANO_MONKEY_END_AT_READING")) {
        std::fflush(stdout);
        std::_Exit(0);
    }
#ifdef TRELVANO_ASAN
    // Under AddressSanitizer the resident memory also holds its quarantine and
    // the allocation stacks it keeps for ever; the program's share is what its
    // allocator counts as in use.
    EXPECT_LE(heapEnd, heapStart * 12 / 10) << "the heap in use grew by more than 20 % over the sequence: "
                                            << heapStart << " -> " << heapEnd << " bytes";
#else
    EXPECT_LE(end, start * 12 / 10) << "resident memory grew by more than 20 % over the sequence: " << start
                                    << " -> " << end << " bytes";
    // Without trimming here: the pages the closed windows' bitmaps freed must have
    // gone back already, as the program gives them back itself.
    EXPECT_LE(raw, rawStart * 13 / 10) << "resident memory as the program left it grew by more than 30 %: "
                                       << rawStart << " -> " << raw << " bytes";
#endif
}

}  // namespace
}  // namespace trelvano
