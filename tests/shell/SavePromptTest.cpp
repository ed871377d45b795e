// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// No edit is lost without a word: a crystal window with edits by hand asks before
// it closes, and the program before it ends. A file that is no crystal file
// leaves no empty window behind.
#include <gtest/gtest.h>

#include <QFile>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include "HL.h"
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

TEST(FailedLoad, AFileThatIsNoCrystalFileClosesItsWindowOneThatFailsPartWayKeepsIt) {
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
        {"a wrong tag, silently", wrongTag, false, 0},
        {"ends inside the lattice", good.left(60), true, 1},
        {"a crystal file of another version", Patched(good, 11, QByteArray("\x02\x02\0\0", 4)), true, 1},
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
        // The window left after a partial load shows what it read and asks nothing on closing.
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
