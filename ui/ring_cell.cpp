// SPDX-License-Identifier: MIT
#include "ring_cell.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

RingCell::RingCell(QWidget *parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void RingCell::SetPicture(const QPixmap &picture) {
    if (picture_.cacheKey() == picture.cacheKey()) return;
    picture_ = picture;
    // The opaque picture covers the whole cell: nothing under it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    update();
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
