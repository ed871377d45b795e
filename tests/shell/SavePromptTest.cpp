// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// No edit is lost without a word: a crystal window with edits by hand asks before
// it closes, and the program before it ends; so do its measurements with a
// recording not saved. A file that is no crystal file leaves no empty window behind.
#include <gtest/gtest.h>

#include <QFile>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include "HL.h"
#include "Messwerte.h"
#include "Handler.h"
#include "MouseEditing.h"
#include "WindowKinds.h"

namespace trelvano {
namespace {

// The main window with its file dialogs and the save question answered by the test.
struct TPromptFrame : TTestFrame {
    QTemporaryDir dir;
    QString saveAs;  // what the save dialog returns; empty: cancelled
    std::vector<TSaveAnswer> answers;  // given in this order; Discard when used up
    QStringList asked;                 // the names the question named
    int errors = ErrorBoxCount();

    TPromptFrame() {
        f.SaveDialog1 = [this] { return saveAs; };
        SetSaveQuestionAnswer([this](const QString& name) {
            asked << name;
            if (answers.empty()) return TSaveAnswer::Discard;
            const TSaveAnswer a = answers.front();
            answers.erase(answers.begin());
            return a;
        });
    }
    ~TPromptFrame() { SetSaveQuestionAnswer([](const QString&) { return TSaveAnswer::Discard; }); }

    THalbleiterForm* NewCrystal() {
        f.NeuHalbleiter->trigger();
        SettleEvents();
        return dynamic_cast<THalbleiterForm*>(f.ActiveChild());
    }
    // Dopes atom (0, 0) as the doping menu does.
    static void Dope(THalbleiterForm* w, int tag) {
        w->ClickX = 0;
        w->ClickY = 0;
        w->Mouse->DotierungItemClick(tag);
    }
    // Ctrl+F4 on the active child.
    void CloseActive() {
        f.CloseChildKey->trigger();
        SettleEvents();
    }
    int Children() const { return static_cast<int>(Subs().size()); }
    int NewErrors() const { return ErrorBoxCount() - errors; }
};

TEST(SavePrompt, WarmthSlidersAndMotionAreNoEditsDopingAndBrokenBondsAre) {
    TPromptFrame fr;
    THalbleiterForm* w = fr.NewCrystal();
    ASSERT_NE(w, nullptr);
    w->TBTemperatur->setValue(20);
    w->TBSpannung->setValue(5);
    w->TBZoom->setValue(w->TBZoom->Max());
    QTest::qWait(300);  // thermal carriers appear and move
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_EQ(ShownTitle(SubOf(w)), QStringLiteral("Halbleiter"));

    fr.Dope(w, 1);
    EXPECT_TRUE(w->isWindowModified());
    // The frame marks the window in its title and in the window list.
    EXPECT_EQ(ShownTitle(SubOf(w)), QStringLiteral("Halbleiter*"));

    THalbleiterForm* bond = fr.NewCrystal();
    bond->Mouse->BreakBond(0, 0, 1);
    EXPECT_TRUE(bond->isWindowModified());

    // A bond of an atom that already misses an electron cannot break: nothing changed.
    THalbleiterForm* again = fr.NewCrystal();
    again->Gitter->GetAtom(0, 0).Fehlstelle = 2;
    again->Mouse->BreakBond(0, 0, 1);
    EXPECT_FALSE(again->isWindowModified());
}

TEST(SavePrompt, EachAnswerDoesWhatItSays) {
    const struct {
        const char* what;
        TSaveAnswer answer;
        bool dialogConfirmed;
        bool closes, saved;
    } cases[] = {
        {"Abbrechen keeps the window and its edits", TSaveAnswer::Cancel, true, false, false},
        {"Verwerfen closes without saving", TSaveAnswer::Discard, true, true, false},
        {"Speichern saves under the name chosen, then closes", TSaveAnswer::Save, true, true, true},
        {"Speichern with the dialog cancelled keeps the window", TSaveAnswer::Save, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TPromptFrame fr;
        const QString file = fr.dir.filePath(QStringLiteral("edited.hl"));
        fr.saveAs = c.dialogConfirmed ? file : QString();
        THalbleiterForm* w = fr.NewCrystal();
        ASSERT_NE(w, nullptr);
        fr.Dope(w, -1);
        fr.answers = {c.answer};
        fr.CloseActive();
        EXPECT_EQ(fr.asked, QStringList{QStringLiteral("Halbleiter")});
        EXPECT_EQ(fr.Children(), c.closes ? 0 : 1);
        EXPECT_EQ(QFile::exists(file), c.saved);
        EXPECT_EQ(fr.NewErrors(), 0);
        if (!c.closes) {
            EXPECT_TRUE(w->isWindowModified());
            EXPECT_FALSE(w->Closing());
        }
    }
}

TEST(SavePrompt, ASavedWindowClosesWithoutAskingUntilItIsEditedAgain) {
    TPromptFrame fr;
    THalbleiterForm* w = fr.NewCrystal();
    fr.Dope(w, 1);
    fr.saveAs = fr.dir.filePath(QStringLiteral("n.hl"));
    fr.f.Speichernunter1->trigger();
    SettleEvents();
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_EQ(ShownTitle(SubOf(w)), QStringLiteral("Halbleiter - n"));

    // Edited again: "Speichern" goes to the file it has, without a dialog.
    fr.Dope(w, -1);
    fr.saveAs.clear();
    fr.answers = {TSaveAnswer::Save};
    fr.CloseActive();
    EXPECT_EQ(fr.asked, QStringList{QStringLiteral("n")});
    EXPECT_EQ(fr.Children(), 0);

    // Opened from that file: nothing edited yet, so no question.
    fr.f.OpenDialog1 = [&] { return fr.dir.filePath(QStringLiteral("n.hl")); };
    fr.f.Oeffnen1->trigger();
    SettleEvents();
    ASSERT_EQ(fr.Children(), 1);
    EXPECT_FALSE(fr.Active()->isWindowModified());
    fr.CloseActive();
    EXPECT_EQ(fr.asked.size(), 1);
    EXPECT_EQ(fr.Children(), 0);
}

TEST(SavePrompt, ExitAsksOnceForEachEditedWindowAndAbbrechenKeepsTheProgram) {
    TPromptFrame fr;
    THalbleiterForm* first = fr.NewCrystal();
    fr.Dope(first, 1);
    fr.NewCrystal();  // not edited
    fr.f.NeuDiode->trigger();
    SettleEvents();
    THalbleiterForm* second = fr.NewCrystal();
    fr.Dope(second, -1);

    // The first answer that cancels stops the exit; nothing is asked after it.
    fr.answers = {TSaveAnswer::Discard, TSaveAnswer::Cancel};
    fr.f.Beenden1->trigger();
    SettleEvents();
    EXPECT_EQ(fr.asked.size(), 2);
    EXPECT_TRUE(fr.f.isVisible());
    EXPECT_EQ(fr.Children(), 4);

    // The one discarded is no longer asked about.
    fr.asked.clear();
    fr.f.Beenden1->trigger();
    SettleEvents();
    EXPECT_EQ(fr.asked.size(), 1);
    EXPECT_FALSE(fr.f.isVisible());
}

// A crystal with its measurements, which have recorded for seconds of its time.
TMesswerteForm* Recording(TPromptFrame& fr, THalbleiterForm* w, int samples = 30) {
    w->MesswerteItem->trigger();
    SettleEvents();
    TMesswerteForm* m = w->Messwerte;
    if (!m) return nullptr;
    m->SaveDialog1 = [&fr] { return fr.saveAs; };
    for (int i = 0; i < samples; ++i) m->Sample();
    return m;
}

enum class TCloseOf { Crystal, Measurements, Program };

// Closes the crystal window, its measurements window, or the program, as a user does.
void CloseBy(TPromptFrame& fr, TCloseOf what, THalbleiterForm* w) {
    if (what == TCloseOf::Program) {
        fr.f.Beenden1->trigger();
    } else {
        fr.f.MdiArea->setActiveSubWindow(SubOf(what == TCloseOf::Crystal ? static_cast<TMdiChild*>(w) : w->Messwerte));
        fr.f.CloseChildKey->trigger();
    }
    SettleEvents();
}

// What the save dialog gives: a file, nothing, or a file that cannot be written.
enum class TDialog { Chosen, Cancelled, Unwritable };

TEST(MeasurementsPrompt, EachAnswerDoesWhatItSaysWhereverTheRecordingWouldGo) {
    using enum TDialog;
    const struct {
        const char* what;
        TSaveAnswer answer;
        TDialog dialog;
        bool closes, saved;
    } answers[] = {
        {"Abbrechen keeps everything open", TSaveAnswer::Cancel, Chosen, false, false},
        {"Verwerfen closes without saving", TSaveAnswer::Discard, Chosen, true, false},
        {"Speichern saves the CSV file, then closes", TSaveAnswer::Save, Chosen, true, true},
        {"Speichern with the dialog cancelled keeps everything", TSaveAnswer::Save, Cancelled, false, false},
        {"Speichern that cannot write keeps everything", TSaveAnswer::Save, Unwritable, false, false},
    };
    const struct {
        const char* what;
        TCloseOf close;
        int childrenLeft;  // when it closes
    } ways[] = {{"the crystal window", TCloseOf::Crystal, 0},
                {"the measurements window", TCloseOf::Measurements, 1},
                {"the program", TCloseOf::Program, 2}};
    for (const auto& way : ways) {
        for (const auto& a : answers) {
            SCOPED_TRACE(std::string(way.what) + ": " + a.what);
            TPromptFrame fr;
            const QString file = fr.dir.filePath(QStringLiteral("messwerte.csv"));
            fr.saveAs = a.dialog == Chosen        ? file
                        : a.dialog == Unwritable ? fr.dir.filePath(QStringLiteral("no such folder/m.csv"))
                                                   : QString();
            THalbleiterForm* w = fr.NewCrystal();
            ASSERT_NE(w, nullptr);
            QPointer<TMesswerteForm> m = Recording(fr, w);
            ASSERT_TRUE(m);
            fr.answers = {a.answer};
            CloseBy(fr, way.close, w);
            // Asked once, by the measurements' own title, whichever window was closed.
            EXPECT_EQ(fr.asked, QStringList{QStringLiteral("Messwerte – Halbleiter")});
            EXPECT_EQ(QFile::exists(file), a.saved);
            EXPECT_EQ(fr.NewErrors(), a.dialog == Unwritable ? 1 : 0);
            if (way.close == TCloseOf::Program) {
                EXPECT_EQ(fr.f.isVisible(), !a.closes);
                EXPECT_EQ(fr.Children(), 2);
            } else {
                EXPECT_EQ(fr.Children(), a.closes ? way.childrenLeft : 2);
            }
            if (!a.closes) {
                ASSERT_TRUE(m);
                EXPECT_FALSE(m->Closing());
                EXPECT_FALSE(w->Closing());
            }
        }
    }
}

TEST(MeasurementsPrompt, TheAnswerIsRememberedForTheRecording) {
    TPromptFrame fr;
    fr.saveAs = fr.dir.filePath(QStringLiteral("m.csv"));

    // Opened and closed again at once: under a second of recording is nothing to lose.
    THalbleiterForm* glance = fr.NewCrystal();
    ASSERT_LT(Recording(fr, glance, 0)->Record.Count(), int(TMesswerteForm::kUnsavedSamples));
    CloseBy(fr, TCloseOf::Measurements, glance);
    EXPECT_TRUE(fr.asked.isEmpty());
    EXPECT_FALSE(glance->Messwerte);

    // Saved from its menu: saved until it has recorded another second.
    THalbleiterForm* w = fr.NewCrystal();
    TMesswerteForm* m = Recording(fr, w);
    m->SaveItem->trigger();
    ASSERT_TRUE(QFile::exists(fr.saveAs));
    EXPECT_FALSE(m->Unsaved());
    for (std::uint64_t i = 1; i < TMesswerteForm::kUnsavedSamples; ++i) m->Sample();
    EXPECT_FALSE(m->Unsaved());
    m->Sample();
    EXPECT_TRUE(m->Unsaved());

    // Saved from the question when the program was to end, but another window kept it
    // open: not asked about again.
    THalbleiterForm* edited = fr.NewCrystal();
    fr.Dope(edited, 1);
    fr.answers = {TSaveAnswer::Save, TSaveAnswer::Cancel};
    CloseBy(fr, TCloseOf::Program, w);
    EXPECT_EQ(fr.asked, (QStringList{QStringLiteral("Messwerte – Halbleiter"), QStringLiteral("Halbleiter")}));
    ASSERT_TRUE(fr.f.isVisible());

    // Discarded: not asked about again, however long it goes on recording.
    for (int i = 0; i < 50; ++i) m->Sample();
    fr.asked.clear();
    fr.answers = {TSaveAnswer::Discard, TSaveAnswer::Cancel};
    CloseBy(fr, TCloseOf::Program, w);
    EXPECT_EQ(fr.asked.size(), 2);
    for (int i = 0; i < 50; ++i) m->Sample();
    fr.asked.clear();
    fr.answers = {TSaveAnswer::Discard};
    CloseBy(fr, TCloseOf::Program, w);
    EXPECT_EQ(fr.asked, QStringList{QStringLiteral("Halbleiter")});
    EXPECT_FALSE(fr.f.isVisible());
}

TEST(MeasurementsPrompt, ACrystalWithEditsAndARecordingAsksAboutBothItsOwnFirst) {
    TPromptFrame fr;
    THalbleiterForm* w = fr.NewCrystal();
    fr.Dope(w, 1);
    Recording(fr, w);
    // Its edits discarded, the recording kept: the window stays, and asks again about the recording alone.
    fr.answers = {TSaveAnswer::Discard, TSaveAnswer::Cancel};
    CloseBy(fr, TCloseOf::Crystal, w);
    EXPECT_EQ(fr.asked, (QStringList{QStringLiteral("Halbleiter"), QStringLiteral("Messwerte – Halbleiter")}));
    EXPECT_EQ(fr.Children(), 2);
    fr.asked.clear();
    fr.answers = {TSaveAnswer::Discard};
    CloseBy(fr, TCloseOf::Crystal, w);
    EXPECT_EQ(fr.asked, QStringList{QStringLiteral("Messwerte – Halbleiter")});
    EXPECT_EQ(fr.Children(), 0);
}

QByteArray Patched(QByteArray bytes, int at, const QByteArray& with) { return bytes.replace(at, with.size(), with); }

// Bytes of a crystal file as the program saves it, from a new window.
QByteArray SavedCrystal(TPromptFrame& fr) {
    THalbleiterForm* w = fr.NewCrystal();
    fr.Dope(w, 1);
    const QString name = fr.dir.filePath(QStringLiteral("good.hl"));
    w->Save(name);
    fr.CloseActive();
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST(FailedLoad, AFileThatFailsToLoadClosesItsWindowAndOnlyAWholeFileKeepsOne) {
    TPromptFrame probe;
    const QByteArray good = SavedCrystal(probe);
    ASSERT_GT(good.size(), 70);
    // After the eight bytes of the signature: the tag's length 2, then "HL", then the version.
    const QByteArray wrongTag = Patched(good, 9, "DI");
    const struct {
        const char* what;
        QByteArray bytes;
        bool keepsWindow;
        int errors;
    } cases[] = {
        {"a measurement table", QByteArray("Zeit;Elektronen\n0;12\n"), false, 1},
        {"a wrong tag", wrongTag, false, 1},
        {"ends inside the lattice", good.left(60), false, 1},
        {"a crystal file of another version", Patched(good, 11, QByteArray("\x02\x02\0\0", 4)), false, 1},
        {"a whole file", good, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TPromptFrame fr;
        const QString name = fr.dir.filePath(QStringLiteral("x.hl"));
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        fr.f.OpenDialog1 = [&] { return name; };
        fr.f.Oeffnen1->trigger();
        SettleEvents();
        EXPECT_EQ(fr.Children(), c.keepsWindow ? 1 : 0);
        EXPECT_EQ(fr.NewErrors(), c.errors);
        // No window is left half loaded, and none asks anything on closing.
        fr.CloseActive();
        EXPECT_TRUE(fr.asked.isEmpty());
    }
    // From outside (the desktop, the command line) the same.
    TPromptFrame fr;
    const QString name = fr.dir.filePath(QStringLiteral("table.hl"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1;2;3\n");
    file.close();
    fr.f.OpenFiles({name, name});
    SettleEvents();
    EXPECT_EQ(fr.Children(), 0);
    EXPECT_FALSE(fr.f.MdiArea->activeSubWindow());
}

}  // namespace
}  // namespace trelvano
