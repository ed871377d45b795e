// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures of the help pages, each taken from the real window it shows,
// set up as a teacher would set it up for the page.
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

namespace trelvano {

struct THelpPicture {
    QString File;  // the 1× file; the 2× one is "<name>@2x.png" beside it
    // The window drawn at a draw scale (1 or 2): a picture of scale times its
    // logical size, with scale as its device pixel ratio.
    std::function<QImage(int scale)> Render;
};

// The scales each picture is made at.
inline constexpr int kHelpPictureScales[] = {1, 2, 3};
// The file of a picture at a scale: "name.png", "name@2x.png".
QString HelpPictureFile(const QString& file, int scale);

const std::vector<THelpPicture>& HelpPictures();

class THalbleiterForm;
// The crystal's window as it stands, paused, with its band window under it, bandHeight
// high: the band picture's plot as wide as the crystal's picture and straight under
// it, so that every carrier stands at the same x in both. The crystal's window is at
// the top; its band window is opened if it has none.
QImage StackBandsUnderCrystal(THalbleiterForm& f, int bandHeight, int scale);

}  // namespace trelvano
