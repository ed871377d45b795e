// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers of the monkey test: the message pause that lets the monkey act while
// a crystal tick is paused, the error texts the program may show, and the
// process's resident memory.
#include <QPixmapCache>
#include <QRegularExpression>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <malloc.h>
#include <unistd.h>

#include "Heap.h"
#include "Clock.h"
#include "Controls.h"

namespace trelvano::monkey {

// The real message pause of the program, with one extra: when the monkey has
// armed it, the next pause of any crystal tick first runs the monkey's action,
// so closing, loading and the rest also happen while a tick is paused.
class TMonkeyPause : public IMessagePause {
public:
    bool Pause() override {
        if (armed_ && depth_ == 0) {
            armed_ = false;
            ++depth_;
            ++fired_;
            action_();
            --depth_;
            GlobalMessagePause().Pause();
            return true;  // anything may have changed: the tick reads its window again
        }
        return GlobalMessagePause().Pause();
    }
    void Arm(std::function<void()> action) {
        armed_ = true;
        action_ = std::move(action);
    }
    bool Armed() const { return armed_; }
    void Disarm() { armed_ = false; }
    bool Inside() const { return depth_ > 0; }
    int Fired() const { return fired_; }

private:
    bool armed_ = false;
    int depth_ = 0;
    int fired_ = 0;
    std::function<void()> action_;
};

// Which error texts an action may bring up.
enum TMayShow : unsigned { kNoErrors = 0, kLoadErrors = 1, kSaveErrors = 2 };

// Whether text is one of the program's own error texts that a kind of action may cause.
inline bool IsProgramErrorText(const QString& text, unsigned mayShow) {
    // A failed load into a new window names the file and says what is wrong with it,
    // with the reader's own message (one of these) as a detail below.
    static const QRegularExpression reader(QStringLiteral(
        "^(HL\\.Load: .+|MData: .+|Bereichsüberschreitung|Stream-Read-Fehler |Kann Datei .+ nicht öffnen"
        "|Listenindex überschreitet das Maximum \\(\\d+\\))$"));
    static const QRegularExpression load(QStringLiteral("^„[^\n]+“ [^\n]+\\.(\n\n(?<detail>.+))?$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    if (mayShow & kLoadErrors) {
        // A load into a window already open says the reader's message alone.
        if (reader.match(text).hasMatch()) return true;
        const QRegularExpressionMatch m = load.match(text);
        if (m.hasMatch() && (m.captured("detail").isEmpty() || reader.match(m.captured("detail")).hasMatch())) return true;
    }
    static const QRegularExpression save(QStringLiteral("^(Kann Datei .+ nicht erstellen|Stream-Write-Fehler )$"));
    if ((mayShow & kSaveErrors) && save.match(text).hasMatch()) return true;
    return false;
}

// Resident memory of this process in bytes, or 0 where it cannot be read.
inline std::int64_t ResidentBytes() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long long size = 0, resident = 0;
    const int n = std::fscanf(f, "%lld %lld", &size, &resident);
    std::fclose(f);
    return n == 2 ? resident * sysconf(_SC_PAGESIZE) : 0;
}

// Resident memory with Qt's pixmap cache emptied and the allocator's free pages
// given back: Qt's style fills that cache up to its fixed limit (10 MB), and free
// heap pages only tell how high the use once was. What remains is what the
// program holds.
inline std::int64_t SettledResidentBytes() {
    QPixmapCache::clear();
    malloc_trim(0);
    return ResidentBytes();
}

using trelvano::HeapInUse;

}  // namespace trelvano::monkey
