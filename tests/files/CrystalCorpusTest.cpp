// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzzer's seed files are written by the program's own writer and kept in
// data/corpus; inputs that once made the fuzzer fail go to data/findings. Both
// are replayed here in every build.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <map>

#include "CrystalFixtures.h"
#include "FuzzInput.h"

namespace trelvano {
namespace {

const QString kData = QStringLiteral(TRELVANO_FILES_DATA);

std::map<QString, QByteArray> Seeds() {
    std::map<QString, QByteArray> seeds;
    seeds["small.hl"] = SmallCrystalBytes();
    TCrystalFileData window;
    window.Range = {-3, 4, -6, 6};  // a 600 x 400 paint box at cell size 50
    for (int i = 0; i < 8 * 13; ++i) window.Dotierung.push_back(i % 5 == 0 ? 1 : i % 7 == 0 ? -1 : 0);
    seeds["window-600x400.hl"] = Serialized(window);
    TCrystalFileData rowsOnly;
    rowsOnly.Range = {0, 2, 3, 2};
    seeds["rows-without-cells.hl"] = Serialized(rowsOnly);
    TCrystalFileData noRows;
    noRows.Range = {0, -1, 0, 5};
    seeds["no-rows.hl"] = Serialized(noRows);
    seeds["wrong-tag.hl"] = Patched(SmallCrystalBytes(), 9, "hl");
    seeds["extra-bytes.hl"] = SmallCrystalBytes() + TBytes().Cmd(2).I32(1).Get();
    return seeds;
}

TEST(CrystalCorpus, SeedsAreWhatTheWriterWrites) {
    // TRELVANO_WRITE_SEEDS=1 writes them anew after a change of the format.
    const bool write = qEnvironmentVariableIsSet("TRELVANO_WRITE_SEEDS");
    QDir().mkpath(kData + "/corpus");
    for (const auto& [name, bytes] : Seeds()) {
        const QString path = kData + "/corpus/" + name;
        if (write) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
            f.write(bytes);
        }
        EXPECT_EQ(ReadAll(path), bytes) << name.toStdString();
    }
}

TEST(CrystalCorpus, ReplaysEveryStoredInput) {
    int replayed = 0;
    for (const char* folder : {"/corpus", "/findings"}) {
        QDirIterator it(kData + folder, QDir::Files);
        while (it.hasNext()) {
            const QByteArray bytes = ReadAll(it.next());
            EXPECT_NO_THROW(LoadFuzzInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                          static_cast<std::size_t>(bytes.size())))
                << it.filePath().toStdString();
            ++replayed;
        }
    }
    EXPECT_GE(replayed, static_cast<int>(Seeds().size()));
}

}  // namespace
}  // namespace trelvano
