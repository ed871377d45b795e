// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "Fifo.h"
#include "Handler.h"
#include "ShellFixture.h"

namespace trelvano {
namespace {

// A named pipe with no writer, given on the command line, chosen in "Ö&ffnen..." or
// dropped: each way shows the usual error box at once, and the program goes on.
TEST(NonRegularFiles, ANamedPipeIsRefusedAtOnceHoweverItComes) {
    TShownMainForm fr;
    TMainForm& f = fr.f;
    QTemporaryDir dir;
    TFifo fifo(dir);
    ASSERT_TRUE(fifo.Made());
    const QString expected = QStringLiteral("„%1“ ist keine gewöhnliche Datei und wird nicht geöffnet.\n\nKann Datei %2 nicht öffnen")
                                 .arg(QFileInfo(fifo.Path()).fileName(), fifo.Path());
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"command line", [&] { f.OpenFiles({fifo.Path()}); }},
        {"Öffnen...",
         [&] {
             f.OpenDialog1 = [&] { return fifo.Path(); };
             Guarded([&] { f.Oeffnen1Click(); });
         }},
        {"dropped",
         [&] {
             QMimeData data;
             data.setUrls({QUrl::fromLocalFile(fifo.Path())});
             const QPoint at(f.width() / 2, f.height() / 2);
             QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(&f, &enter);
             QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(&f, &drop);
         }},
    };
    for (const auto& [how, open] : ways) {
        SCOPED_TRACE(how);
        const int before = ErrorBoxCount();
        QElapsedTimer clock;
        clock.start();
        open();
        fr.Idle();
        EXPECT_FALSE(fifo.Unblocked()) << "the open waited for a writer (" << clock.elapsed() << " ms)";
        EXPECT_EQ(ErrorBoxCount(), before + 1);
        EXPECT_EQ(LastErrorMessage(), expected);
    }
}

}  // namespace
}  // namespace trelvano
