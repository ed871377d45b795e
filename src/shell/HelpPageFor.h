// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which help page belongs to which window.
#include <QString>

namespace trelvano {

class TMdiChild;

// The help page of a child window's kind; the start page for none.
QString HelpPageFor(const TMdiChild* child);

}  // namespace trelvano
