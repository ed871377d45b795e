// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog in front of a workbench changes nothing behind it: the crystal's
// picture while a file dialog is open is the one it shows without it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "HL.h"
#include "TimeControls.h"
#include "WindowKinds.h"

namespace trelvano {
namespace {

TEST(BehindADialog, TheCrystalPictureStaysAsItWasWhileAFileDialogIsOpen) {
    TTestFrame fr;
    // The menus are worked with the mouse, whatever a test before did with the
    // keys: after keys a control shows its focus frame, which rightly goes while
    // the dialog has the focus.
    QTest::mouseClick(fr.f.MdiArea->viewport(), Qt::LeftButton, {}, QPoint(1, 1));
    // The example with donors and acceptors on both sides of a junction.
    QAction* junction = nullptr;
    for (QAction* a : fr.f.Beispiele1->actions())
        if (a->text().startsWith(QStringLiteral("&4"))) junction = a;
    ASSERT_NE(junction, nullptr);
    const struct {
        const char* what;
        std::function<void()> open;
    } dialogs[] = {
        {"Speichern unter", [&] { fr.f.Speichernunter1->trigger(); }},
        {"Öffnen", [&] { fr.f.Oeffnen1->trigger(); }},
        {"Bild speichern", [&] { fr.f.Bildspeichern1->trigger(); }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.what);
        junction->trigger();
        SettleEvents();
        auto* hl = dynamic_cast<THalbleiterForm*>(fr.Active());
        ASSERT_NE(hl, nullptr);
        // Standing still, only a change behind the dialog could change the picture.
        hl->TimeControls->SetPaused(true);
        QTest::qWait(100);
        const QImage before = hl->WindowPicture();
        QImage during;
        bool opened = false;
        QTimer::singleShot(300, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            opened = dialog != nullptr;
            during = hl->WindowPicture();
            if (dialog) dialog->reject();
        });
        d.open();
        SettleEvents();
        EXPECT_TRUE(opened);
        EXPECT_TRUE(during == before) << "the picture changed behind the dialog";
        EXPECT_TRUE(hl->WindowPicture() == before);
        fr.f.MdiArea->closeAllSubWindows();
        SettleEvents();
    }
}

}  // namespace
}  // namespace trelvano
