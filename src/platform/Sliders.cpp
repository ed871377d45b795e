// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The slider of the windows: a change handler that runs only on the user's moves.
#include "Controls.h"

#include <QPainter>
#include <QStyleOption>

#include "Errors.h"
#include "Handler.h"

namespace trelvano {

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


TTrackBar* MakeTrackBar(QWidget* parent, QRect geometry, int min, int max, int position, int frequency) {
    auto* tb = new TTrackBar(parent);
    tb->setGeometry(geometry);
    tb->SetMin(min);
    tb->SetMax(max);
    tb->SetPosition(position);
    tb->SetFrequency(frequency);
    return tb;
}

}  // namespace trelvano
