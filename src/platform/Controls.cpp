// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Controls.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOption>
#include <map>
#include <vector>

#include "Errors.h"
#include "Handler.h"

namespace trelvano {

// ---------------------------------------------------------------- TTrackBar

TTrackBar::TTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    // A track bar moves one step per arrow key and two per page (a click in the
    // groove or PageUp) unless its window gives a page size; Qt's page of ten
    // would cross a whole 0..10 slider at once.
    setSingleStep(1);
    setPageStep(2);
    setTickPosition(QSlider::TicksBelow);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QSlider::valueChanged, this, [this](int) {
        if (!programmatic_ && OnChange) Guarded(OnChange);
    });
}

namespace {
// One palette object per distinct set of colours. Every window that sets its
// own colours makes a new palette with a new cache key, and the style files its
// cached slider pictures under that key; Qt keeps every such key name for the
// life of the program, even after the picture itself has gone, so each window
// opened left a little memory behind. Equal palettes drawn through one shared
// object share one key.
const QPalette& SharedPalette(const QPalette& palette) {
    static std::vector<QPalette> seen;
    for (const QPalette& p : seen)
        if (p == palette) return p;
    seen.push_back(palette);
    return seen.back();
}
}  // namespace

void TTrackBar::paintEvent(QPaintEvent*) {
    // QSlider's own painting, with the palette swapped for its shared twin.
    QPainter p(this);
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    opt.palette = SharedPalette(opt.palette);
    opt.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    if (tickPosition() != NoTicks) opt.subControls |= QStyle::SC_SliderTickmarks;
    style()->drawComplexControl(QStyle::CC_Slider, &opt, &p, this);
}

void TTrackBar::SetMin(int v) {
    if (v > maximum()) throw ERangeError();
    programmatic_ = true;
    setMinimum(v);
    programmatic_ = false;
}

void TTrackBar::SetMax(int v) {
    if (v < minimum()) throw ERangeError();
    programmatic_ = true;
    setMaximum(v);
    programmatic_ = false;
}

void TTrackBar::SetPosition(int v) {
    programmatic_ = true;
    setValue(v);
    programmatic_ = false;
}

// ---------------------------------------------------------------- TSpeedButton

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
}

namespace {

// The window whose buttons take Alt+letter keys: a button counts only while it
// can be clicked and, inside a multi-document frame, only in the active child.
bool TakesMnemonics(const TSpeedButton* b) {
    if (!b->isVisible() || !b->isEnabled()) return false;
    for (const QWidget* w = b->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        if (auto* sub = qobject_cast<const QMdiSubWindow*>(w)) {
            const QMdiArea* area = sub->mdiArea();
            return area && area->activeSubWindow() == sub;
        }
    }
    return true;
}

TSpeedButton* MnemonicButton(QWidget* window, const QKeyEvent* e) {
    if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return nullptr;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(e->key())));
    // The speed button has no meta-object of its own: tool buttons are told apart by their C++ type.
    for (QToolButton* t : window->findChildren<QToolButton*>()) {
        auto* b = dynamic_cast<TSpeedButton*>(t);
        if (b && !b->Mnemonic().isEmpty() && b->Mnemonic() == pressed && TakesMnemonics(b)) return b;
    }
    return nullptr;
}

// Sees every key before the shortcuts do. Claiming the shortcut check keeps a menu
// title with the same letter from opening; the key press that follows clicks.
class TMnemonicKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
        if (!o->isWidgetType() || QApplication::activePopupWidget() || QApplication::activeModalWidget()) return false;
        TSpeedButton* b = MnemonicButton(static_cast<QWidget*>(o)->window(), static_cast<QKeyEvent*>(e));
        if (!b) return false;
        e->accept();
        if (e->type() == QEvent::KeyPress) b->Click();
        return true;
    }
};

void WatchMnemonicKeys() {
    static QPointer<TMnemonicKeys> keys;
    if (keys || !qApp) return;
    keys = new TMnemonicKeys(qApp);
    qApp->installEventFilter(keys);
}

}  // namespace

void TSpeedButton::SetCaption(const QString& caption) {
    setText(caption);
    // Qt's own mnemonic would be a shortcut of the whole frame, tied with the
    // menu titles; the keys are taken by TMnemonicKeys instead.
    setShortcut(QKeySequence());
    if (!Mnemonic().isEmpty()) WatchMnemonicKeys();
}

QKeySequence TSpeedButton::Mnemonic() const { return QKeySequence::mnemonic(text()); }

void TSpeedButton::SetDown(bool d) {
    if (d == down_) return;
    down_ = d;
    if (d && GroupIndex != 0 && parentWidget()) {
        // findChildren<TSpeedButton*> would also return plain tool buttons (no meta-object of ours).
        for (auto* t : parentWidget()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            auto* other = dynamic_cast<TSpeedButton*>(t);
            if (other && other != this && other->GroupIndex == GroupIndex) other->SetDown(false);
        }
    }
    update();
}

void TSpeedButton::Click() {
    if (GroupIndex == 0) {
        // A plain button springs back up.
    } else if (down_) {
        if (AllowAllUp) SetDown(false);
    } else {
        SetDown(true);
    }
    if (OnClick) Guarded(OnClick);
}

void TSpeedButton::SetGlyph(const QImage& strip, int images) {
    images_.clear();
    if (strip.isNull() || images <= 0) return;
    const int w = strip.width() / images;
    // The bottom-left pixel's colour is transparent.
    const QRgb key = strip.pixel(0, strip.height() - 1);
    for (int i = 0; i < images; ++i) {
        QImage part = strip.copy(i * w, 0, w, strip.height()).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                if ((part.pixel(x, y) & 0xFFFFFF) == (key & 0xFFFFFF)) part.setPixel(x, y, 0);
        images_.push_back(part);
    }
    update();
}

void TSpeedButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && isEnabled()) {
        held_ = true;
        update();
    }
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !held_) return;
    held_ = false;
    update();
    if (rect().contains(e->position().toPoint())) Click();
}

void TSpeedButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    const bool sunken = down_ || held_;
    const QColor face(192, 192, 192);
    p.fillRect(r, sunken && down_ && !held_ ? QColor(224, 224, 224) : face);
    const QColor light(255, 255, 255), dark(128, 128, 128), black(0, 0, 0);
    p.setPen(sunken ? dark : light);
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom());
    p.setPen(sunken ? light : black);
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    // Glyph images: 0 up, 1 disabled, 2 pressed while held, 3 down.
    int idx = 0;
    if (!isEnabled())
        idx = 1;
    else if (held_)
        idx = 2;
    else if (down_)
        idx = 3;
    if (idx >= static_cast<int>(images_.size())) idx = images_.empty() ? -1 : 0;
    if (idx >= 0) {
        const QImage& g = images_[idx];
        QPoint at((width() - g.width()) / 2, (height() - g.height()) / 2);
        if (sunken) at += QPoint(1, 1);
        p.drawImage(at, g);
    }
}

// ---------------------------------------------------------------- TPaintBox

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Until something is drawn, a paint box shows its parent's background.
    background_ = parent ? parent->palette().color(QPalette::Window) : QColor(Qt::black);
    image_ = QImage(1, 1, QImage::Format_RGB32);
    image_.fill(background_);
}

void TPaintBox::resizeEvent(QResizeEvent*) {
    if (image_.size() == size()) return;
    QImage next(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    next.fill(background_);
    QPainter(&next).drawImage(0, 0, image_);
    image_ = next;
    viewing_ = false;
}

void TPaintBox::ShowView(QImage& source) {
    const int w = std::max(1, width()), h = std::max(1, height());
    if (source.width() < w || source.height() < h) {
        // A box larger than the source (a window wider than the screen) would show
        // unpainted pixels beside a view: copy instead, keeping the rest as it was.
        KeepView();
        QPainter p(&image_);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, source, 0, 0, std::min(w, source.width()), std::min(h, source.height()));
        p.end();
        repaint();
        return;
    }
    image_ = QImage(source.bits(), w, h, source.bytesPerLine(), source.format());
    viewing_ = true;
    repaint();
}

void TPaintBox::KeepView() {
    if (!viewing_) return;
    image_ = image_.copy();
    viewing_ = false;
}

void TPaintBox::Invalidate() {
    if (!inPaint_) update();
}

void TPaintBox::paintEvent(QPaintEvent* e) {
    if (OnPaint && !inPaint_) {
        inPaint_ = true;
        Guarded(OnPaint);
        inPaint_ = false;
    }
    QPainter p(this);
    p.drawImage(e->rect().topLeft(), image_, e->rect());
}

static TShiftState ShiftOf(const QMouseEvent* e) {
    TShiftState s;
    s.Shift = e->modifiers() & Qt::ShiftModifier;
    s.Ctrl = e->modifiers() & Qt::ControlModifier;
    s.Alt = e->modifiers() & Qt::AltModifier;
    s.Left = e->buttons() & Qt::LeftButton;
    s.Right = e->buttons() & Qt::RightButton;
    s.Middle = e->buttons() & Qt::MiddleButton;
    return s;
}

static TMouseButton ButtonOf(const QMouseEvent* e) {
    switch (e->button()) {
        case Qt::RightButton:
            return TMouseButton::Right;
        case Qt::MiddleButton:
            return TMouseButton::Middle;
        default:
            return TMouseButton::Left;
    }
}

void TPaintBox::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (OnMouseMove) Guarded([&] { OnMouseMove(ShiftOf(e), p.x(), p.y()); });
}

void TPaintBox::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (OnMouseDown) Guarded([&] { OnMouseDown(ButtonOf(e), ShiftOf(e), p.x(), p.y()); });
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (OnMouseUp) Guarded([&] { OnMouseUp(ButtonOf(e), ShiftOf(e), p.x(), p.y()); });
}

// ---------------------------------------------------------------- TTimer

TTimer::TTimer(QObject* parent, int intervalMs) : QObject(parent), interval_(intervalMs) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(intervalMs);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
        if (OnTimer) Guarded(OnTimer);
    });
}

void TTimer::SetEnabled(bool on) {
    if (on == timer_.isActive()) return;
    if (on)
        timer_.start(interval_);
    else
        timer_.stop();
}

void TTimer::SetInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    timer_.setInterval(ms);
    if (timer_.isActive()) timer_.start(ms);
}

// ---------------------------------------------------------------- TImage, TPanel, labels

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter p(this);
    if (Stretch)
        p.drawImage(rect(), picture_);
    else
        p.drawImage((width() - picture_.width()) / 2, (height() - picture_.height()) / 2, picture_);
}

TPanel::TPanel(QWidget* parent, TColor color) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(color));
    setPalette(pal);
}

TTrackBar* MakeTrackBar(QWidget* parent, QRect geometry, int min, int max, int position, int frequency) {
    auto* tb = new TTrackBar(parent);
    tb->setGeometry(geometry);
    tb->SetMin(min);
    tb->SetMax(max);
    tb->SetPosition(position);
    tb->SetFrequency(frequency);
    return tb;
}

QLabel* MakeLabel(QWidget* parent, int x, int y, const QString& caption, const QFont& font) {
    auto* l = new QLabel(caption, parent);
    l->setFont(font);
    const QFontMetrics fm(font);
    l->setGeometry(x, y, fm.horizontalAdvance(caption) + 2, fm.height());
    return l;
}

// ---------------------------------------------------------------- cursors

static std::map<int, QCursor>& CursorTable() {
    static std::map<int, QCursor> table;
    return table;
}

void RegisterCursor(int slot, const QCursor& c) { CursorTable()[slot] = c; }

QCursor CursorFor(int slot) {
    auto it = CursorTable().find(slot);
    return it == CursorTable().end() ? QCursor(Qt::ArrowCursor) : it->second;
}

// ---------------------------------------------------------------- message pause

bool TQtMessagePause::Pause() {
    // Ticks call this once per electron and the hole sweep once per cell; reading
    // the clock costs more than a cell's visit, so between rounds only every 32nd
    // call looks (a few microseconds of work, far below the millisecond).
    static unsigned calls = 0;
    if (last_ > -1e300 && (++calls & 31u) != 0) return false;
    const double now = GlobalClock().NowMs();
    if (now - last_ < 1.0) return false;
    QCoreApplication::processEvents();
    last_ = GlobalClock().NowMs();
    return true;
}

TQtMessagePause& GlobalMessagePause() {
    static TQtMessagePause pause;
    return pause;
}

}  // namespace trelvano
