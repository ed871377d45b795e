// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The paint box: a canvas drawn at the screen's ratio, shown on demand, with
// its keys, mouse, focus marker and description for a screen reader.
#include "Controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <cmath>

#include "Handler.h"
#include "KeyFocus.h"

namespace trelvano {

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
    WatchLastInput();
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

}  // namespace trelvano
