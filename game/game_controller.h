// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "board.h"
#include "board_wipe.h"
#include "game_view.h"
#include "level_generator.h"
#include "level_host.h"
#include "monotonic_clock.h"
#include "random_source.h"

// The game between the window and the puzzle: it owns the board and the counters, has one
// operation for each window event, decides when a level is won and writes every text the
// window shows. It reaches the window only through GameView.
//
// Every operation may be entered again before it returns: the view's PumpEvents, called after
// each move and at each pause of a wipe, runs the handlers of whatever controls are enabled.
// The enabled state of the controls is the only guard, so no operation holds a copy of the
// state across a pump.
class GameController final : private LevelHost {
public:
    GameController(GameView &view, RandomSource &random, MonotonicClock &clock);

    // The window's events.
    void Load();
    void Unload();
    void NewGameClicked();
    void StartLevelClicked();
    void CellClicked(CellIndex index) override;
    void TimerTick();

    // The game state, read-only.
    const Board &Cells() const override { return cells_; }
    std::int64_t Level() const override { return level_; }
    std::int32_t Seconds() const { return seconds_; }
    MoveCounter MoveCount() const override { return move_count_; }
    CellIndex LastClicked() const override { return last_clicked_; }

private:
    ColourTally ColourCount() const override { return colour_count_; }
    void SetColourCount(const ColourTally &tally) override { colour_count_ = tally; }

    void WinLevel();
    void StopPlayAfterWipe();
    std::string StartLevelCaption() const;

    GameView &view_;
    RandomSource &random_;
    LevelGenerator generator_;
    BoardWipe wipe_;

    Board cells_;
    std::int64_t level_ = 0;  // 64 bits: no reachable level overflows it
    std::int32_t seconds_ = 0;
    MoveCounter move_count_ = 0;
    CellIndex last_clicked_ = 0;
    // The level generator's tally of the board, written and read only by it. The generator keeps
    // nothing of its own between calls, and a scramble can run inside another one's move (a New
    // Game clicked then), so the tally lives with the board it counts, as game state.
    ColourTally colour_count_{};
};
