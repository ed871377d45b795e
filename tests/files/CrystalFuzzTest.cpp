// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Random damage to valid files: loading either succeeds or fails with an EError,
// never anything else.
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "CrystalFixtures.h"

namespace trelvano {
namespace {

QByteArray Mutated(QByteArray bytes, std::mt19937& rng) {
    auto pick = [&rng](int n) { return n <= 0 ? 0 : static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // 763 is the marker in front of a command (FB 02 00 00) and 257 the accepted settings version,
    // so some edits pass these checks and reach later ones.
    static const std::int32_t kInteresting[] = {0,   1,   -1,       2,       -2,      5,        257,     258,
                                                763, 255, 1 << 10,  1 << 20, 1 << 29, 1 << 30,  INT_MAX, INT_MIN,
                                                -(1 << 20), 1000, -1000, 2'000'000};
    const int edits = 1 + pick(4);
    for (int e = 0; e < edits; ++e) {
        switch (pick(6)) {
            case 0:  // one byte
                if (!bytes.isEmpty()) bytes[pick(bytes.size())] = static_cast<char>(rng());
                break;
            case 1: {  // an interesting integer at an item boundary
                // For 110 bytes the offsets run from 0 to 108; at 108 the value replaces the last
                // two bytes and the file grows to 112.
                const int at = 4 * pick(bytes.size() / 4 + 1);
                const std::int32_t v = kInteresting[pick(std::size(kInteresting))];
                bytes = Patched(bytes, std::min<int>(at, bytes.size()), TBytes().I32(v));
                break;
            }
            case 2:  // cut
                bytes.truncate(pick(bytes.size() + 1));
                break;
            case 3:  // extra bytes
                for (int n = pick(16); n > 0; --n) bytes.append(static_cast<char>(rng()));
                break;
            case 4: {  // a piece repeated
                const int from = pick(bytes.size()), len = pick(24);
                bytes.insert(pick(bytes.size() + 1), bytes.mid(from, len));
                break;
            }
            case 5: {  // a piece removed
                bytes.remove(pick(bytes.size()), pick(12));
                break;
            }
        }
    }
    return bytes;
}

TEST(CrystalFuzz, DamagedFilesLoadOrFailWithAMessage) {
    TCrystalFileData bigger;
    bigger.Range = {-4, 3, -5, 5};
    for (int i = 0; i < 88; ++i) bigger.Dotierung.push_back(static_cast<std::int8_t>(i % 3 - 1));
    const std::vector<QByteArray> seeds{SmallCrystalBytes(), Serialized(bigger)};

    // The fixed seed gives the same damage in every run, so a reported iteration can be repeated.
    std::mt19937 rng(20240611);
    int loaded = 0, failed = 0;
    for (int iteration = 0; iteration < 4000; ++iteration) {
        const QByteArray bytes = Mutated(seeds[iteration % seeds.size()], rng);
        // Both ways get the same bytes and are counted separately, 8000 loads in all.
        for (bool withWindow : {false, true}) {
            TMemoryStream s(bytes);
            try {
                if (withWindow) {
                    TRecordingTarget target;
                    LoadCrystal(s, target);
                    // Reached only when loading did not throw; the restarted timer has to be the
                    // last call.
                    ASSERT_EQ(target.Log.back(), "RestartDrawTimer");
                } else {
                    ReadCrystalFile(s);
                }
                ++loaded;
            } catch (const EError&) {
                ++failed;
            } catch (const std::exception& e) {
                FAIL() << "iteration " << iteration << ": " << e.what() << " for " << bytes.toHex().constData();
            }
        }
    }
    // Both outcomes occur, so the mutations reach past the header.
    EXPECT_GT(loaded, 100);
    EXPECT_GT(failed, 100);
}

}  // namespace
}  // namespace trelvano
