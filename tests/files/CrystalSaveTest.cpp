// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CrystalFixtures.h"

namespace trelvano {
namespace {

// Saves crystals to disk and checks the outcome by comparing bytes, file listings and what loading
// gives back. Some saves take a lattice and a visible range, others take ready-made file data.
// Failures are provoked in three ways: a stream wrapper between writer and file that runs full or
// fails to flush, paths where no file can be made, and folders or files without write permission.
// The permission test needs a process without root rights, because root passes such checks, so a
// helper runs it in a child process when necessary.
TEST(CrystalSave, RoundTripGivesTheVisibleDopingAndNothingElse) {
    QTemporaryDir dir;
    const QString path = dir.filePath("kristall.hl");
    TGitter source;
    // The order is RowMin, RowMax, ColMin, ColMax, so this is 8 rows by 13 columns. The cells
    // below are written the other way round, column first.
    const TCrystalRange visible{-3, 4, -6, 6};
    struct Cell {
        int col, row, dotierung;
    };
    const std::vector<Cell> inside{{-6, -3, 1}, {6, 4, -1}, {0, 0, 1}, {-1, 2, -1}, {3, -3, -1}, {5, 1, 1}};
    // The first four lie one step beyond each edge, left, right, top and bottom, so a range that
    // is off by one shows up here.
    const std::vector<Cell> outside{{-7, 0, 1}, {7, 0, -1}, {0, -4, 1}, {0, 5, -1}, {20, 20, 1}};
    for (const auto& c : inside) source.GetAtom(c.col, c.row).Dotierung = c.dotierung;
    for (const auto& c : outside) source.GetAtom(c.col, c.row).Dotierung = c.dotierung;
    TCrystalSettings settings = SmallCrystal().Settings;
    WriteCrystalFile(path, settings, visible, source);
    EXPECT_EQ(ReadAll(path).size(), CrystalFileLength(visible));

    TRecordingTarget target;
    EXPECT_EQ(LoadCrystalFile(path, target), TCrystalLoadResult::Loaded);
    EXPECT_EQ(target.Settings, settings);
    TGitter& loaded = *target.Lattice;
    int doped = 0;
    for (int y = visible.RowMin; y <= visible.RowMax; ++y)
        for (int x = visible.ColMin; x <= visible.ColMax; ++x) {
            EXPECT_EQ(loaded.GetAtom(x, y).Dotierung, source.GetAtom(x, y).Dotierung) << x << "," << y;
            doped += loaded.GetAtom(x, y).Dotierung != 0;
        }
    // The loop compares each cell with the source; the count also rules out a source that lost its
    // doping, since both sides would then agree on 0.
    EXPECT_EQ(doped, static_cast<int>(inside.size()));
    for (const auto& c : outside) EXPECT_EQ(loaded.GetAtom(c.col, c.row).Dotierung, 0) << c.col << "," << c.row;
    // Acceptors miss their right bond electron, donors have released their fifth.
    EXPECT_EQ(loaded.GetAtom(6, 4).Fehlstelle, 1);
    EXPECT_EQ(loaded.GetAtom(0, 0).Fehlstelle, 4);
}

// Six rows by four columns give the 24 zeros expected below. The lattice starts empty, so its
// counts after the save show what the writer fetched: saving adds atoms to the lattice it is
// given.
TEST(CrystalSave, CreatesEveryVisibleAtomUndoped) {
    QTemporaryDir dir;
    TGitter g;
    const TCrystalRange r{-2, 3, -1, 2};
    WriteCrystalFile(dir.filePath("leer.hl"), TCrystalSettings{}, r, g);
    EXPECT_EQ(static_cast<std::int64_t>(g.AtomCount() + g.ColumnCount()), AtomsCreatedBy(r));
    TCrystalFileData d = ReadCrystalFile(dir.filePath("leer.hl"));
    EXPECT_EQ(d.Dotierung, std::vector<std::int8_t>(24, 0));
    EXPECT_EQ(d.Settings, TCrystalSettings{});
}

// Sits in front of the file being saved: takes only the first Limit bytes, like a
// disk that fills up, or takes everything and then fails to flush it.
class TFailingDevice : public TStream {
public:
    // Keeps a reference to the file, which must outlive this wrapper.
    TFailingDevice(TStream& file, std::int64_t limit, bool flushWorks)
        : file_(file), limit_(limit), flushWorks_(flushWorks) {}
    std::int64_t Read(void* buffer, std::int64_t count) override { return file_.Read(buffer, count); }
    std::int64_t Write(const void* buffer, std::int64_t count) override {
        // Hands on only what still fits below the limit and returns that short count, which the
        // writer has to notice. With limit 69 and position 68, a write of 4 bytes stores 1. The
        // inner max stops the room from going negative once the position is past the limit.
        return file_.Write(buffer, std::min(count, std::max<std::int64_t>(0, limit_ - file_.Position())));
    }
    std::int64_t Position() const override { return file_.Position(); }
    std::int64_t Size() const override { return file_.Size(); }
    // With flushWorks_ false the file's own Flush is not even called.
    bool Flush() override { return flushWorks_ && file_.Flush(); }

private:
    TStream& file_;
    std::int64_t limit_;
    bool flushWorks_;
};

TEST(CrystalSave, AFailedSaveLeavesTheOldFileAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath("alt.hl");
    // The extra 12 bytes make the old file longer than the new one, so the successful save at the
    // end also proves that no tail of the old content survives.
    const QByteArray old = SmallCrystalBytes() + "und ein Rest";
    {
        // The block closes the file, and so writes it out, before the first save starts.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    struct Case {
        std::int64_t limit;
        bool flushWorks;
    };
    const TCrystalFileData data = SmallCrystal();
    // The complete file has 110 bytes: 0 fails on the first byte and 109 on the very last. The
    // final case has room for everything, so there only the flush can report the failure.
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{69, true}, Case{70, true}, Case{109, true},
                          Case{1 << 20, false}}) {
        const TStreamFilter device = [&c](TStream& file) {
            return std::make_unique<TFailingDevice>(file, c.limit, c.flushWorks);
        };
        EXPECT_EQ(ErrorOf([&] { WriteCrystalFile(path, data, device); }), "Stream-Write-Fehler ") << c.limit;
        EXPECT_EQ(ReadAll(path), old) << c.limit;
        // Hidden files are listed too, so a temporary file left behind by a failed save would be
        // found even if its name starts with a dot.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"alt.hl"}) << c.limit;
    }
    // The same device with room enough saves.
    const TStreamFilter roomy = [](TStream& file) { return std::make_unique<TFailingDevice>(file, 110, true); };
    EXPECT_EQ(ErrorOf([&] { WriteCrystalFile(path, data, roomy); }), "<kein Fehler>");
    EXPECT_EQ(ReadAll(path), SmallCrystalBytes());
}

// One path lies in a folder that does not exist, the other is itself a folder. Both must fail with
// the path in the message.
TEST(CrystalSave, AFileThatCannotBeCreatedTouchesNothing) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("ordner");
    for (const QString& path : {dir.filePath("fehlt/k.hl"), dir.filePath("ordner")}) {
        TGitter g;
        EXPECT_EQ(ErrorOf([&] { WriteCrystalFile(path, TCrystalSettings{}, {0, 2, 0, 2}, g); }),
                  "Kann Datei " + path.toStdString() + " nicht erstellen");
        // The file comes first: no atom was fetched.
        EXPECT_EQ(g.AtomCount(), 0u);
    }
    // The missing folder must not have been created on the way, nor any temporary file beside the
    // existing one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"ordner"});
    EXPECT_TRUE(QDir(dir.filePath("ordner")).isEmpty());
}

constexpr uid_t kNobody = 65534;
// Must differ from the results 0 to 4 of the check and from 98 and 99 below, and fit into the 8
// bits of an exit status.
constexpr int kNoUser = 100;

// Runs check as a user without root rights and returns its result (0 for success):
// in this process when it has none, else in a child process that becomes "nobody".
// kNoUser when that user cannot reach the test's files.
int AsUserWithoutRootRights(const std::function<int()>& check) {
    if (geteuid() != 0) return check();
    const pid_t pid = fork();
    if (pid < 0) return kNoUser;
    if (pid == 0) {
        // The order matters: after setuid the process has lost the right to change its groups.
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(kNoUser);
        int result = 99;
        try {
            result = check();
        } catch (...) {
        }
        // Leaves without unwinding or exit handlers. Otherwise the child would carry on with the
        // test and its copy of the temporary folder object would delete files the parent still
        // needs.
        _exit(result);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return 98;
    return WEXITSTATUS(status);
}

TEST(CrystalSave, AWritableFileInAFolderThatIsNotIsOverwrittenInPlace) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("nur-lesen");
    ASSERT_TRUE(QDir(dir.path()).mkdir("nur-lesen"));
    const QString writable = folder + "/schreibbar.hl", locked = folder + "/gesperrt.hl", fresh = folder + "/neu.hl";
    for (const QString& path : {writable, locked}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
    }
    const bool root = geteuid() == 0;
    if (root) {
        // Mode 0644 lets only the owner write, so the file has to belong to the user the child
        // becomes. The locked file stays with root.
        ASSERT_EQ(chown(writable.toLocal8Bit().constData(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(chmod(writable.toLocal8Bit().constData(), 0644), 0);
    ASSERT_EQ(chmod(locked.toLocal8Bit().constData(), 0444), 0);
    // Without write permission on the folder no file can be created in it, so a save cannot go
    // through a new file and a rename. It comes after the files have been made.
    ASSERT_EQ(chmod(folder.toLocal8Bit().constData(), 0555), 0);
    // QTemporaryDir makes its folder accessible to the owner only; another user could not pass
    // through it.
    ASSERT_EQ(chmod(dir.path().toLocal8Bit().constData(), 0755), 0);

    const int result = AsUserWithoutRootRights([&] {
        // A folder further up may still bar the way. That says nothing about saving, so the test
        // is skipped instead of failed.
        if (access(folder.toLocal8Bit().constData(), X_OK) != 0) return kNoUser;
        if (ErrorOf([&] { WriteCrystalFile(writable, SmallCrystal()); }) != "<kein Fehler>") return 1;
        if (ReadAll(writable) != SmallCrystalBytes()) return 2;
        // What cannot be written at all still fails, and touches nothing.
        for (const QString& path : {fresh, locked})
            if (ErrorOf([&] { WriteCrystalFile(path, SmallCrystal()); }) !=
                "Kann Datei " + path.toStdString() + " nicht erstellen")
                return 3;
        if (ReadAll(locked) != "alt" || QFile::exists(fresh)) return 4;
        return 0;
    });
    // Gives the folder its write permission back so that the temporary folder can be removed. It
    // must come before the skip, which returns from the test.
    chmod(folder.toLocal8Bit().constData(), 0755);
    if (result == kNoUser) GTEST_SKIP() << "no user without root rights can reach " << folder.toStdString();
    // 1, 2: the writable file was not saved; 3, 4: a file that cannot be written did not fail cleanly.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadAll(writable), SmallCrystalBytes());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList{"gesperrt.hl", "schreibbar.hl"}));
}

}  // namespace
}  // namespace trelvano
