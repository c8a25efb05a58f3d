// SPDX-License-Identifier: MIT
#include "wayland_toplevel.h"

#include <qpa/qplatformnativeinterface.h>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include <dlfcn.h>

// libwayland-client's types, as its public headers (wayland-util.h, wayland-client-core.h)
// declare them. The program needs the library only where it runs on Wayland, so it finds the
// library's functions in the copy that Qt's Wayland platform has loaded.
extern "C" {
struct wl_proxy;
struct wl_message;
int wl_proxy_add_listener(wl_proxy *proxy, void (**implementation)(void), void *data);
}

namespace {

struct WlArray {
    std::size_t size;
    std::size_t alloc;
    void *data;
};

union WlArgument {
    std::int32_t i;
    std::uint32_t u;
    std::int32_t f;
    const char *s;
    void *o;
    std::uint32_t n;
    WlArray *a;
    std::int32_t h;
};

using Dispatcher = int (*)(const void *implementation, void *proxy, std::uint32_t opcode,
                           const wl_message *message, WlArgument *arguments);
using Function = void (*)();

struct Wayland {
    int (*add_listener)(wl_proxy *, void (**)(void), void *);
    int (*add_dispatcher)(wl_proxy *, Dispatcher, const void *, void *);
    const char *(*get_class)(wl_proxy *);
    std::uint32_t (*get_version)(wl_proxy *);
    void *(*get_user_data)(wl_proxy *);
    void (*marshal)(wl_proxy *, std::uint32_t opcode, ...);
};

// The library's functions, once it is loaded; looked for again until it is.
const Wayland *Library() {
    static std::mutex mutex;
    static std::optional<Wayland> found;
    const std::lock_guard lock(mutex);
    if (!found) {
        void *library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
        if (!library) return nullptr;
        const auto get = [library](auto &function, const char *name) {
            function =
                reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            return function != nullptr;
        };
        Wayland wayland{};
        if (get(wayland.add_listener, "wl_proxy_add_listener") &&
            get(wayland.add_dispatcher, "wl_proxy_add_dispatcher") &&
            get(wayland.get_class, "wl_proxy_get_class") &&
            get(wayland.get_version, "wl_proxy_get_version") &&
            get(wayland.get_user_data, "wl_proxy_get_user_data") &&
            get(wayland.marshal, "wl_proxy_marshal")) {
            found = wayland;
        }
    }
    return found ? &*found : nullptr;
}

// The stable xdg-shell protocol, version 7: the opcodes of the requests sent and the events
// passed on, and the states that are kept from Qt.
constexpr std::uint32_t kKnownVersion = 7;
constexpr std::uint32_t kUnsetMaximized = 10;
constexpr std::uint32_t kUnsetFullscreen = 12;
enum ToplevelEvent : std::uint32_t { kConfigure, kClose, kConfigureBounds, kWmCapabilities };
constexpr std::uint32_t kSurfaceConfigure = 0;
constexpr std::uint32_t kStateMaximized = 1;
constexpr std::uint32_t kStateFullscreen = 2;

void Send(wl_proxy *toplevel, Qt::WindowStates states) {
    const Wayland *wayland = Library();
    if (!wayland) return;
    if (states & Qt::WindowMaximized) wayland->marshal(toplevel, kUnsetMaximized);
    if (states & Qt::WindowFullScreen) wayland->marshal(toplevel, kUnsetFullscreen);
}

// The window's toplevel and xdg_surface, if it has them.
struct Objects {
    wl_proxy *toplevel;
    wl_proxy *surface;
};

std::optional<Objects> ObjectsOf(QWindow &window) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return std::nullopt;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    if (!native) return std::nullopt;
    auto *toplevel =
        static_cast<wl_proxy *>(native->nativeResourceForWindow("xdg_toplevel", &window));
    auto *surface =
        static_cast<wl_proxy *>(native->nativeResourceForWindow("xdg_surface", &window));
    if (!toplevel || !surface) return std::nullopt;
    return Objects{toplevel, surface};
}

// The windows whose configure events are withheld. Qt dispatches their events on its main
// thread; the lock keeps the list whole wherever they come.
struct Withheld {
    const QWindow *window;
    Objects objects;
    bool surface_configure_held;  // the toplevel's last configure was, so its end is
    bool asked;  // the normal state was asked for, and no configure without the state has come
};
std::mutex withheld_mutex;
std::vector<Withheld> withheld;

// Whether to keep the toplevel's configure event, with `states`, from Qt; asks for the normal
// state if so.
bool WithholdConfigure(wl_proxy *toplevel, const WlArray &states) {
    const std::lock_guard lock(withheld_mutex);
    const auto entry =
        std::ranges::find(withheld, toplevel, [](const Withheld &w) { return w.objects.toplevel; });
    if (entry == withheld.end()) return false;
    Qt::WindowStates taken;
    const auto *state = static_cast<const std::uint32_t *>(states.data);
    for (std::size_t i = 0; i < states.size / sizeof(std::uint32_t); ++i) {
        if (state[i] == kStateMaximized) taken |= Qt::WindowMaximized;
        if (state[i] == kStateFullscreen) taken |= Qt::WindowFullScreen;
    }
    entry->surface_configure_held = taken.toInt() != 0;
    if (!entry->surface_configure_held) {
        entry->asked = false;
        return false;
    }
    if (!entry->asked) Send(toplevel, taken);
    entry->asked = true;
    return true;
}

// Whether to keep the xdg_surface.configure that closes a configure sequence from Qt.
bool WithholdSurfaceConfigure(wl_proxy *surface) {
    const std::lock_guard lock(withheld_mutex);
    const auto entry =
        std::ranges::find(withheld, surface, [](const Withheld &w) { return w.objects.surface; });
    return entry != withheld.end() && std::exchange(entry->surface_configure_held, false);
}

template <typename Signature, typename... Arguments>
void Call(Function function, Arguments... arguments) {
    if (function) reinterpret_cast<Signature *>(function)(arguments...);
}

// The dispatchers: each event that is not kept goes to Qt's listener, with Qt's data, as
// libwayland-client would call it.
int DispatchToplevel(const void *implementation, void *object, std::uint32_t opcode,
                     const wl_message *, WlArgument *arguments) {
    auto *proxy = static_cast<wl_proxy *>(object);
    if (opcode == kConfigure && WithholdConfigure(proxy, *arguments[2].a)) return 0;
    const auto *listener = static_cast<const Function *>(implementation);
    void *data = Library()->get_user_data(proxy);
    switch (opcode) {
        case kConfigure:
            Call<void(void *, wl_proxy *, std::int32_t, std::int32_t, WlArray *)>(
                listener[opcode], data, proxy, arguments[0].i, arguments[1].i, arguments[2].a);
            break;
        case kClose:
            Call<void(void *, wl_proxy *)>(listener[opcode], data, proxy);
            break;
        case kConfigureBounds:
            Call<void(void *, wl_proxy *, std::int32_t, std::int32_t)>(
                listener[opcode], data, proxy, arguments[0].i, arguments[1].i);
            break;
        case kWmCapabilities:
            Call<void(void *, wl_proxy *, WlArray *)>(listener[opcode], data, proxy,
                                                      arguments[0].a);
            break;
        default:
            break;
    }
    return 0;
}

int DispatchSurface(const void *implementation, void *object, std::uint32_t opcode,
                    const wl_message *, WlArgument *arguments) {
    auto *proxy = static_cast<wl_proxy *>(object);
    if (opcode != kSurfaceConfigure || WithholdSurfaceConfigure(proxy)) return 0;
    Call<void(void *, wl_proxy *, std::uint32_t)>(static_cast<const Function *>(implementation)[0],
                                                  Library()->get_user_data(proxy), proxy,
                                                  arguments[0].u);
    return 0;
}

}  // namespace

// Every listener Qt gives an object of libwayland-client comes here first (see the header).
extern "C" int wl_proxy_add_listener(wl_proxy *proxy, void (**implementation)(void), void *data) {
    const Wayland *wayland = Library();
    if (!wayland) {
        std::fputs("hoopwend: libwayland-client is not loaded\n", stderr);
        std::abort();
    }
    Dispatcher dispatcher = nullptr;
    if (wayland->get_version(proxy) <= kKnownVersion) {
        const char *name = wayland->get_class(proxy);
        if (std::strcmp(name, "xdg_toplevel") == 0) dispatcher = DispatchToplevel;
        if (std::strcmp(name, "xdg_surface") == 0) dispatcher = DispatchSurface;
    }
    return dispatcher ? wayland->add_dispatcher(proxy, dispatcher, implementation, data)
                      : wayland->add_listener(proxy, implementation, data);
}

void AskForNormalState(QWindow &window, Qt::WindowStates states) {
    if (const std::optional<Objects> objects = ObjectsOf(window)) Send(objects->toplevel, states);
}

void WithholdMaximisedConfigures(QWindow &window) {
    const std::optional<Objects> objects = ObjectsOf(window);
    if (!objects) return;
    const std::lock_guard lock(withheld_mutex);
    const auto entry = std::ranges::find(withheld, &window, &Withheld::window);
    if (entry == withheld.end()) {
        withheld.push_back({&window, *objects, false, false});
    } else if (entry->objects.toplevel != objects->toplevel ||
               entry->objects.surface != objects->surface) {
        *entry = {&window, *objects, false, false};
    }
}

void StopWithholding(const QWindow &window) {
    const std::lock_guard lock(withheld_mutex);
    std::erase_if(withheld, [&window](const Withheld &w) { return w.window == &window; });
}
