// SPDX-License-Identifier: MIT
#include "frame_placement.h"

#include <algorithm>

namespace {

// The start of a span of `length` moved the least to lie in [low, high]; `low` if it cannot.
int KeptIn(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length + 1));
}

}  // namespace

QRect PlacedInside(const QRect &frame, const QRect &area) {
    return {KeptIn(frame.left(), frame.width(), area.left(), area.right()),
            KeptIn(frame.top(), frame.height(), area.top(), area.bottom()), frame.width(),
            frame.height()};
}
