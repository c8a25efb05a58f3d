// SPDX-License-Identifier: MIT
#include "show_centred.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "frame_placement.h"

namespace {

// Where a frame of `size` goes on `area`: in its middle, or, where it is too large for the
// area, with its top-left corner inside it.
QPoint CentredIn(const QSize &size, const QRect &area) {
    QRect outer(QPoint(), size);
    outer.moveCenter(area.center());
    return PlacedInside(outer, area).topLeft();
}

// Watches the shown window until its frame is known, centres it with the frame and goes.
class CentreOnceFramed final : public QObject {
public:
    explicit CentreOnceFramed(QWindow &window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::Move && event->type() != QEvent::Expose) return false;
        const QMargins frame = window_.frameMargins();
        if (frame.isNull()) return false;
        window_.setFramePosition(
            CentredIn(window_.size().grownBy(frame), window_.screen()->availableGeometry()));
        window_.removeEventFilter(this);
        deleteLater();
        return false;
    }

private:
    QWindow &window_;
};

}  // namespace

void ShowCentred(QWidget &window) {
    if (const QScreen *screen = window.screen()) {
        // A top-level window's position is its frame's.
        window.move(CentredIn(window.size(), screen->availableGeometry()));
    }
    window.show();
    new CentreOnceFramed(*window.windowHandle());
}
