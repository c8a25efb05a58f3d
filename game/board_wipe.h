// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <chrono>

#include "board.h"
#include "game_view.h"
#include "monotonic_clock.h"

// The order in which the wipe turns the cells grey: an inward spiral from the top left,
// clockwise, ending with the middle cells 20 and 21.
inline constexpr std::array<CellIndex, kCellCount> kSpiralOrder{
    0,  1,  2,  3,  4,  5,   // top row, left to right
    11, 17, 23, 29,          // right column, downwards
    35, 34, 33, 32, 31, 30,  // bottom row, right to left
    24, 18, 12, 6,           // left column, upwards
    7,  8,  9,  10,          // second row, left to right
    16, 22,                  // fifth column, downwards
    28, 27, 26, 25,          // fifth row, right to left
    19, 13,                  // second column, upwards
    14, 15,                  // third row, left to right
    20, 21,                  // fourth row, left to right
};

inline constexpr std::chrono::milliseconds kPauseLength{10};

// Takes the board out of play and wipes it to grey one cell at a time, so the player sees it
// go. It changes only what the window shows, never the board's values.
class BoardWipe {
public:
    BoardWipe(GameView &view, MonotonicClock &clock) : view_(view), clock_(clock) {}

    // Disables every cell, then turns them grey in spiral order with a pause after each.
    void ClearScreen();

    // Waits kPauseLength while keeping the window alive: it pumps events instead of sleeping.
    void Pause();

private:
    GameView &view_;
    MonotonicClock &clock_;
};
