// SPDX-License-Identifier: MIT
#pragma once

class QPushButton;

// Lets Enter and Return press `button` while it has the keyboard focus, exactly as Space does:
// the button goes down with the key and is clicked when the key comes up. Qt's push button
// takes Enter only as a dialog's default button, and this window has none, while players
// coming from other desktop programs press a focused button with Enter. The keys reach the
// button only while it is enabled and focused, as Space does; with Alt, Control or Shift held
// they stay unused, as before.
void PressOnEnter(QPushButton &button);
