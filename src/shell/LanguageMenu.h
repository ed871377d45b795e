// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame's language menu: each language named in itself, the current one
// checked; a choice switches every open window at once and is kept for the
// next start.
class QMenu;

namespace trelvano {

QMenu* AddLanguageMenu(QMenu* parent);

}  // namespace trelvano
