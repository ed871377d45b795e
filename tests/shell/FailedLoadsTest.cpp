// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A crystal file that does not load leaves no window behind, and the error box
// names the file and says what is wrong with it in the user's language, with the
// reader's own message below. "Öffnen..." and the command line alike.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <functional>

#include "CrystalFile.h"
#include "Examples.h"
#include "Handler.h"
#include "Language.h"
#include "LanguageFixture.h"
#include "ShellFixture.h"

namespace trelvano {
namespace {

QByteArray Example() {
    const std::vector<TExample> examples = ExamplesIn(ExamplesFolder());
    if (examples.empty()) return {};
    QFile f(examples.front().FileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// What stands at the file's name: a file with some bytes, nothing, a folder, or a
// file its owner may not read.
enum class TWhat { File, Nothing, Folder, Unreadable };

// The example with bytes put in at offsets.
std::function<QByteArray(QByteArray)> Patched(std::vector<std::pair<int, char>> bytes) {
    return [bytes](QByteArray e) {
        for (const auto& [at, b] : bytes) e[at] = b;
        return e;
    };
}
std::function<QByteArray(QByteArray)> FirstBytes(int n) {
    return [n](const QByteArray& e) { return e.left(n); };
}

struct TCase {
    const char* Name;
    TWhat What;
    std::function<QByteArray(QByteArray example)> Bytes;
    QString German, English;  // the first line of the error box
};

const std::vector<TCase>& Cases() {
    static const auto example = [](QByteArray e) { return e; };
    static const std::vector<TCase> cases = {
        {"missing", TWhat::Nothing, {}, "„x.hl“ gibt es nicht.", "“x.hl” does not exist."},
        {"folder", TWhat::Folder, {}, "„x.hl“ ist ein Ordner, keine Kristalldatei.", "“x.hl” is a folder, not a crystal file."},
        {"unreadable", TWhat::Unreadable, example, "„x.hl“ darf nicht gelesen werden: es fehlt das Leserecht.",
         "“x.hl” may not be read: permission to read it is missing."},
        {"empty", TWhat::File, FirstBytes(0), "„x.hl“ ist keine Kristalldatei: sie ist leer.",
         "“x.hl” is not a crystal file: it is empty."},
        {"10 bytes of an example", TWhat::File, FirstBytes(10),
         "„x.hl“ ist keine vollständige Kristalldatei: sie endet nach 10 Bytes.",
         "“x.hl” is not a complete crystal file: it ends after 10 bytes."},
        {"200 bytes of an example", TWhat::File, FirstBytes(200),
         "„x.hl“ ist keine vollständige Kristalldatei: sie endet nach 200 Bytes.",
         "“x.hl” is not a complete crystal file: it ends after 200 bytes."},
        {"749 bytes of an example", TWhat::File, FirstBytes(749),
         "„x.hl“ ist keine vollständige Kristalldatei: sie endet nach 749 Bytes.",
         "“x.hl” is not a complete crystal file: it ends after 749 bytes."},
        // The first cell of the first row, and the command number of that row.
        {"damaged: a cell of 7", TWhat::File, Patched({{70 + 8, 7}}),
         "„x.hl“ ist beschädigt und kann nicht geladen werden.", "“x.hl” is damaged and cannot be loaded."},
        {"damaged: a row without its command", TWhat::File, Patched({{70 + 4, 9}}),
         "„x.hl“ ist beschädigt und kann nicht geladen werden.", "“x.hl” is damaged and cannot be loaded."},
        {"another version", TWhat::File, Patched({{11, 2}}),
         "„x.hl“ stammt aus einer anderen Version des Programms und kann nicht gelesen werden.",
         "“x.hl” comes from another version of the program and cannot be read."},
        {"wrong tag", TWhat::File, Patched({{9, 'h'}, {10, 'l'}}),
         "„x.hl“ ist keine Kristalldatei, sondern eine andere Art Datei dieses Programms (Kennung „hl“ statt „HL“).",
         "“x.hl” is not a crystal file but another kind of file of this program (tag “hl” instead of “HL”)."},
        {"no file of the program", TWhat::File, [](const QByteArray&) { return QByteArray("Silicium, dotiert\n"); },
         "„x.hl“ ist keine Kristalldatei: so beginnt keine Datei dieses Programms.",
         "“x.hl” is not a crystal file: no file of this program begins like this."},
    };
    return cases;
}

// Puts what the case asks for at "x.hl" in the folder; false when this user cannot
// make the case (whoever may read every file cannot be refused one).
bool Make(const TCase& c, const QTemporaryDir& dir, const QByteArray& example) {
    const QString path = dir.filePath("x.hl");
    switch (c.What) {
        case TWhat::Nothing:
            return true;
        case TWhat::Folder:
            return QDir(dir.path()).mkdir("x.hl");
        case TWhat::File:
            return Write(path, c.Bytes(example));
        case TWhat::Unreadable:
            return Write(path, c.Bytes(example)) && QFile::setPermissions(path, QFileDevice::WriteOwner) &&
                   !QFile(path).open(QIODevice::ReadOnly);
    }
    return false;
}

int CrystalWindows(TMainForm& f) {
    int n = 0;
    for (QMdiSubWindow* w : f.MdiArea->subWindowList())
        if (dynamic_cast<THalbleiterForm*>(w->widget())) ++n;
    return n;
}

class FailedLoads : public TLanguageFixture {};

TEST_F(FailedLoads, CloseTheirWindowAndSayWhatIsWrongWithTheFileInTheUsersLanguage) {
    const QByteArray example = Example();
    ASSERT_EQ(example.size(), 750);
    for (const TLanguage& language : {TLanguage::German, TLanguage::English}) {
        SetLanguage(language);
        for (const TCase& c : Cases()) {
            SCOPED_TRACE(language.Code().toStdString() + " " + c.Name);
            QTemporaryDir dir;
            const QString path = dir.filePath("x.hl");
            if (!Make(c, dir, example)) continue;
            TShownMainForm fr;
            const QString expected = language == TLanguage::German ? c.German : c.English;
            const std::pair<const char*, std::function<void()>> ways[] = {
                {"command line", [&] { fr.f.OpenFiles({path}); }},
                {"Öffnen...",
                 [&] {
                     fr.f.OpenDialog1 = [&] { return path; };
                     Guarded([&] { fr.f.Oeffnen1Click(); });
                 }},
            };
            for (const auto& [how, open] : ways) {
                SCOPED_TRACE(how);
                const int before = ErrorBoxCount();
                open();
                fr.Idle();
                EXPECT_EQ(ErrorBoxCount(), before + 1);
                EXPECT_EQ(LastErrorMessage().section(QLatin1Char('\n'), 0, 0), expected);
                EXPECT_EQ(CrystalWindows(fr.f), 0);
            }
        }
    }
}

// The reader's own message stays, below, as a detail for whoever needs it.
TEST_F(FailedLoads, KeepTheReadersMessageAsADetailLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath("x.hl");
    Write(path, Example().left(749));
    TShownMainForm fr;
    fr.f.OpenFiles({path});
    EXPECT_EQ(LastErrorMessage(),
              QStringLiteral("„x.hl“ ist keine vollständige Kristalldatei: sie endet nach 749 Bytes.\n\nStream-Read-Fehler "));
}

}  // namespace
}  // namespace trelvano
