// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include "FileDialogs.h"

namespace trelvano {
namespace {

TEST(SaveDialog, StaysOpenWithAMessageUntilTheFolderExists) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile(dir.filePath("datei.hl")).open(QIODevice::WriteOnly);
    TSaveDialog dialog(nullptr);
    QStringList refused;
    dialog.OnRefused = [&](const QString& message) { refused << message; };
    dialog.setDirectory(dir.path());
    dialog.open();
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);

    // A folder that is missing, and one that is a file, are refused.
    for (const QString& typed : {QStringLiteral("fehlt/k.hl"), QStringLiteral("fehlt/auch/k"),
                                 QStringLiteral("datei.hl/k.hl")}) {
        SCOPED_TRACE(typed.toStdString());
        edit->setText(typed);
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        ASSERT_FALSE(refused.isEmpty());
        EXPECT_TRUE(refused.last().startsWith(QStringLiteral("Der Ordner ")));
        EXPECT_TRUE(refused.last().contains(QStringLiteral(" existiert nicht.")));
    }
    EXPECT_EQ(refused.size(), 3);
    EXPECT_EQ(refused.first(), QStringLiteral("Der Ordner %1 existiert nicht.\nBitte wählen Sie einen vorhandenen Ordner.")
                                   .arg(QDir::toNativeSeparators(dir.filePath("fehlt"))));

    QDir(dir.path()).mkdir(QStringLiteral("fehlt"));
    edit->setText(QStringLiteral("fehlt/k"));
    dialog.accept();
    EXPECT_EQ(refused.size(), 3);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.selectedFiles(), QStringList{dir.filePath("fehlt/k.hl")});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Halbleiter-Datei speichern"));
}

}  // namespace
}  // namespace trelvano
