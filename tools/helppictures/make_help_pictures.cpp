// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the help's pictures from the program's own windows, so that the help
// never shows another program than this one. The pictures are checked in; run
// this again whenever a window changes its looks, once per language:
//   make_help_pictures <folder> [--lang <code>]
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "Application.h"
#include "HelpPictures.h"
#include "Language.h"

int main(int argc, char** argv) {
    // The program's own application object: its fonts and texts are the ones the pictures show.
    trelvano::TApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    const auto language = trelvano::TakeLanguageArgument(arguments);
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: make_help_pictures <folder> [--lang <code>]\n");
        return 2;
    }
    if (language) trelvano::SetLanguage(*language);
    const QDir folder(arguments[1]);
    QDir().mkpath(folder.path());
    for (const trelvano::THelpPicture& p : trelvano::HelpPictures())
        for (const int scale : trelvano::kHelpPictureScales) {
            const QString file = folder.filePath(trelvano::HelpPictureFile(p.File, scale));
            const QImage image = p.Render(scale);
            if (image.isNull() || !image.save(file)) {
                std::fprintf(stderr, "%s: not written\n", qPrintable(file));
                return 1;
            }
            std::printf("%s: %d x %d\n", qPrintable(file), image.width(), image.height());
        }
    return 0;
}
