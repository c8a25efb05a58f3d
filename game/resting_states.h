// SPDX-License-Identifier: MIT
#pragma once

// The two states in which the game waits for the player, once every operation has returned, as
// the controls the controller enables show them. A view, or a test reading one, can tell from
// these alone whether the game is at rest; every other combination is one the game passes
// through inside an operation, a wipe or a scramble.
struct RestingControls {
    bool start_level_enabled;
    bool new_game_enabled;
    bool timer_running;

    friend bool operator==(const RestingControls &, const RestingControls &) = default;
};

// Between levels, before the first or after a win: only Start Level can be pressed, and it has
// the focus; the seconds stand still.
inline constexpr RestingControls kBetweenLevels{
    .start_level_enabled = true, .new_game_enabled = false, .timer_running = false};
// Playing a level: New Game and every cell can be pressed, and the seconds run.
inline constexpr RestingControls kPlaying{
    .start_level_enabled = false, .new_game_enabled = true, .timer_running = true};
