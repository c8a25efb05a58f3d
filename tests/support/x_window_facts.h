// SPDX-License-Identifier: MIT
#pragma once

// What the X server itself says about a window and its screen, read over a connection of the
// test's own: where the window stands and how large it is in device pixels, what its window
// manager and its size hints say, and the pixels shown on the screen.
#include <QImage>
#include <QList>
#include <QRect>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "x_atom.h"

class XWindowFacts {
public:
    XWindowFacts() : x_(xcb_connect(nullptr, nullptr)) {}
    ~XWindowFacts() { xcb_disconnect(x_); }
    XWindowFacts(const XWindowFacts &) = delete;
    XWindowFacts &operator=(const XWindowFacts &) = delete;

    // The client area, in the root window's coordinates; null if the window is gone.
    QRect ClientRect(xcb_window_t window) const {
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(x_, xcb_get_geometry(x_, window), nullptr));
        const Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
            x_, xcb_translate_coordinates(x_, window, Root(), 0, 0), nullptr));
        if (!geometry || !origin) return {};
        return {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
    }

    // A property of 32-bit values, such as _NET_FRAME_EXTENTS or WM_NORMAL_HINTS; empty if
    // the window has none.
    QList<quint32> Cardinals(xcb_window_t window, const char *property) const {
        const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            x_, xcb_get_property(x_, 0, window, Atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
            nullptr));
        if (!reply || reply->format != 32) return {};
        const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
        return QList<quint32>(data, data + xcb_get_property_value_length(reply.get()) / 4);
    }

    // The frame the window manager drew around the window, and the area it leaves to windows.
    QRect FrameRect(xcb_window_t window) const {
        const QList<quint32> extents = Cardinals(window, "_NET_FRAME_EXTENTS");  // l, r, t, b
        if (extents.size() != 4) return {};
        return ClientRect(window).adjusted(
            -static_cast<int>(extents[0]), -static_cast<int>(extents[2]),
            static_cast<int>(extents[1]), static_cast<int>(extents[3]));
    }
    QRect WorkArea() const {
        const QList<quint32> area = Cardinals(Root(), "_NET_WORKAREA");  // x, y, w, h per desktop
        if (area.size() < 4) return {};
        return QRect(static_cast<int>(area[0]), static_cast<int>(area[1]),
                     static_cast<int>(area[2]), static_cast<int>(area[3]));
    }

    // The smallest and largest sizes the window lets its window manager give it.
    QSize MinimumSize(xcb_window_t window) const { return HintedSize(window, 5); }
    QSize MaximumSize(xcb_window_t window) const { return HintedSize(window, 7); }

    // What the screen shows in `area` of the root window, whichever monitor that is on.
    QImage ScreenImage(const QRect &area) const {
        const Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
            x_,
            xcb_get_image(x_, XCB_IMAGE_FORMAT_Z_PIXMAP, Root(), static_cast<int16_t>(area.x()),
                          static_cast<int16_t>(area.y()), static_cast<uint16_t>(area.width()),
                          static_cast<uint16_t>(area.height()), ~0u),
            nullptr));
        if (!reply || reply->depth != 24) return {};
        return QImage(xcb_get_image_data(reply.get()), area.width(), area.height(),
                      QImage::Format_RGB32)
            .copy();
    }

private:
    struct FreeReply {
        void operator()(void *reply) const { std::free(reply); }
    };
    template <typename T>
    using Reply = std::unique_ptr<T, FreeReply>;

    xcb_window_t Root() const { return xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root; }

    xcb_atom_t Atom(const char *name) const { return InternAtom(x_, name); }

    // WM_NORMAL_HINTS holds flags, four unused values, then the minimum and maximum sizes.
    QSize HintedSize(xcb_window_t window, qsizetype at) const {
        const QList<quint32> hints = Cardinals(window, "WM_NORMAL_HINTS");
        if (hints.size() <= at + 1) return {};
        return {static_cast<int>(hints[at]), static_cast<int>(hints[at + 1])};
    }

    xcb_connection_t *x_;
};
