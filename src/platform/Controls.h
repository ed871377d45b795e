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
#include <optional>

class QWindow;
class QAccessibleEvent;

#include "Canvas.h"
#include "Clock.h"
#include "Handler.h"
#include "Language.h"
#include "TimeControl.h"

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
class TSpeedButton : public QToolButton, public IRelabelled {
    // Its own class name lets a screen reader hear it as Qt's button with a
    // pressed state, not as the tool button that turns into a check box.
    Q_OBJECT

public:
    explicit TSpeedButton(QWidget* parent);
    int GroupIndex = 0;
    bool AllowAllUp = false;
    bool Down() const { return down_; }
    // A button of a group stays down when clicked: a toggle.
    bool IsToggle() const { return GroupIndex != 0; }
    void SetDown(bool d);  // from the program: no OnClick
    // sharpStrip, if given, is the same strip drawn at twice the size (device pixel
    // ratio 2); it is shown where pictures are drawn at a scale of 2 or more.
    void SetGlyph(const QImage& strip, int images, const QImage& sharpStrip = QImage());
    // A glyph strip that draw(ratio) makes at any device pixel ratio, images
    // Round(ratio x their logical size) pixels wide with that ratio set; at
    // ratio 1 it is drawn once and shown as a glyph given with SetGlyph.
    void SetGlyph(std::function<QImage(double)> draw, int images);
    void SetHint(const QString& h) { setToolTip(h); }
    void SetCaption(const QString& caption);
    // The Alt+letter of the caption, or an empty sequence.
    QKeySequence Mnemonic() const;
    std::function<void()> OnClick;
    // What a user's click does: toggles within the group rules, then OnClick.
    void Click();
    void Relabel(const std::function<QString(const QString&)>& again) override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    // Tab reaches the button; Space or Enter press it.
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    bool down_ = false;
    bool held_ = false;
    // The focus frame shows only when the keys brought the focus here, so a
    // window that merely opens or is clicked looks as it always did.
    bool keyFocus_ = false;
    std::vector<QImage> images_;
    std::vector<QImage> sharp_;
    std::function<QImage(double)> draw_;
    double drawnFor_ = 0;  // the ratio of drawn_
    std::vector<QImage> drawn_;
};

// The images of a glyph strip side by side, the colour of its bottom-left pixel
// made transparent; each keeps the strip's device pixel ratio.
std::vector<QImage> GlyphImages(const QImage& strip, int images);

// Whether w shows the twice-size forms of pictures: at every ratio above 1 (a
// fractional ratio reduces them once, smoothly, when it is first shown).
bool ShowsSharpPictures(const QWidget* w);
// A picture's larger form brought to a ratio: as it is where it was made for that
// ratio, otherwise resized smoothly to logical x ratio device pixels, once, by
// whoever keeps it. The result carries the ratio.
QImage FormAtRatio(const QImage& form, QSize logical, double ratio);

enum class TMouseButton { Left, Right, Middle };
struct TShiftState {
    bool Shift = false, Ctrl = false, Alt = false, Left = false, Right = false, Middle = false;
};

// A paint box: shows its own canvas image; OnPaint draws into it on demand. The
// canvas is drawn at DrawScale(), which each paint takes from the screen's ratio,
// so that it goes to the screen pixel for pixel.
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
    // The scale the canvas is drawn at: the draw scale, or with SetWholeScale the
    // whole number at or above it, for pictures built of whole device pixels per
    // logical pixel; those are reduced once on each paint at a fractional ratio.
    double Scale() const;
    void SetWholeScale(bool whole);
    // Gives the canvas pixels of its own again, showing what the view showed.
    void KeepView();
    // Makes what was drawn into the canvas visible at the next paint. Inside the
    // box's own OnPaint it does nothing: that paint shows the canvas anyway, and a
    // request from there would paint again and again.
    void Invalidate();
    // The same for only the part r of the box (in its own coordinates): a picture
    // that changed in a few places need not go to the screen whole.
    void Invalidate(const QRegion& r);
    std::function<void()> OnPaint;
    std::function<void(TShiftState, int, int)> OnMouseMove;
    std::function<void(TMouseButton, TShiftState, int, int)> OnMouseDown;
    std::function<void(TMouseButton, TShiftState, int, int)> OnMouseUp;
    // A key pressed while the box has the focus (a Qt::Key); true when it was used.
    std::function<bool(int, TShiftState)> OnKeyDown;
    // The focus came with Tab or Shift+Tab.
    std::function<void()> OnTabFocus;
    // A frame drawn over the picture while the box has the focus and the keys
    // were used on it, not into the canvas; an empty rectangle draws none. A
    // mouse click hides it until the next key.
    void SetMarker(const QRect& r);
    QRect Marker() const { return marker_; }
    // Pixels of colour key are left unpainted, so the parent shows through them
    // pixel for pixel at every ratio: a box that draws only a mark over a picture
    // of its parent need not copy that picture, which at a fractional ratio would
    // come out shifted by part of a pixel. Until drawn, the box is all key.
    void SetSeeThrough(TColor key);
    // Whether the marker is on screen now.
    bool MarkerShown() const;
    // What the picture shows in words, for screen readers, worked out each time
    // it is read. While a reader listens, a change is announced at most once a
    // second; Announce tells a change at once, after a user's own edit.
    std::function<QString()> Describe;
    QString Description();
    void Announce();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    // Gives the canvas the box's size at the draw scale, keeping what it can.
    void FitImage();

    QRect marker_;
    bool keyFocus_ = false;
    // What a reader was last told, so that the same words are not announced twice.
    QString announced_;
    QImage image_;
    QWindow* watched_ = nullptr;
    TCanvas canvas_{&image_};
    QColor background_;
    bool inPaint_ = false;
    bool viewing_ = false;
    bool wholeScale_ = false;
    std::optional<TColor> seeThrough_;
};

// Periodic timer that can be switched on and off; switching on restarts the interval.
// A timer given a workbench time counts its intervals in that time.
class TTimer : public QObject {
public:
    explicit TTimer(QObject* parent, int intervalMs);
    ~TTimer() override;
    bool Enabled() const { return time_ ? enabled_ : timer_.isActive(); }
    void SetEnabled(bool on);
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    std::function<void()> OnTimer;

    void SetTime(TWorkbenchTime* time);
    // Whether the tick would find nothing to do now: no change, no random number,
    // no message pause. While it holds, a timer on the real clock keeps its beat
    // without waking the program; WakeIfNeeded starts it again once it no longer
    // holds. Ticks driven by RunDue or Step run as always.
    std::function<bool()> AtRest;
    bool Resting() const { return resting_; }
    void WakeIfNeeded();

    // --- for TWorkbenchTime ---
    double Due() const { return due_; }
    std::uint64_t Sequence() const { return sequence_; }
    // Runs the handler and, unless it set the timer itself, sets the next interval.
    void Fire();
    void Reschedule();
    void ReleaseTime();
    void ShiftDue(double ms) { due_ += ms; }

private:
    void Arm(double due);

    QTimer timer_;
    int interval_;
    TWorkbenchTime* time_ = nullptr;
    bool enabled_ = false;
    bool resting_ = false;
    double due_ = 0;
    std::uint64_t sequence_ = 0;
};

// A picture, either stretched to the control or centred in it.
class TImage : public QWidget {
public:
    explicit TImage(QWidget* parent);
    // sharp, if given, is the same picture drawn at twice the size (device pixel
    // ratio 2), shown at every ratio above 1.
    void SetPicture(const QImage& img, const QImage& sharp = QImage()) {
        SetPicture(img, [sharp](int) { return sharp; });
    }
    // formFor(scale), if it gives one, is the same picture drawn larger (with its
    // device pixel ratio), shown where pictures are drawn at that scale (2 or
    // more); it is asked when the scale changes, and at a fractional ratio its
    // form for the next whole one is resized to the ratio once.
    void SetPicture(const QImage& img, std::function<QImage(int scale)> formFor) {
        picture_ = img;
        formFor_ = std::move(formFor);
        formScale_ = 0;
        form_ = QImage();
        shown_ = QImage();
        update();
    }
    const QImage& Picture() const { return picture_; }
    bool Stretch = false;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage picture_;
    std::function<QImage(int)> formFor_;
    int formScale_ = 0;  // the draw scale form_ was asked for
    QImage form_;
    // form_ at the ratio and size it was last shown at.
    QImage shown_;
    double shownRatio_ = 0;
    QSize shownSize_;
};

// A plain panel with a background colour.
class TPanel : public QWidget {
public:
    TPanel(QWidget* parent, TColor color);
};

// Sets the name and, if given, the description a screen reader reads for a control.
void SetAccessible(QWidget* w, const QString& name, const QString& description = QString());

// Who hears the announcements: Qt's bridge while a screen reader is active, or
// a listener set here (a test), which then gets the events in its place.
bool ReaderListens();
void SetReaderListener(std::function<void(QAccessibleEvent&)> listener);
// Hands e to whoever listens: the listener if one is set, else Qt's bridge.
void AnnounceToReader(QAccessibleEvent& e);

// From now on a screen reader hears one focus event per change of focus, for the
// control that has the focus once the change has settled: Qt's own moves on the
// way (a window coming back hands its first control the focus before the one the
// user left gets it again) and the frames claiming the focus beside a control are
// not passed on. The one event is handed to AnnounceToReader. Once per program.
void SettleFocusEvents();
// The time a change of focus is given to settle, in milliseconds.
constexpr int kFocusSettleMs = 40;

// Sends o's description-change event to a listening screen reader when now
// differs from last, which then holds now.
void AnnounceDescription(QObject* o, QString& last, const QString& now);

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
