// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <limits>

#include "board.h"

// Clicks since the level began. A signed 16-bit count that stops at its largest value rather
// than wrapping: only a scramble reads it, and a wrapped, negative count would make the
// scramble play tens of thousands of extra moves.
using MoveCounter = std::int16_t;
inline constexpr MoveCounter kMaxMoveCount = std::numeric_limits<MoveCounter>::max();

// The game state a level is laid on, and the click that plays each scramble move. The
// generator reads every value at the moment it tests it, never from a copy: a scramble move
// processes window events, so a New Game or a whole level start can run inside it.
class LevelHost {
public:
    virtual std::int64_t Level() const = 0;
    virtual MoveCounter MoveCount() const = 0;
    virtual CellIndex LastClicked() const = 0;
    virtual const Board &Cells() const = 0;
    virtual ColourTally ColourCount() const = 0;
    virtual void SetColourCount(const ColourTally &tally) = 0;

    // Counts the click, records it as the last clicked cell and plays the move, exactly as a
    // player's click does.
    virtual void CellClicked(CellIndex index) = 0;

protected:
    ~LevelHost() = default;
};
