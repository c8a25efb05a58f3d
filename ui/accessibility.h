// SPDX-License-Identifier: MIT
#pragma once

// Qt tells assistive technology that a plain widget is a filler. Installed before the window
// is built, this names the window's role as a window and each board cell's as a graphic: a
// cell shows a picture and is played by the mouse alone, so it offers no action of its own,
// no keyboard focus, and nothing to press.
void InstallAccessibleRoles();
