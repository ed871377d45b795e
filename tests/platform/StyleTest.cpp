// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's style draws as Fusion does, but a window opened again and again
// leaves nothing behind in Qt's picture cache, which never forgets a name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmapCache>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <memory>

#include "Controls.h"
#include "Heap.h"
#include "TestUtils.h"

namespace trelvano {
namespace {

// A window as the workbenches build theirs: a coloured panel with a plain button,
// a button with a standard icon and two sliders, each with a palette of its own.
QImage DrawAWindow(QStyle* style = nullptr) {
    TPanel panel(nullptr, RGB(192, 220, 192));
    panel.resize(260, 150);
    auto* plain = new QPushButton(QStringLiteral("Start"), &panel);
    plain->setGeometry(10, 10, 100, 28);
    auto* icon = new QPushButton(panel.style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), &panel);
    icon->setGeometry(120, 10, 100, 28);
    MakeTrackBar(&panel, QRect(10, 60, 200, 40), 0, 10, 4, 1);
    // The same colours, drawn disabled: its own colour group, not the first slider's.
    MakeTrackBar(&panel, QRect(10, 100, 200, 40), 0, 10, 7, 1)->setEnabled(false);
    if (style) {
        panel.setStyle(style);
        for (QWidget* w : panel.findChildren<QWidget*>()) w->setStyle(style);
    }
    // Fusion draws a slider's ticks in another colour while its groove is not yet
    // in the cache: the second picture is the one a window shows from then on.
    panel.grab();
    return panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(ProgramStyle, AWindowOpenedAgainAndAgainLeavesNothingInQtsPictureCache) {
    for (int i = 0; i < 20; ++i) DrawAWindow();
    QPixmapCache::clear();
    const std::int64_t before = HeapInUse();
    // Qt drops the pictures (as its cache does when full or after a while) but
    // keeps their names: with a new name per window that is about 150 bytes a
    // button each time.
    for (int i = 0; i < 400; ++i) {
        DrawAWindow();
        if (i % 20 == 0) QPixmapCache::clear();
    }
    QPixmapCache::clear();
    // A name kept per window would be about 250 KB. Qt's own event queue and timers
    // take a few kilobytes meanwhile, up to 18 KB seen on a busy machine.
    const std::int64_t grown = HeapInUse() - before;
    EXPECT_LT(grown, 48 * 1024) << "bytes left behind by 400 windows";
}

TEST(ProgramStyle, DrawsEveryPixelAsFusionDoes) {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(fusion);
    const QImage ours = DrawAWindow(), theirs = DrawAWindow(fusion.get());
    EXPECT_EQ(ours, theirs);
    // The same again after many more windows, with the palettes shared by then.
    for (int i = 0; i < 5; ++i) DrawAWindow();
    const QImage later = DrawAWindow();
    EXPECT_EQ(later, theirs);
}

}  // namespace
}  // namespace trelvano
