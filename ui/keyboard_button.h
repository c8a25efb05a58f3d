// SPDX-License-Identifier: MIT
#pragma once

class QPushButton;

// Makes `button` one that a player at the keyboard can see and press.
//
// Enter and Return press it while it has the keyboard focus, exactly as Space does: the button
// goes down with the key and is clicked when the key comes up. Qt's push button takes Enter
// only as a dialog's default button, and this window has none, while players coming from other
// desktop programs press a focused button with Enter. The keys reach the button only while it
// is enabled and focused, as Space does; with Alt, Control or Shift held they stay unused, as
// before.
//
// Whenever the button takes the focus, for whatever reason, the style draws its focus mark on
// it, so the player always sees which button those keys press. Qt's styles draw the mark only
// in a window whose focus the keyboard has moved, and newer Qt versions forget that as soon as
// the focus moves for any other reason: the program giving it, the window being activated
// again, a button disabled under it.
void MakeKeyboardButton(QPushButton &button);
