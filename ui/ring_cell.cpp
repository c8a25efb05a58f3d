// SPDX-License-Identifier: MIT
#include "ring_cell.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

#include "accessibility.h"

RingCell::RingCell(CellIndex index, QWidget *parent) : QWidget(parent), index_(index) {
    setFocusPolicy(Qt::NoFocus);
    DescribeRingCell(*this, index_, value_);
}

void RingCell::Show(RingValue value, const QPixmap &picture) {
    if (value_ != value) {
        value_ = value;
        DescribeRingCell(*this, index_, value_);
    }
    if (picture_.cacheKey() == picture.cacheKey()) return;
    picture_ = picture;
    // The opaque picture covers the whole cell: nothing under it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    update();
}

// QWidget repaints a widget whose enabled state changes, for the disabled look; a disabled
// cell looks exactly like an enabled one, so a wipe that disables every cell repaints none.
void RingCell::changeEvent(QEvent *event) {
    if (event->type() == QEvent::EnabledChange) {
        ReportEnabledChange(*this);
        return;
    }
    QWidget::changeEvent(event);
}

void RingCell::paintEvent(QPaintEvent *) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

// A click is a left press and release on the same cell, as with a push button. A double
// click arrives as a second press, so quick clicking plays every click.
void RingCell::mousePressEvent(QMouseEvent *event) { pressed_ = event->button() == Qt::LeftButton; }

void RingCell::mouseReleaseEvent(QMouseEvent *event) {
    const bool was_pressed = std::exchange(pressed_, false);
    if (was_pressed && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}
