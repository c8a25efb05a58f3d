// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>
#include <QWidget>

#include <optional>

#include "board.h"

// One board cell: records the ring value it shows, paints that value's shared picture itself,
// unscaled, and reports a click while enabled. Painting it here, rather than in a QLabel,
// keeps a disabled cell looking exactly like an enabled one. Before its first picture the
// window's black shows through.
class RingCell final : public QWidget {
    Q_OBJECT

public:
    // `index` is the cell's place on the board, by which assistive technology names it.
    explicit RingCell(CellIndex index, QWidget *parent = nullptr);

    // The cell shows `value` in `picture`, a copy of the window's picture of that value:
    // QPixmap is implicitly shared, so every cell showing the same ring holds the same pixels,
    // and a copy costs nothing. The same value in the same picture again repaints nothing; the
    // same value in a new picture, rendered for a new pixel ratio, repaints the cell.
    void Show(RingValue value, const QPixmap &picture);
    std::optional<RingValue> Value() const { return value_; }  // none until the first picture
    const QPixmap &Picture() const { return picture_; }        // null until the first picture

signals:
    void clicked();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    CellIndex index_;
    std::optional<RingValue> value_;
    QPixmap picture_;
    bool pressed_ = false;
};
