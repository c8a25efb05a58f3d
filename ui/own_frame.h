// SPDX-License-Identifier: MIT
#pragma once

// The window's frame where the Wayland compositor leaves the frame to the program (weston and
// GNOME's mutter do; sway and kwin draw their own): a title bar with the window's icon, its
// caption, a minimise box and a close box, and no maximize box, which Qt's own frame shows
// whatever the window's size. The icon and a right click on the bar open the compositor's
// window menu, and a drag on the bar moves the window.
//
// Qt draws such a frame through a decoration plugin, which it chooses by the name in
// QT_WAYLAND_DECORATION. The program carries its own decoration, built in, and names it there
// before the application starts, unless the user has named one. Decorations are built on Qt's
// private Wayland headers, which Qt 6.4 (Debian 12) does not ship: built without them, the
// program leaves Qt's own frame, whose maximize box changes nothing (no_maximise.h).
#ifdef HOOPWEND_OWN_FRAME
void UseOwnFrameOnWayland();
#else
inline void UseOwnFrameOnWayland() {}
#endif
