// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counts what operator new hands out while a scope is alive, so a test can
// tell that a hostile file was refused before anything big was allocated.
#include <cstdint>

namespace trelvano {

class TAllocationScope {
public:
    TAllocationScope();
    ~TAllocationScope();
    TAllocationScope(const TAllocationScope&) = delete;
    TAllocationScope& operator=(const TAllocationScope&) = delete;

    // Bytes requested in all, and the largest single request, since the scope began.
    std::int64_t Total() const;
    std::int64_t Largest() const;
};

}  // namespace trelvano
