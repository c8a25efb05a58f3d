// SPDX-License-Identifier: MIT
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QScreen;

// Keeps what a top-level widget paints matched to the device pixel ratio of its window.
//
// The ratio changes when the window moves to another screen or when the scale of its screen
// changes, and each Qt version and platform tells this its own way, in its own order, at once or
// queued: a new screen, a ratio change event (Qt 6.6 on), the screen's logical DPI signal (Qt 6.4
// sends it for any new geometry of the screen, later versions only for a new DPI). So no signal
// decides: the ratio is checked where it matters, just before the window paints. Every repaint
// of a widget window goes through an update request to its top-level widget, or, when the
// platform exposes the window or asks it to paint (Qt 6.6 on), through the window's expose or
// paint event; all come to the follower first. If the window's ratio then differs from the one last
// rendered for, `rerender` renders for the new ratio, and the paint under way already draws the
// result.
//
// Qt repaints a window whose screen or ratio has changed, except Qt 6.4 after a new scale of the
// window's own screen; that comes with the screen's logical DPI signal, on which the follower asks
// for the repaint.
//
// Qt 6.4's Wayland window takes an output's scale only when it comes to another screen: when the
// scale of the output it is on changes, its screen has the new ratio, and so have its widgets,
// but the native window goes on drawing at the old one and the compositor stretches it. No call
// of Qt 6.4 gives a native window a new scale (even privately: its Wayland window sets its
// surface's buffer scale only when it makes the surface, or when the surface enters another
// output), so a window whose native window's whole ratio lags its screen's is made anew, which
// takes its screen's ratio, once Qt has handled the whole change of the screen. The lag is
// looked for where the ratio is, before every paint: sway's new scale comes with a new logical
// size of the output, and so with the DPI signal and its repaint, while mutter's physical layout
// keeps the output's size and reconfigures the window instead, which exposes it. The widgets
// stay as they are. A show clears the window's keyboard-focus mark, and the compositor's
// activation of the new window gives the focus to the first control if none had it, so both are
// set back as they were once the new window is active. Where the new window stands is the
// compositor's choice: a Wayland client cannot place its window. Later versions follow the
// output's scale themselves where the compositor tells the window its preferred scale (the
// fractional-scale protocol, or wl_surface version 6), and their native windows' ratio agrees
// with the screen's by then, or is the fraction the compositor prefers; with a compositor that
// tells neither, as mutter 43 does not (wl_compositor version 5, no fractional scale), Qt 6.8's
// lags as Qt 6.4's.
class ScreenFollower final : public QObject {
public:
    // Follows `window`, whose pictures are rendered for its ratio at this call.
    ScreenFollower(QWidget &window, std::function<void(qreal ratio)> rerender);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FollowScreen(QScreen *screen);
    void MatchRatio();
    bool NativeWindowLagsItsScreen() const;
    void RenewNativeWindowBehindItsScreen();
    void RestoreFocus();

    QWidget &window_;
    std::function<void(qreal)> rerender_;
    qreal rendered_ratio_;
    QMetaObject::Connection screen_scale_;  // to the scale signal of the window's screen

    struct Focus {
        QPointer<QWidget> widget;  // none if no control had the focus
        bool marked;
    };
    std::optional<Focus> focus_before_renewal_;  // until the renewed window is active
};
