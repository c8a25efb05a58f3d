// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Keeps a top-level window of fixed size out of the maximized and full-screen states, whoever
// asks for them: a maximize box that a toolkit's own frame draws whatever the window's flags
// say (Qt's Wayland decorations do, on compositors that draw no frames), a compositor's key
// binding, or a pager's request to the window manager. The window stays at its size and place.
//
// Whenever the window's state gains Qt::WindowMaximized or Qt::WindowFullScreen, it is set back
// to the normal state. A state the platform reports (a Wayland configure event, X11's
// _NET_WM_STATE) makes Qt ask the compositor or window manager for the normal state again. A
// state asked for from inside the program, as the maximize box of Qt's Wayland frame does, is
// different: Qt has already sent xdg_toplevel.set_maximized, and asks for nothing more, since
// the compositor has not yet reported the state. If the compositor then configured the window
// maximized, the window would have to take the maximized size (weston ends a client whose
// window does not: a protocol error), or be placed as a maximized window (mutter moves it to
// the corner of the screen). So the cancelling request (unset_maximized, unset_fullscreen) is
// sent on the same xdg_toplevel at once, before Qt sends its batch of requests: the compositor
// reads both requests together, and configures nothing (weston) or puts the window back where
// it was (mutter).
// A compositor that configures the window maximized or full screen on its own, as weston's key
// bindings do, would have the window take the configured size, which Qt has acknowledged before
// the program hears of the state: on Wayland, such configure events are kept from Qt, and the
// normal state is asked for at once (WithholdMaximisedConfigures, wayland_toplevel.h). mutter
// and openbox refuse to maximize a window of fixed size themselves.
void KeepOutOfMaximisedStates(QWidget &window);
