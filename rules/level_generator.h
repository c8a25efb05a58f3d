// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "board.h"
#include "level_host.h"
#include "random_source.h"

inline constexpr int kHolesPerLevel = 6;
// Levels below this are scrambled by exactly their number of moves; from it on, by at least
// that many and until the colours are balanced.
inline constexpr std::int64_t kFirstBalancedLevel = 11;
inline constexpr int kBalancedRingsPerColour = 10;

// Lays and scrambles each level. It keeps nothing between calls: the board and the counters
// belong to the host.
class LevelGenerator {
public:
    explicit LevelGenerator(RandomSource &random) : random_(random) {}

    // One draw r, mapped to the cell floor(r * 36).
    CellIndex RandomCell();

    // All rings blue, then six grey holes at random.
    void LayRings(Board &cells);

    // Plays random moves through host.CellClicked until the level's scramble goal holds.
    void Scramble(LevelHost &host);

private:
    // A coloured cell other than the one clicked last.
    CellIndex PickCell(const LevelHost &host);

    RandomSource &random_;
};
