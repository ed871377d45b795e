// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One fuzz input: arbitrary bytes loaded as a crystal file, into a lattice and
// without a window. Only the loader's own errors (EError) are expected; anything
// else escapes to the caller as a finding.
#include <cstddef>
#include <cstdint>

namespace trelvano {

void LoadFuzzInput(const std::uint8_t* data, std::size_t size);

}  // namespace trelvano
