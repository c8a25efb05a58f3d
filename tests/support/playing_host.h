// SPDX-License-Identifier: MIT
#pragma once

#include "board.h"
#include "level_host.h"

// The game state a level is laid on, with a click that does what the game's click does to the
// state: counts (stopping at the count's largest value), records the cell, plays the move.
// It stands for GameController's click, which the rules tests cannot reach from their layer;
// the game tests play the same clicks through both and require the same state
// (PlayingHostClicksAsTheControllerDoes).
class PlayingHost : public LevelHost {
public:
    std::int64_t Level() const override { return level; }
    MoveCounter MoveCount() const override { return move_count; }
    CellIndex LastClicked() const override { return last_clicked; }
    const Board &Cells() const override { return cells; }
    ColourTally ColourCount() const override { return colour_count; }
    void SetColourCount(const ColourTally &tally) override { colour_count = tally; }

    void CellClicked(CellIndex index) override {
        if (move_count < kMaxMoveCount) ++move_count;
        last_clicked = index;
        if (cells.At(index) != RingValue::Grey) cells.ApplyMove(index);
    }

    Board cells;
    std::int64_t level = 1;
    MoveCounter move_count = 0;
    CellIndex last_clicked = 0;
    ColourTally colour_count{};
};
