// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDateTime>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <QWindow>
#include <QStyleOption>
#include <map>
#include <vector>

#include "Errors.h"
#include "Handler.h"
#include "Language.h"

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

void TTrackBar::paintEvent(QPaintEvent*) {
    // QSlider's own painting of groove, handle and ticks.
    QPainter p(this);
    QStyleOptionSlider opt;
    initStyleOption(&opt);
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

namespace {
QAccessibleInterface* SpeedButtonAccessible(const QString& className, QObject* o);
}  // namespace

namespace {
// Whether the user's last input was a key rather than a click or a touch.
class TLastInput : public QObject {
public:
    bool Keys = false;
    bool eventFilter(QObject*, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (t == QEvent::KeyPress) Keys = true;
        if (t == QEvent::MouseButtonPress || t == QEvent::TouchBegin) Keys = false;
        return false;
    }
};

TLastInput& LastInput() {
    // Lives as long as the program; installed with the first control that asks.
    static TLastInput* input = [] {
        auto* i = new TLastInput;
        QCoreApplication::instance()->installEventFilter(i);
        return i;
    }();
    return *input;
}

// Focus that came by the keyboard. A window that opens or comes back hands its
// first control the focus with the Tab reason too, also after a click on a menu:
// only after a key does that show a focus frame.
bool ByTabKey(const QFocusEvent* e) {
    const bool tab = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason;
    return tab && LastInput().Keys;
}
}  // namespace

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
    LastInput();
    static const bool factory = (QAccessible::installFactory(SpeedButtonAccessible), true);
    (void)factory;
    // Tab reaches it; a click does not take the focus from the slider that has it.
    setFocusPolicy(Qt::TabFocus);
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
    QAccessible::State changed;
    changed.checked = changed.pressed = true;
    QAccessibleStateChangeEvent ev(this, changed);
    QAccessible::updateAccessibility(&ev);
    if (d && GroupIndex != 0 && parentWidget()) {
        for (auto* other : parentWidget()->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly))
            if (other != this && other->GroupIndex == GroupIndex) other->SetDown(false);
    }
    update();
}

namespace {

// A speed button to a screen reader: Qt's button role from the start, a toggle
// with its pressed state, pressed by the reader's action as by a click.
class TSpeedButtonAccessible : public QAccessibleWidget {
public:
    explicit TSpeedButtonAccessible(TSpeedButton* b) : QAccessibleWidget(b, QAccessible::Button) {}
    TSpeedButton* Button() const { return static_cast<TSpeedButton*>(widget()); }
    QString text(QAccessible::Text t) const override {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty()) s = QString(Button()->text()).remove(QLatin1Char('&'));
        return s;
    }
    QAccessible::State state() const override {
        QAccessible::State st = QAccessibleWidget::state();
        if (Button()->IsToggle()) {
            st.checkable = true;
            st.checked = st.pressed = Button()->Down();
        }
        return st;
    }
    QStringList actionNames() const override {
        return QStringList(Button()->IsToggle() ? toggleAction() : pressAction()) << QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (name == pressAction() || name == toggleAction()) {
            if (Button()->isEnabled()) Button()->Click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface* SpeedButtonAccessible(const QString& className, QObject* o) {
    if (className == QLatin1String(TSpeedButton::staticMetaObject.className()))
        return new TSpeedButtonAccessible(static_cast<TSpeedButton*>(o));
    return nullptr;
}

}  // namespace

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

std::vector<QImage> GlyphImages(const QImage& strip, int images) {
    std::vector<QImage> parts;
    if (strip.isNull() || images <= 0) return parts;
    const int w = strip.width() / images;
    // The bottom-left pixel's colour is transparent.
    const QRgb key = strip.pixel(0, strip.height() - 1);
    for (int i = 0; i < images; ++i) {
        QImage part = strip.copy(i * w, 0, w, strip.height()).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                if ((part.pixel(x, y) & 0xFFFFFF) == (key & 0xFFFFFF)) part.setPixel(x, y, 0);
        part.setDevicePixelRatio(strip.devicePixelRatio());
        parts.push_back(part);
    }
    return parts;
}

bool ShowsSharpPictures(const QWidget* w) { return DrawScaleFor(w->devicePixelRatioF()) > 1; }

QImage FormAtRatio(const QImage& form, QSize logical, double ratio) {
    if (form.isNull() || form.devicePixelRatio() == ratio) return form;
    const QSize device(qRound(logical.width() * ratio), qRound(logical.height() * ratio));
    QImage fitted = form.scaled(device.expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(ratio);
    return fitted;
}

void TSpeedButton::SetGlyph(const QImage& strip, int images, const QImage& sharpStrip) {
    images_ = GlyphImages(strip, images);
    sharp_ = GlyphImages(sharpStrip, images);
    drawnFor_ = 0;
    drawn_.clear();
    update();
}

void TSpeedButton::SetGlyph(std::function<QImage(double)> draw, int images) {
    SetGlyph(draw(1), images);
    draw_ = std::move(draw);
    drawnFor_ = 0;
    drawn_.clear();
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

void TSpeedButton::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    if ((k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        keyFocus_ = true;
        if (!e->isAutoRepeat() && isEnabled()) Click();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TSpeedButton::keyReleaseEvent(QKeyEvent* e) {
    // The tool button's own Space release would click a second time.
    if (e->key() == Qt::Key_Space) {
        e->accept();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

void TSpeedButton::focusInEvent(QFocusEvent* e) {
    // Given back by the program (a window visited again), the frame stays as it was.
    if (ByTabKey(e)) keyFocus_ = true;
    if (e->reason() == Qt::MouseFocusReason) keyFocus_ = false;
    update();
}

void TSpeedButton::focusOutEvent(QFocusEvent*) { update(); }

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
        const double ratio = devicePixelRatioF();
        const int n = static_cast<int>(images_.size());
        if (ratio != 1 && drawnFor_ != ratio) {
            // Made once per ratio: drawn for it, or the twice-size form resized to it.
            drawn_.clear();
            if (draw_) {
                // A strip made for another ratio (a larger form from a file) is resized image by image.
                drawn_ = GlyphImages(draw_(ratio), n);
                for (int i = 0; i < static_cast<int>(drawn_.size()) && i < n; ++i)
                    drawn_[i] = FormAtRatio(drawn_[i], images_[i].deviceIndependentSize().toSize(), ratio);
            } else if (static_cast<int>(sharp_.size()) == n && ShowsSharpPictures(this)) {
                for (int i = 0; i < n; ++i)
                    drawn_.push_back(FormAtRatio(sharp_[i], images_[i].deviceIndependentSize().toSize(), ratio));
            }
            drawnFor_ = ratio;
        }
        const bool drawn = ratio != 1 && static_cast<int>(drawn_.size()) == n;
        const QImage& g = drawn ? drawn_[idx] : images_[idx];
        const QSize size = images_[idx].size();
        QPoint at((width() - size.width()) / 2, (height() - size.height()) / 2);
        if (sunken) at += QPoint(1, 1);
        // A form for another ratio still (a strip drawn a pixel off) is resized smoothly.
        if (drawn && g.devicePixelRatio() != ratio) p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(at, g);
    }
    if (keyFocus_ && hasFocus()) {
        p.setPen(QPen(black, 1, Qt::DotLine));
        p.drawRect(r.adjusted(2, 2, -3, -3));
    }
}

// ---------------------------------------------------------------- TPaintBox

namespace {

// A paint box to a screen reader: a picture whose description is its words,
// worked out when read. Made the first time anyone asks, which may be before the
// window gives the box its Describe: the watch looks for it on every round.
class TPaintBoxAccessible : public QAccessibleWidget {
public:
    explicit TPaintBoxAccessible(TPaintBox* box) : QAccessibleWidget(box, QAccessible::Graphic) {
        if (!box->property("trelvanoWatched").toBool()) {
            box->setProperty("trelvanoWatched", true);
            auto* timer = new QTimer(box);
            timer->setInterval(1000);
            QObject::connect(timer, &QTimer::timeout, box, [box] { box->Announce(); });
            timer->start();
        }
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description) return static_cast<TPaintBox*>(widget())->Description();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* PaintBoxAccessible(const QString&, QObject* o) {
    // The paint box has no meta-object of its own: told apart by its C++ type.
    if (auto* box = dynamic_cast<TPaintBox*>(o)) return new TPaintBoxAccessible(box);
    return nullptr;
}

}  // namespace

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {
    LastInput();
    static const bool factory = (QAccessible::installFactory(PaintBoxAccessible), true);
    (void)factory;
    setMouseTracking(true);
    // Tab reaches every picture, so that a screen reader reads its description;
    // a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Until something is drawn, a paint box shows its parent's background.
    background_ = parent ? parent->palette().color(QPalette::Window) : QColor(Qt::black);
    image_ = QImage(1, 1, QImage::Format_RGB32);
    image_.fill(background_);
    // Boxes are made before their windows' own handlers: what a window draws after a
    // change of scale lands in a canvas of the new scale.
    OnDrawScaleChanged(this, [this] {
        if (!viewing_) FitImage();
        update();
    });
}

void TPaintBox::resizeEvent(QResizeEvent*) { FitImage(); }

void TPaintBox::SetSeeThrough(TColor key) {
    seeThrough_ = key;
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    background_ = ToQColor(key);
    image_.fill(background_);
    update();
}

double TPaintBox::Scale() const { return wholeScale_ ? WholeScaleFor(DrawScale()) : DrawScale(); }

void TPaintBox::SetWholeScale(bool whole) {
    if (wholeScale_ == whole) return;
    wholeScale_ = whole;
    KeepView();
    FitImage();
    update();
}

void TPaintBox::FitImage() {
    const double k = Scale();
    const QSize device(DeviceOf(std::max(1, width()), k), DeviceOf(std::max(1, height()), k));
    if (image_.size() == device && TCanvas::ScaleOf(image_) == k) return;
    QImage next(device, QImage::Format_RGB32);
    next.setDevicePixelRatio(k);
    next.fill(background_);
    // What was drawn stays in place; at another scale it is redrawn by OnPaint anyway.
    if (TCanvas::ScaleOf(image_) == k) QPainter(&next).drawImage(0, 0, image_);
    image_ = next;
    viewing_ = false;
}

void TPaintBox::showEvent(QShowEvent*) {
    // Moved to a screen of another ratio, the window paints again; the paint notices it.
    if (QWindow* w = window()->windowHandle(); w && w != watched_) {
        watched_ = w;
        connect(w, &QWindow::screenChanged, this, [this] { update(); });
    }
}

void TPaintBox::ShowView(QImage& source) {
    const double k = TCanvas::ScaleOf(source);
    if (k != TCanvas::ScaleOf(image_)) {
        KeepView();
        image_ = QImage();
        FitImage();
    }
    const int w = DeviceOf(std::max(1, width()), k), h = DeviceOf(std::max(1, height()), k);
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
    image_.setDevicePixelRatio(k);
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

void TPaintBox::Invalidate(const QRegion& r) {
    if (!inPaint_) update(r);
}

void TPaintBox::paintEvent(QPaintEvent* e) {
    // The ratio is looked at on every paint: a move to another screen shows up here.
    // Only a ratio that changed sets the scale, so a scale set for a picture holds.
    static double seenRatio = 0;
    if (devicePixelRatioF() != seenRatio) {
        seenRatio = devicePixelRatioF();
        SetDrawScale(DrawScaleFor(seenRatio));
    }
    if (!viewing_) FitImage();
    if (OnPaint && !inPaint_) {
        inPaint_ = true;
        Guarded(OnPaint);
        inPaint_ = false;
    }
    QPainter p(this);
    const double k = TCanvas::ScaleOf(image_);
    // A box that draws at a whole scale shows its picture reduced once here at a
    // fractional ratio; the others are drawn at the ratio itself.
    if (k != devicePixelRatioF()) p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRect r = e->rect();
    if (seeThrough_) {
        QImage shown = image_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const std::uint32_t key = ToPixel(*seeThrough_);
        for (int y = 0; y < shown.height(); ++y) {
            auto* line = reinterpret_cast<std::uint32_t*>(shown.scanLine(y));
            for (int x = 0; x < shown.width(); ++x)
                if (line[x] == key) line[x] = 0;
        }
        if (k == devicePixelRatioF()) {
            p.setClipRect(r);
            p.drawImage(QPointF(0, 0), shown);
            p.setClipping(false);
        } else {
            p.drawImage(QRectF(r), shown, QRectF(QPointF(r.topLeft()) * k, QSizeF(r.size()) * k));
        }
    } else if (k != devicePixelRatioF()) {
        // Reduced in one piece, so that no seam shows where pieces would meet.
        p.drawImage(QRectF(r), image_, QRectF(QPointF(r.topLeft()) * k, QSizeF(r.size()) * k));
    } else if (k != std::floor(k)) {
        // At the ratio but with logical pixels that do not fall on device pixels: the
        // picture goes over pixel for pixel, clipped to the parts that changed.
        p.setClipRegion(e->region());
        p.drawImage(QPointF(0, 0), image_);
        p.setClipping(false);
    } else {
        // Piece by piece: a few small changes copy only their own pixels.
        for (const QRect& part : e->region())
            p.drawImage(QRectF(part), image_, QRectF(part.topLeft() * k, part.size() * k));
    }
    if (MarkerShown()) {
        // Yellow inside black: seen on the dark crystal and on light pictures.
        p.setPen(QPen(QColor(0, 0, 0), 1));
        p.drawRect(marker_.adjusted(0, 0, -1, -1));
        p.setPen(QPen(QColor(255, 255, 0), 2));
        p.drawRect(marker_.adjusted(2, 2, -2, -2));
    }
}

void TPaintBox::SetMarker(const QRect& r) {
    if (r == marker_) return;
    update(marker_);
    marker_ = r;
    update(marker_);
}

QString TPaintBox::Description() { return Describe ? Describe() : accessibleDescription(); }

namespace {
std::function<void(QAccessibleEvent&)>& Listener() {
    static std::function<void(QAccessibleEvent&)> listener;
    return listener;
}
}  // namespace

bool ReaderListens() { return QAccessible::isActive() || Listener(); }
void SetReaderListener(std::function<void(QAccessibleEvent&)> listener) { Listener() = std::move(listener); }

void AnnounceDescription(QObject* o, QString& last, const QString& now) {
    if (!ReaderListens() || now == last) return;
    last = now;
    QAccessibleEvent ev(o, QAccessible::DescriptionChanged);
    AnnounceToReader(ev);
}

void AnnounceToReader(QAccessibleEvent& e) {
    if (Listener())
        Listener()(e);
    else
        QAccessible::updateAccessibility(&e);
}

void TPaintBox::Announce() {
    // Nothing is worked out while no reader listens.
    if (Describe && ReaderListens()) AnnounceDescription(this, announced_, Describe());
}

bool TPaintBox::MarkerShown() const { return !marker_.isEmpty() && keyFocus_ && hasFocus(); }

void TPaintBox::keyPressEvent(QKeyEvent* e) {
    TShiftState s;
    s.Shift = e->modifiers() & Qt::ShiftModifier;
    s.Ctrl = e->modifiers() & Qt::ControlModifier;
    s.Alt = e->modifiers() & Qt::AltModifier;
    bool used = false;
    if (OnKeyDown) Guarded([&] { used = OnKeyDown(e->key(), s); });
    if (!used) {
        QWidget::keyPressEvent(e);
        return;
    }
    if (!keyFocus_) {
        keyFocus_ = true;
        if (!marker_.isEmpty()) update(marker_);
    }
    // A student editing by keys hears the result of each key, not a second later.
    Announce();
}

void TPaintBox::focusInEvent(QFocusEvent* e) {
    // Given back by the program (a window visited again), the box stays as it was.
    const bool tab = ByTabKey(e);
    if (tab) keyFocus_ = true;
    if (e->reason() == Qt::MouseFocusReason) keyFocus_ = false;
    if (OnTabFocus && tab) Guarded(OnTabFocus);
    if (!marker_.isEmpty()) update(marker_);
}

void TPaintBox::focusOutEvent(QFocusEvent*) {
    if (!marker_.isEmpty()) update(marker_);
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
    // The keyboard cursor belongs to the keys: a click leaves the picture as it was.
    if (keyFocus_) {
        keyFocus_ = false;
        if (!marker_.isEmpty()) update(marker_);
    }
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
        if (time_)
            Fire();
        else if (OnTimer)
            Guarded(OnTimer);
    });
}

TTimer::~TTimer() {
    if (time_) time_->Detach(this);
}

void TTimer::SetTime(TWorkbenchTime* time) {
    const bool on = Enabled();
    if (time_) time_->Detach(this);
    timer_.stop();
    time_ = time;
    enabled_ = false;
    if (time_) {
        time_->Attach(this);
        timer_.setSingleShot(true);
    } else {
        timer_.setSingleShot(false);
        timer_.setInterval(interval_);
    }
    SetEnabled(on);
}

void TTimer::ReleaseTime() {
    timer_.stop();
    time_ = nullptr;
    enabled_ = false;
    resting_ = false;
}

void TTimer::SetEnabled(bool on) {
    if (on == Enabled()) return;
    if (time_) {
        enabled_ = on;
        if (on) {
            Arm(time_->NowMs() + interval_);
        } else {
            timer_.stop();
            resting_ = false;
        }
        return;
    }
    if (on)
        timer_.start(interval_);
    else
        timer_.stop();
}

void TTimer::SetInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    if (time_) {
        if (enabled_) Arm(time_->NowMs() + ms);
        return;
    }
    timer_.setInterval(ms);
    if (timer_.isActive()) timer_.start(ms);
}

void TTimer::Arm(double due) {
    due_ = due;
    sequence_ = time_->NextSequence();
    Reschedule();
}

void TTimer::Reschedule() {
    resting_ = false;
    if (!time_ || !enabled_ || !time_->RealDrive()) {
        timer_.stop();
        return;
    }
    if (AtRest && AtRest()) {
        resting_ = true;
        timer_.stop();
        return;
    }
    const double wait = std::max(0.0, (due_ - time_->NowMs()) * time_->Slowdown());
    timer_.start(static_cast<int>(std::ceil(wait)));
}

void TTimer::WakeIfNeeded() {
    if (!resting_ || (AtRest && AtRest())) return;
    // Back on its beat: the first of its due times that has not passed.
    const double now = time_->NowMs();
    double due = due_;
    if (due < now && interval_ > 0) due += std::ceil((now - due) / interval_) * interval_;
    Arm(due);
}

void TTimer::Fire() {
    if (!time_ || !enabled_) return;
    QPointer<TTimer> self(this);
    TWorkbenchTime* time = time_;
    const std::uint64_t armed = sequence_;
    const double due = due_;
    time->Ticking(*this);
    if (OnTimer) Guarded(OnTimer);
    // A handler that switched its timer off and on has set its own interval.
    if (!self || !time_ || !enabled_ || sequence_ != armed) return;
    Arm(std::max(due + interval_, time_->NowMs()));
}

// ---------------------------------------------------------------- TImage, TPanel, labels

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter p(this);
    const double r = devicePixelRatioF();
    // The larger form for the whole ratio at or above this one, at least 2.
    const int k = std::max(2, WholeScaleFor(r));
    if (r > 1 && formFor_ && formScale_ != k) {
        form_ = formFor_(k);
        formScale_ = k;
        shown_ = QImage();
    }
    const bool larger = r > 1 && formScale_ == k && !form_.isNull();
    // A form not made for this ratio is resized smoothly, once for each ratio and
    // size: the nearest pixel would double every other or every third row and column.
    const QSize size = Stretch ? this->size() : picture_.size();
    if (larger && (shownRatio_ != r || shownSize_ != size || shown_.isNull())) {
        shown_ = FormAtRatio(form_, size, r);
        shownRatio_ = r;
        shownSize_ = size;
    }
    const QImage& shown = larger ? shown_ : picture_;
    if (shown.devicePixelRatio() != r) p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (Stretch)
        p.drawImage(rect(), shown);
    else
        p.drawImage((width() - picture_.width()) / 2, (height() - picture_.height()) / 2, shown);
}

TPanel::TPanel(QWidget* parent, TColor color) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(color));
    setPalette(pal);
}

void SetAccessible(QWidget* w, const QString& name, const QString& description) {
    w->setAccessibleName(name);
    if (!description.isEmpty()) w->setAccessibleDescription(description);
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
    // A slider's end mark is a lone sign; a screen reader says it as a word.
    if (caption == QStringLiteral("-")) l->setAccessibleName(Tr("Controls", "Minus"));
    if (caption == QStringLiteral("+")) l->setAccessibleName(Tr("Controls", "Plus"));
    if (caption == QStringLiteral("0")) l->setAccessibleName(Tr("Controls", "Null"));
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
