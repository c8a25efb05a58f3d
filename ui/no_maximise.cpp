// SPDX-License-Identifier: MIT
#include "no_maximise.h"

#include <qpa/qplatformnativeinterface.h>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <cstdint>

#include <dlfcn.h>

namespace {

// Requests of the stable xdg-shell protocol's xdg_toplevel, by opcode; neither has arguments.
constexpr std::uint32_t kUnsetMaximized = 10;
constexpr std::uint32_t kUnsetFullscreen = 12;

// Sends a request without arguments on the window's xdg_toplevel, if it has one. It goes
// through the Wayland client library that Qt's Wayland platform has loaded, so the program
// needs that library only where it runs on Wayland.
void SendToToplevel(QWindow &window, std::uint32_t opcode) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    void *toplevel = native ? native->nativeResourceForWindow("xdg_toplevel", &window) : nullptr;
    using Marshal = void (*)(void *proxy, std::uint32_t opcode, ...);
    static const Marshal marshal = [] {
        void *library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
        return library ? reinterpret_cast<Marshal>(dlsym(library, "wl_proxy_marshal")) : nullptr;
    }();
    if (toplevel && marshal) marshal(toplevel, opcode);
}

class NoMaximisedStates final : public QObject {
public:
    explicit NoMaximisedStates(QWidget &window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

    // The platform window is made at the first show; the QWindow behind the widget stays when
    // the platform window is made anew.
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Show) {
            connect(window_.windowHandle(), &QWindow::windowStateChanged, this,
                    &NoMaximisedStates::BackToNormal, Qt::UniqueConnection);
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
        if (states & Qt::WindowMaximized) SendToToplevel(window, kUnsetMaximized);
        if (states & Qt::WindowFullScreen) SendToToplevel(window, kUnsetFullscreen);
        window.setWindowStates(states & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    }

    QWidget &window_;
};

}  // namespace

void KeepOutOfMaximisedStates(QWidget &window) { new NoMaximisedStates(window); }
