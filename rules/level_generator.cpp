// SPDX-License-Identifier: MIT
#include "level_generator.h"

#include <algorithm>

namespace {

// MoveCount stops at kMaxMoveCount, so a level above it could never be reached by the count;
// such levels are scrambled by at least kMaxMoveCount moves instead.
std::int64_t LeastMoves(std::int64_t level) { return std::min<std::int64_t>(level, kMaxMoveCount); }

bool IsBalanced(const ColourTally &tally) {
    return tally[ToIndex(RingValue::Blue)] >= kBalancedRingsPerColour &&
           tally[ToIndex(RingValue::Red)] >= kBalancedRingsPerColour &&
           tally[ToIndex(RingValue::Green)] >= kBalancedRingsPerColour;
}

}  // namespace

CellIndex LevelGenerator::RandomCell() {
    return static_cast<CellIndex>(random_.Draw() * kCellCount);
}

void LevelGenerator::LayRings(Board &cells) {
    cells.ResetAllBlue();
    int holes = 0;
    while (holes < kHolesPerLevel) {
        // A draw that lands on an existing hole is spent; the count is taken afresh.
        cells.Set(RandomCell(), RingValue::Grey);
        holes = cells.CountColours()[ToIndex(RingValue::Grey)];
    }
}

CellIndex LevelGenerator::PickCell(const LevelHost &host) {
    for (;;) {
        const CellIndex cell = RandomCell();
        if (host.Cells().At(cell) != RingValue::Grey && cell != host.LastClicked()) {
            return cell;
        }
    }
}

void LevelGenerator::Scramble(LevelHost &host) {
    // The band is chosen once: a New Game run inside a move sets the level to 0, and the
    // balanced band must still finish its board.
    if (host.Level() < kFirstBalancedLevel) {
        while (host.MoveCount() < LeastMoves(host.Level())) {
            host.CellClicked(PickCell(host));
        }
        return;
    }
    while (host.MoveCount() < LeastMoves(host.Level()) || !IsBalanced(host.ColourCount())) {
        host.CellClicked(PickCell(host));
        host.SetColourCount(host.Cells().CountColours());
    }
}
