// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixed pictures of the windows: title page, circuit frame, glyphs, cursors, icon.
#include <QImage>
#include <QString>

namespace trelvano {

// The picture named name (for example "frame_top_left"); a picture not yet
// among the resources is replaced by a plain stand-in of the right size.
QImage Picture(const QString& name);

// The picture named name drawn at twice the size, with device pixel ratio 2,
// for screens of ratio 2 and more; a null image where there is none.
QImage SharpPicture(const QString& name);

// Size of each named picture.
QSize PictureSize(const QString& name);

}  // namespace trelvano
