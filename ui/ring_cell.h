// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>
#include <QWidget>

// One board cell: paints a shared ring picture itself, unscaled, and reports a click while
// enabled. Painting it here, rather than in a QLabel, keeps a disabled cell looking exactly
// like an enabled one. Before its first picture the window's black shows through.
class RingCell final : public QWidget {
    Q_OBJECT

public:
    explicit RingCell(QWidget *parent = nullptr);

    // A copy of the window's picture: QPixmap is implicitly shared, so every cell showing the
    // same ring holds the same pixels, and a copy costs nothing.
    void SetPicture(const QPixmap &picture);
    const QPixmap &Picture() const { return picture_; }  // null until the first picture

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap picture_;
    bool pressed_ = false;
};
