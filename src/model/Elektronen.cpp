// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Elektronen.h"

#include "Errors.h"

namespace trelvano {

// Keeps the electrons in adding order and checks each index before use, throwing EListError for a
// bad one; deleting moves the later electrons down one place, so an index from FindAt holds only
// until the next Delete.
TElektronen::~TElektronen() {
    while (!List.empty()) List.pop_back();
}

TElektron& TElektronen::Items(int index) {
    if (index < 0 || index >= Count()) throw EListError(index);
    return *List[static_cast<std::size_t>(index)];
}

const TElektron& TElektronen::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError(index);
    return *List[static_cast<std::size_t>(index)];
}

void TElektronen::Add(TRealPoint pos, TRealPoint vel) { List.push_back(std::make_unique<TElektron>(pos, vel)); }

void TElektronen::Delete(int index) {
    if (index < 0 || index >= Count()) throw EListError(index);
    List.erase(List.begin() + index);
}

int TElektronen::FindAt(const TRealPoint& p) const {
    // Backwards, so the last added wins where several overlap; 0.0064 is 0.08 squared.
    for (int i = Count() - 1; i >= 0; --i)
        if (Dist2(p, List[static_cast<std::size_t>(i)]->Pos) <= 0.0064) return i;
    return -1;
}

}  // namespace trelvano
