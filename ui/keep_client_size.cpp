// SPDX-License-Identifier: MIT
#include "keep_client_size.h"

#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "frame_placement.h"

void KeepClientSizeAfterRatioChange(QWindow &window, const QSize &size) {
    // With the window as the timer's context, Qt drops the call if the window is destroyed first,
    // so the captured reference cannot dangle.
    QTimer::singleShot(0, &window, [&window, size] {
        if (window.size() == size || !window.screen()) return;
        const QMargins frame = window.frameMargins();
        const QRect outer = PlacedInside(QRect(window.framePosition(), size.grownBy(frame)),
                                         window.screen()->availableGeometry());
        // setGeometry takes the client area, so the frame's left and top margins are added back.
        window.setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), size));
    });
}
