// SPDX-License-Identifier: MIT
#include "no_maximise.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "wayland_toplevel.h"

namespace {

class NoMaximisedStates final : public QObject {
public:
    explicit NoMaximisedStates(QWidget &window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

    ~NoMaximisedStates() override {
        if (handle_) StopWithholding(*handle_);
    }

    // The platform window is made at the first show; the QWindow behind the widget stays when
    // the platform window is made anew. Its Wayland toplevel is made at each show, before the
    // window's first exposure, and goes as it is hidden.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == handle_) {
            if (event->type() == QEvent::Expose) WithholdMaximisedConfigures(*handle_);
        } else if (event->type() == QEvent::Show) {
            handle_ = window_.windowHandle();
            handle_->installEventFilter(this);
            connect(handle_, &QWindow::windowStateChanged, this, &NoMaximisedStates::BackToNormal,
                    Qt::UniqueConnection);
        } else if (event->type() == QEvent::Hide && handle_) {
            StopWithholding(*handle_);
        }
        return false;
    }

private:
    // Called inside QWindow::setWindowStates when the program asks for the state, which has
    // sent the request but not yet flushed it, or when the platform reports the state.
    void BackToNormal() {
        QWindow &window = *window_.windowHandle();
        const Qt::WindowStates states = window.windowStates();
        if (!(states & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
        AskForNormalState(window, states & (Qt::WindowMaximized | Qt::WindowFullScreen));
        window.setWindowStates(states & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    }

    QWidget &window_;
    QWindow *handle_ = nullptr;  // the window's QWindow, from its first show on
};

}  // namespace

void KeepOutOfMaximisedStates(QWidget &window) { new NoMaximisedStates(window); }
