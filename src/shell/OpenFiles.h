// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Crystal files that come from outside the "Öffnen..." dialog: the command line,
// the desktop's drag and drop, and the example crystals.
#include <QStringList>
#include <functional>

class QMimeData;
class QWidget;

namespace trelvano {

// The local ".hl" files among dropped data, in their order; anything else is left out.
QStringList CrystalFilesOf(const QMimeData* data);

// Lets target take drops of crystal files and hands them to open; a drag that
// carries no crystal file is refused, so the desktop shows it cannot be dropped.
void AcceptFileDrops(QWidget* target, std::function<void(const QStringList&)> open);

}  // namespace trelvano
