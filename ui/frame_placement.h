// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

// Where a window's frame goes so that the player can reach it: moved the least that puts it
// inside `area`, axis by axis. On an axis where the frame is larger than the area, its top or
// left edge lies on the area's, so the title bar and the window's top-left corner stay in
// reach and only the far side is cut off.
QRect PlacedInside(const QRect &frame, const QRect &area);
