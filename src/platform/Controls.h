// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt stand-ins for the controls the windows are laid out with: sliders whose
// change handler runs only on user moves, toggle buttons with groups, paint
// boxes with a canvas, timers that are switched on and off, pictures, panels.
#include <QAction>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <functional>

#include "Canvas.h"
#include "Clock.h"
#include "Handler.h"

namespace trelvano {

// Horizontal slider. Setting Min, Max or Position from the program never runs
// OnChange; a new range clamps the position into it.
class TTrackBar : public QSlider {
public:
    explicit TTrackBar(QWidget* parent);
    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    int Position() const { return value(); }
    void SetMin(int v);
    void SetMax(int v);  // below Min: range error, nothing changes
    void SetPosition(int v);
    void SetPageSize(int v) { setPageStep(v); }
    void SetFrequency(int v) { setTickInterval(v); }
    void SetHint(const QString& h) { setToolTip(h); }
    std::function<void()> OnChange;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool programmatic_ = false;
};

// Toggle button ("speed button"): buttons of one group in one parent are
// exclusive; with AllowAllUp the down one can be raised again.
// The glyph holds up, disabled, pressed and down images side by side.
// An "&" in the caption makes Alt with the letter after it click the button while
// its window is active (the active child of a multi-document frame); there the
// button's letter wins over a menu title's same letter.
class TSpeedButton : public QToolButton {
public:
    explicit TSpeedButton(QWidget* parent);
    int GroupIndex = 0;
    bool AllowAllUp = false;
    bool Down() const { return down_; }
    void SetDown(bool d);  // from the program: no OnClick
    void SetGlyph(const QImage& strip, int images);
    void SetHint(const QString& h) { setToolTip(h); }
    void SetCaption(const QString& caption);
    // The Alt+letter of the caption, or an empty sequence.
    QKeySequence Mnemonic() const;
    std::function<void()> OnClick;
    // What a user's click does: toggles within the group rules, then OnClick.
    void Click();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    bool down_ = false;
    bool held_ = false;
    std::vector<QImage> images_;
};

enum class TMouseButton { Left, Right, Middle };
struct TShiftState {
    bool Shift = false, Ctrl = false, Alt = false, Left = false, Right = false, Middle = false;
};

// A paint box: shows its own canvas image; OnPaint draws into it on demand.
class TPaintBox : public QWidget {
public:
    explicit TPaintBox(QWidget* parent);
    TCanvas& Canvas() { return canvas_; }
    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }
    // Makes what was drawn into the canvas visible now.
    void Flush() { repaint(); }
    // Shows the top-left of source, as much as the box covers, at once and without
    // copying it: the canvas becomes a view into source's pixels, so source must
    // outlive the view. A resize, the next ShowView or KeepView ends the view.
    // A source smaller than the box is copied instead; the rest stays as it was.
    void ShowView(QImage& source);
    // Gives the canvas pixels of its own again, showing what the view showed.
    void KeepView();
    // Makes what was drawn into the canvas visible at the next paint. Inside the
    // box's own OnPaint it does nothing: that paint shows the canvas anyway, and a
    // request from there would paint again and again.
    void Invalidate();
    std::function<void()> OnPaint;
    std::function<void(TShiftState, int, int)> OnMouseMove;
    std::function<void(TMouseButton, TShiftState, int, int)> OnMouseDown;
    std::function<void(TMouseButton, TShiftState, int, int)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QImage image_;
    TCanvas canvas_{&image_};
    QColor background_;
    bool inPaint_ = false;
    bool viewing_ = false;
};

// Periodic timer that can be switched on and off; switching on restarts the interval.
class TTimer : public QObject {
public:
    explicit TTimer(QObject* parent, int intervalMs);
    bool Enabled() const { return timer_.isActive(); }
    void SetEnabled(bool on);
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    std::function<void()> OnTimer;

private:
    QTimer timer_;
    int interval_;
};

// A picture, either stretched to the control or centred in it.
class TImage : public QWidget {
public:
    explicit TImage(QWidget* parent);
    void SetPicture(const QImage& img) { picture_ = img; update(); }
    const QImage& Picture() const { return picture_; }
    bool Stretch = false;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage picture_;
};

// A plain panel with a background colour.
class TPanel : public QWidget {
public:
    TPanel(QWidget* parent, TColor color);
};

// A slider with its geometry, range, position and tick frequency set.
TTrackBar* MakeTrackBar(QWidget* parent, QRect geometry, int min, int max, int position, int frequency);

// Runs handler, guarded, whenever the menu item is chosen.
template <typename F>
void OnTriggered(QAction* item, QObject* context, F handler) {
    QObject::connect(item, &QAction::triggered, context, [handler] { Guarded(handler); });
}

// A label positioned at (x, y) that sizes itself to its caption.
QLabel* MakeLabel(QWidget* parent, int x, int y, const QString& caption, const QFont& font);

// The screen's table of numbered cursors.
void RegisterCursor(int slot, const QCursor& c);
QCursor CursorFor(int slot);

// Processes pending messages, but only when at least a millisecond has passed
// since the last time: an empty round costs more than a tick can spend per electron.
class TQtMessagePause : public IMessagePause {
public:
    bool Pause() override;
    void Reset() { last_ = -1e300; }

private:
    double last_ = -1e300;
};

TQtMessagePause& GlobalMessagePause();

}  // namespace trelvano
