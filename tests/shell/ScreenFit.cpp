// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Top-level windows on the screen they open on. This program runs on the plain
// test screen and on a 3840 x 2160 screen at display scale 3, where the free
// area is 1280 x 720 logical pixels.
#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "HLOptions.h"
#include "HelpWindow.h"
#include "MainForm.h"
#include "ScreenFit.h"

namespace trelvano {
namespace {

TEST(FittedGeometry, ShrinksAndMovesOnlyAsMuchAsItMust) {
    const QRect screen(0, 0, 1280, 720);
    const QMargins frame(4, 30, 4, 4);
    struct Case {
        const char* name;
        QRect geometry;
        QSize minimum;
        QRect want;
    };
    const Case cases[] = {
        {"fits: unchanged", QRect(100, 100, 600, 400), QSize(), QRect(100, 100, 600, 400)},
        {"too tall: as tall as the room, title bar on screen", QRect(140, 20, 1000, 2160), QSize(),
         QRect(140, 30, 1000, 686)},
        {"too wide and tall", QRect(0, 0, 3000, 3000), QSize(), QRect(4, 30, 1272, 686)},
        {"over the right edge: moved left", QRect(1000, 100, 600, 400), QSize(), QRect(676, 100, 600, 400)},
        {"above the top: moved down", QRect(100, -50, 600, 400), QSize(), QRect(100, 30, 600, 400)},
        {"minimum wins over the room", QRect(0, 0, 900, 900), QSize(800, 800), QRect(4, 30, 900, 800)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FittedGeometry(c.geometry, frame, c.minimum, screen), c.want);
    }
}

// Every kind of top-level window, shown, lies inside the screen's free area.
TEST(ScreenFit, TopLevelWindowsOpenInsideTheAvailableGeometry) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Registered at scale 3 on a 3840 x 2160 screen: the help alone would be 3000 x 2160 there.
    if (qgetenv("QT_SCALE_FACTOR") == "3") {
        EXPECT_EQ(available.size(), QSize(1280, 720));
    }
    auto check = [&](QWidget* w) {
        QTest::qWait(50);
        const QRect outer = w->frameGeometry();
        // A window whose least size is larger than the screen still opens with its title bar in reach.
        EXPECT_TRUE(available.contains(outer.topLeft()));
        const QSize least = w->minimumSize() + (outer.size() - w->size());
        if (least.width() > available.width() || least.height() > available.height()) return;
        EXPECT_TRUE(available.contains(outer)) << outer.x() << "," << outer.y() << " " << outer.width() << "x"
                                               << outer.height() << " in " << available.width() << "x"
                                               << available.height();
    };
    {
        SCOPED_TRACE("help");
        THelpWindow* help = THelpWindow::ShowPage(QStringLiteral("index"));
        check(help);
        delete help;
    }
    {
        SCOPED_TRACE("main window, not maximized");
        TMainForm main;
        main.resize(3000, 3000);
        main.show();
        check(&main);
    }
    {
        SCOPED_TRACE("settings dialog");
        THLOptionsForm options;
        options.show();
        check(&options);
    }
    {
        SCOPED_TRACE("a dialog laid out for a large screen");
        QDialog big;
        big.resize(1000, 2000);
        big.move(200, 20);
        big.show();
        check(&big);
    }
}

}  // namespace
}  // namespace trelvano
