// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Toggle ("speed") buttons with groups, glyph strips and Alt+letter captions,
// and what a screen reader hears of them.
#include "Controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <cmath>

#include "Handler.h"
#include "KeyFocus.h"

namespace trelvano {

namespace {
QAccessibleInterface* SpeedButtonAccessible(const QString& className, QObject* o);
}  // namespace


TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
    WatchLastInput();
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

void TSpeedButton::Relabel(const std::function<QString(const QString&)>& again) {
    if (!text().isEmpty()) SetCaption(again(text()));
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

}  // namespace trelvano
