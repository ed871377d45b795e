// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Callbacks that live as long as their owner: a window or control registers
// one for a change of the whole program (language, drawing scale) and never
// takes it back. Entries of owners that are gone are cleared as the list grows,
// so that opening and closing windows all day does not grow it.
#include <QObject>
#include <QPointer>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace trelvano {

class TOwnerCallbacks {
public:
    void Add(QObject* owner, std::function<void()> action) {
        // Before the list would grow: the entries of destroyed owners go first.
        if (entries_.size() == entries_.capacity()) Prune();
        entries_.push_back({owner, std::move(action)});
    }
    // Runs the callbacks of the owners alive now, in the order they were added. A
    // callback may add more (they run next time) or destroy owners (theirs are skipped).
    void Run() {
        Prune();
        const auto now = entries_;
        for (const auto& e : now)
            if (!e.Owner.isNull()) e.Action();
    }
    std::size_t Size() const { return entries_.size(); }

private:
    void Prune() {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const TEntry& e) { return e.Owner.isNull(); }),
                       entries_.end());
    }
    struct TEntry {
        QPointer<QObject> Owner;
        std::function<void()> Action;
    };
    std::vector<TEntry> entries_;
};

}  // namespace trelvano
