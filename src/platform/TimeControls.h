// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a teacher uses to hold a workbench: "Anhalten"/"Weiter", "Einzelschritt"
// and "Zeitlupe", as menu items and as two small buttons in the control strip.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QTimer>
#include <functional>
#include <initializer_list>

#include "Controls.h"
#include "MdiChild.h"
#include "TimeControl.h"

namespace trelvano {

class TTimeControls : public QObject {
public:
    TTimeControls(TMdiChild* window, TWorkbenchTime& time);

    // Appends the items, after a separator, to the workbench's menu.
    void AddToMenu(QMenu* menu);
    // The two buttons, 25 x 25 pixels, one above the other at pos.
    void AddButtons(QWidget* strip, QPoint pos);
    // The same items as the window's context menu, for a window without a menu of
    // its own: the right mouse button wherever its controls leave the click to the
    // window, the Menu key, Shift+F10, and a long press on one of holdAreas (a
    // finger on a whiteboard has no right button). A press that starts on a child
    // of a hold area stays that child's.
    void AddContextMenu(std::initializer_list<QWidget*> holdAreas);

    void SetPaused(bool paused);
    // Pauses a running workbench; then moves it on by one frame.
    void Step();
    void SetSlowdown(int factor);
    // Shows the pause: the item's text, the button, and the mark after the window's
    // title (again, after the window has set its title anew).
    void Show();

    // The length of one frame in the workbench's time.
    std::function<double()> FrameMs = [] { return 50.0; };
    // While paused, called every frame of real time, so that edits show at once.
    std::function<void()> OnPausedFrame;
    // After pausing, going on or stepping.
    std::function<void()> OnChange;

    QAction* PauseItem = nullptr;
    QAction* StepItem = nullptr;
    QMenu* SlowMenu = nullptr;
    QAction* SlowItems[3] = {};
    TSpeedButton* PauseButton = nullptr;
    TSpeedButton* StepButton = nullptr;
    QMenu* ContextMenu = nullptr;
    QAction* ContextMenuKey = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void PopUpContextMenu(QPoint global);

    TMdiChild* window_;
    TWorkbenchTime& time_;
    QTimer pausedFrames_;
};

}  // namespace trelvano
