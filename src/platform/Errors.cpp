// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Errors.h"

namespace trelvano {

EListError::EListError(long long index)
    : EError("Listenindex überschreitet das Maximum (" + std::to_string(index) + ")") {}

}  // namespace trelvano
