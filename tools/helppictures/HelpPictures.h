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
    QString File;  // in resources/help/bilder
    std::function<QImage()> Render;
};

const std::vector<THelpPicture>& HelpPictures();

}  // namespace trelvano
