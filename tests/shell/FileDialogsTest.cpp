// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>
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

// The list's columns show their whole texts: a size, a type and a date in the
// program's language are wider than the samples Qt sizes them for.
TEST(FileDialogs, TheListShowsSizesTypesAndDatesWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("Kristall mit langem Namen.hl"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(48 * 1024 + 300, 'x'));
    file.close();
    QDir(dir.path()).mkdir(QStringLiteral("Unterordner"));
    QFileDialog dialog(nullptr, QStringLiteral("Bild speichern"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    SizeForColumns(dialog);
    dialog.setDirectory(dir.path());
    dialog.show();
    auto* list = dialog.findChild<QTreeView*>();
    ASSERT_NE(list, nullptr);
    QAbstractItemModel* model = list->model();
    // The folder is read in the background.
    for (int i = 0; i < 100 && model->rowCount(list->rootIndex()) < 2; ++i) QTest::qWait(20);
    ASSERT_EQ(model->rowCount(list->rootIndex()), 2);
    QTest::qWait(50);
    const QFontMetrics m = list->fontMetrics();
    for (int row = 0; row < 2; ++row)
        for (int column = 1; column < list->header()->count(); ++column) {
            const QString text = model->index(row, column, list->rootIndex()).data().toString();
            SCOPED_TRACE(text.toStdString());
            EXPECT_LT(m.horizontalAdvance(text), list->header()->sectionSize(column));
        }
    // All of them side by side, with the name taking what is left: no column hides behind the edge.
    EXPECT_LE(list->header()->length(), list->viewport()->width());
    EXPECT_GT(list->header()->sectionSize(0), 0);
}

}  // namespace
}  // namespace trelvano
