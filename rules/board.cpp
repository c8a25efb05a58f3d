#include "board.h"

#include <algorithm>

namespace {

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

bool Board::IsSolved() const {
    return std::ranges::none_of(
        cells_, [](RingValue v) { return v == RingValue::Red || v == RingValue::Green; });
}

ColourTally Board::CountColours() const {
    ColourTally tally{};
    for (RingValue v : cells_) {
        ++tally[ToIndex(v)];
    }
    return tally;
}

void Board::ResetAllBlue() { cells_.fill(RingValue::Blue); }
