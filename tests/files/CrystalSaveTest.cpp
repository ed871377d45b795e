#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "CrystalFixtures.h"

namespace trelvano {
namespace {

TEST(CrystalSave, RoundTripGivesTheVisibleDopingAndNothingElse) {
    QTemporaryDir dir;
    const QString path = dir.filePath("kristall.hl");
    TGitter source;
    const TCrystalRange visible{-3, 4, -6, 6};
    struct Cell {
        int col, row, dotierung;
    };
    const std::vector<Cell> inside{{-6, -3, 1}, {6, 4, -1}, {0, 0, 1}, {-1, 2, -1}, {3, -3, -1}, {5, 1, 1}};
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
    EXPECT_EQ(doped, static_cast<int>(inside.size()));
    for (const auto& c : outside) EXPECT_EQ(loaded.GetAtom(c.col, c.row).Dotierung, 0) << c.col << "," << c.row;
    // Acceptors miss their right bond electron, donors have released their fifth.
    EXPECT_EQ(loaded.GetAtom(6, 4).Fehlstelle, 1);
    EXPECT_EQ(loaded.GetAtom(0, 0).Fehlstelle, 4);
}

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
    TFailingDevice(TStream& file, std::int64_t limit, bool flushWorks)
        : file_(file), limit_(limit), flushWorks_(flushWorks) {}
    std::int64_t Read(void* buffer, std::int64_t count) override { return file_.Read(buffer, count); }
    std::int64_t Write(const void* buffer, std::int64_t count) override {
        return file_.Write(buffer, std::min(count, std::max<std::int64_t>(0, limit_ - file_.Position())));
    }
    std::int64_t Position() const override { return file_.Position(); }
    std::int64_t Size() const override { return file_.Size(); }
    bool Flush() override { return flushWorks_ && file_.Flush(); }

private:
    TStream& file_;
    std::int64_t limit_;
    bool flushWorks_;
};

TEST(CrystalSave, AFailedSaveLeavesTheOldFileAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath("alt.hl");
    const QByteArray old = SmallCrystalBytes() + "und ein Rest";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    struct Case {
        std::int64_t limit;
        bool flushWorks;
    };
    const TCrystalFileData data = SmallCrystal();
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{69, true}, Case{70, true}, Case{109, true},
                          Case{1 << 20, false}}) {
        const TStreamFilter device = [&c](TStream& file) {
            return std::make_unique<TFailingDevice>(file, c.limit, c.flushWorks);
        };
        EXPECT_EQ(ErrorOf([&] { WriteCrystalFile(path, data, device); }), "Stream-Write-Fehler ") << c.limit;
        EXPECT_EQ(ReadAll(path), old) << c.limit;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"alt.hl"}) << c.limit;
    }
    // The same device with room enough saves.
    const TStreamFilter roomy = [](TStream& file) { return std::make_unique<TFailingDevice>(file, 110, true); };
    EXPECT_EQ(ErrorOf([&] { WriteCrystalFile(path, data, roomy); }), "<kein Fehler>");
    EXPECT_EQ(ReadAll(path), SmallCrystalBytes());
}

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
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"ordner"});
    EXPECT_TRUE(QDir(dir.filePath("ordner")).isEmpty());
}

}  // namespace
}  // namespace trelvano
