// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixed pictures of the windows: title page, circuit frame, glyphs, cursors, icon.
#include <QIcon>
#include <QImage>
#include <QString>

namespace trelvano {

// The picture named name (for example "frame_top_left"); a picture not yet
// among the resources is replaced by a plain stand-in of the right size.
QImage Picture(const QString& name);

// The picture named name drawn at twice the size, with device pixel ratio 2,
// for screens of ratio 2 and more; a null image where there is none.
QImage SharpPicture(const QString& name);

// The form of the picture named name for pictures drawn at draw scale scale: the
// one drawn at three times the size from 3, at twice the size at 2 (and from 3
// where there is no larger one), with its device pixel ratio; a null image at 1
// and where there is no such form.
QImage PictureForScale(const QString& name, int scale);

// The program's icon: 32 pixels in sixteen colours, and 48 for ratio 3, where
// the title bars' 16 pixels would otherwise show the 32 enlarged.
QIcon ProgramIcon();

// Size of each named picture.
QSize PictureSize(const QString& name);

}  // namespace trelvano
