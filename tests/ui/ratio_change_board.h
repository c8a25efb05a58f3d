// SPDX-License-Identifier: MIT
#pragma once

// A board for the tests of a device pixel ratio change, and what they check after it: each
// drawn cell shows the picture of its value rendered for the new ratio, and is painted again.
#include <QImage>
#include <QObject>
#include <QSet>

#include "form1.h"
#include "ring_cell.h"
#include "ring_pixmaps.h"

// Cells 0 to 31 show every value in turn, cells 32 to 35 are never drawn, and every third
// cell is disabled.
inline constexpr CellIndex kDrawnCells = 32;
inline RingValue TestBoardValue(CellIndex i) { return static_cast<RingValue>(i % 4); }
inline bool TestBoardEnabled(CellIndex i) { return i % 3 != 0; }

inline void DrawTestBoard(Form1 &form) {
    for (CellIndex i = 0; i < kCellCount; ++i) {
        if (i < kDrawnCells) form.SetCellPicture(i, TestBoardValue(i));
        form.SetCellEnabled(i, TestBoardEnabled(i));
    }
}

inline QImage PlainImage(QImage image) {
    image.setDevicePixelRatio(1);
    return image.convertToFormat(QImage::Format_RGB32);
}

// How the window's cells differ from the test board drawn at `ratio`; empty if they do not.
inline QString TestBoardMismatch(Form1 &form, qreal ratio) {
    const std::array<QPixmap, 4> sharp = RenderRingPixmaps(ratio);
    for (CellIndex i = 0; i < kCellCount; ++i) {
        auto *cell = form.findChild<RingCell *>(QStringLiteral("imgRing%1").arg(i));
        const QPixmap &shown = cell->Picture();
        const QString where = QStringLiteral("cell %1: ").arg(i);
        if (cell->isEnabled() != TestBoardEnabled(i)) return where + "enabled state changed";
        if (i >= kDrawnCells) {
            if (cell->Value() || !shown.isNull()) return where + "a picture appeared";
            continue;
        }
        const RingValue value = TestBoardValue(i);
        if (cell->Value() != value) return where + "shows another value";
        // Every cell showing a value holds the window's one picture of it, not a copy.
        if (shown.cacheKey() != form.RingPicture(value).cacheKey()) return where + "not shared";
        if (shown.devicePixelRatio() != ratio) return where + "picture at another ratio";
        const QImage expected = PlainImage(sharp[ToIndex(value)].toImage());
        if (PlainImage(shown.toImage()) != expected) return where + "picture differs";
        if (PlainImage(cell->grab().toImage()) != expected) return where + "paints differently";
    }
    return {};
}

// Counts the cells of the window painted with a picture of the given ratio, and the paints of
// a picture rendered for another ratio than the one the cell is painted at: none is drawn
// stretched, not even for a frame.
class SharpPaints final : public QObject {
public:
    SharpPaints(Form1 &form, qreal ratio) : ratio_(ratio) {
        for (RingCell *cell : form.findChildren<RingCell *>()) cell->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        const auto *cell = static_cast<RingCell *>(watched);
        const QPixmap &picture = cell->Picture();
        if (event->type() == QEvent::Paint && !picture.isNull()) {
            if (picture.devicePixelRatio() == ratio_) painted_.insert(cell);
            if (picture.devicePixelRatio() != cell->devicePixelRatioF()) ++stretched_;
        }
        return false;
    }

    qsizetype Count() const { return painted_.size(); }
    int Stretched() const { return stretched_; }

private:
    qreal ratio_;
    QSet<const RingCell *> painted_;
    int stretched_ = 0;
};
