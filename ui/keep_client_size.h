// SPDX-License-Identifier: MIT
#pragma once

class QSize;
class QWindow;

// Gives a window of fixed size its client area of `size` device-independent pixels again
// after its device pixel ratio has changed. Qt 6.4 on X11 keeps such a window's size in device
// pixels when the ratio changes, so at twice the ratio it would show only its top-left quarter,
// and at half the ratio pad its content with a blank margin. Qt applies the new ratio to the
// window's geometry only after it has announced the change, so the size is set once the
// events under way are handled. The frame stays where it was, moved only as far as it must to
// stay on its screen's available area (which also keeps the window on that screen).
void KeepClientSizeAfterRatioChange(QWindow &window, const QSize &size);
