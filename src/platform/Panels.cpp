// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures, panels and labels: the still parts of the windows.
#include "Controls.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "Language.h"

namespace trelvano {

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

}  // namespace trelvano
