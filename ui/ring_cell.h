// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QPixmap;

// One board cell: paints a shared ring picture itself, unscaled, and reports a click while
// enabled. Painting it here, rather than in a QLabel, keeps a disabled cell looking exactly
// like an enabled one. Before its first picture the window's black shows through.
class RingCell final : public QWidget {
    Q_OBJECT

public:
    explicit RingCell(QWidget *parent = nullptr);

    // The picture is the window's and outlives the cell; the cell only points at it.
    void SetPicture(const QPixmap &picture);
    const QPixmap *Picture() const { return picture_; }  // null until the first picture

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    const QPixmap *picture_ = nullptr;
    bool pressed_ = false;
};
