// SPDX-License-Identifier: MIT
#include "screen_follower.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <utility>

ScreenFollower::ScreenFollower(QWidget &window, std::function<void(qreal ratio)> rerender)
    : window_(window), rerender_(std::move(rerender)), rendered_ratio_(window.devicePixelRatioF()) {
    window_.installEventFilter(this);
}

// The native window is made at the first show, and made anew by a renewal; the QWindow, and so
// this filter on it, stays the same throughout.
bool ScreenFollower::eventFilter(QObject *watched, QEvent *event) {
    if (watched == &window_) {
        if (event->type() == QEvent::Show) {
            QWindow *handle = window_.windowHandle();
            handle->installEventFilter(this);
            connect(handle, &QWindow::screenChanged, this, &ScreenFollower::FollowScreen,
                    Qt::UniqueConnection);
            FollowScreen(handle->screen());
        } else if (event->type() == QEvent::UpdateRequest) {
            MatchRatio();
        } else if (event->type() == QEvent::WindowActivate && focus_before_renewal_) {
            // Qt gives the activated window's focus after this event.
            QMetaObject::invokeMethod(this, &ScreenFollower::RestoreFocus, Qt::QueuedConnection);
        }
    } else if (event->type() == QEvent::Expose || event->type() == QEvent::Paint) {
        MatchRatio();
    }
    return false;
}

void ScreenFollower::FollowScreen(QScreen *screen) {
    disconnect(screen_scale_);
    if (!screen) return;
    screen_scale_ =
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { window_.update(); });
}

void ScreenFollower::MatchRatio() {
    const qreal ratio = window_.devicePixelRatioF();
    if (ratio != rendered_ratio_) {
        rendered_ratio_ = ratio;
        rerender_(ratio);
    }
    if (NativeWindowLagsItsScreen()) RenewNativeWindowBehindItsScreen();
}

// Whether the window's native window draws at another whole ratio than its screen's, as Qt
// 6.4's Wayland window does after a new scale of its output. A native window of a fractional
// ratio follows the compositor's preferred fractional scale, which Qt (6.5 on) keeps up itself,
// while its screen has the output's whole scale: that is no lag, and a window made anew would
// only be given the fractional ratio again, and again.
bool ScreenFollower::NativeWindowLagsItsScreen() const {
    const QWindow *handle = window_.windowHandle();
    if (!handle || !handle->screen()) return false;
    const qreal ratio = handle->devicePixelRatio();
    return ratio == std::round(ratio) && ratio != handle->screen()->devicePixelRatio();
}

// Queued, so that it runs once Qt has handled the whole change of the screen; it may run inside
// a pump, as in a wipe: the widgets, and so the game, stay as they are.
void ScreenFollower::RenewNativeWindowBehindItsScreen() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!window_.isVisible() || !NativeWindowLagsItsScreen()) return;
            QWindow *handle = window_.windowHandle();
            focus_before_renewal_ =
                Focus{window_.focusWidget(), window_.testAttribute(Qt::WA_KeyboardFocusChange)};
            window_.hide();  // so that the show below is a show, not a no-op
            handle->destroy();
            window_.show();
            // Marked at once, in case the compositor does not activate the new window.
            window_.setAttribute(Qt::WA_KeyboardFocusChange, focus_before_renewal_->marked);
        },
        Qt::QueuedConnection);
}

void ScreenFollower::RestoreFocus() {
    if (!focus_before_renewal_) return;
    const Focus focus = *std::exchange(focus_before_renewal_, std::nullopt);
    if (focus.widget) {
        focus.widget->setFocus(Qt::ActiveWindowFocusReason);
    } else if (QWidget *given = window_.focusWidget()) {
        given->clearFocus();
    }
    window_.setAttribute(Qt::WA_KeyboardFocusChange, focus.marked);
}
