// SPDX-License-Identifier: MIT
#pragma once

#include <Qt>

class QWindow;

// What the program does with a window's Wayland toplevel (xdg_toplevel) itself, past Qt: on
// any other platform, nothing.

// Asks the compositor at once to take `states` (Qt::WindowMaximized, Qt::WindowFullScreen) off
// the window: the toplevel's unset_maximized and unset_fullscreen requests, sent before Qt
// sends any more.
void AskForNormalState(QWindow &window, Qt::WindowStates states);

// Keeps from Qt the compositor's configure events that would maximize the window or make it
// full screen, and asks for the normal state instead.
//
// A compositor may configure a window maximized or full screen on its own, as weston's key
// bindings do (super+shift+M, super+shift+F). Qt acknowledges a configure event before the
// program hears of it, so its next commit must show the window at the configured size, which
// a window of fixed size does not take: weston then raises a protocol error, on which Qt ends
// the program at once. The xdg-shell protocol lets a client leave a configure event without an
// answer and answer a later one: such an event therefore never reaches Qt, nor the
// xdg_surface.configure that closes it. The window asks for the normal state instead
// (AskForNormalState), and the compositor answers with a configure of the normal state, which
// Qt acknowledges as it comes. As the window never took the state, the compositor leaves it
// where it was, and Qt never hears of the state.
//
// The events are seen before Qt's own listener gets them by a dispatcher that the program puts
// on every xdg_toplevel and xdg_surface, in place of the listener Qt gives them: the program
// defines libwayland-client's wl_proxy_add_listener itself and exports it, so that the dynamic
// linker binds Qt's calls of it to the program's, which hands any other object's listener on to
// the library's own. The dispatcher passes every event on to Qt's listener but those kept, so
// Qt's listener and its data stay the object's own, as libwayland-client reports them. Objects
// of a version newer than the protocol's version 7, whose events the dispatcher may not know,
// keep Qt's listener.
//
// Called whenever the window is exposed: Qt makes the window's toplevel anew at each show. The
// first configure event of a toplevel comes before its first exposure, and so always reaches Qt.
// A compositor that answers with the state again is not asked twice, and its configure events
// are kept from Qt until one comes without the state.
void WithholdMaximisedConfigures(QWindow &window);

// Forgets the window's toplevel, as it is hidden or goes.
void StopWithholding(const QWindow &window);
