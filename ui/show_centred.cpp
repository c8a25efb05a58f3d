// SPDX-License-Identifier: MIT
#include "show_centred.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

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
        QRect outer(QPoint(), window_.size().grownBy(frame));
        outer.moveCenter(window_.screen()->availableGeometry().center());
        window_.setFramePosition(outer.topLeft());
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
        QRect client = window.rect();
        client.moveCenter(screen->availableGeometry().center());
        window.move(client.topLeft());  // a top-level window's position is its frame's
    }
    window.show();
    new CentreOnceFramed(*window.windowHandle());
}
