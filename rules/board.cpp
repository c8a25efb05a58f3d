// SPDX-License-Identifier: MIT
#include "board.h"

namespace {

// Three steps bring a colour back to itself, so the same move played three times cancels out. Grey
// maps to grey, which keeps holes fixed.
RingValue NextColour(RingValue value) {
    switch (value) {
        case RingValue::Blue:
            return RingValue::Red;
        case RingValue::Red:
            return RingValue::Green;
        case RingValue::Green:
            return RingValue::Blue;
        case RingValue::Grey:
            break;
    }
    return RingValue::Grey;
}

}  // namespace

std::span<const CellIndex> Board::ApplyMove(CellIndex cell) {
    const std::span<const CellIndex> neighbours = NeighbourList(cell);
    for (CellIndex n : neighbours) {
        Set(n, NextColour(At(n)));
    }
    return neighbours;
}

void Board::Set(CellIndex cell, RingValue value) {
    RingValue &held = cells_[static_cast<std::size_t>(cell)];
    // The old value leaves the tally before it is overwritten; setting an equal value nets zero.
    --tally_[ToIndex(held)];
    ++tally_[ToIndex(value)];
    held = value;
}

void Board::ResetAllBlue() {
    cells_.fill(RingValue::Blue);
    // The fill bypasses Set, so the tally is rewritten here, in RingValue order.
    tally_ = {0, kCellCount, 0, 0};
}
