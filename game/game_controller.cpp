// SPDX-License-Identifier: MIT
#include "game_controller.h"

#include <chrono>

namespace {

std::uint64_t TimeOfDaySeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

GameController::GameController(GameView &view, RandomSource &random, MonotonicClock &clock)
    : view_(view), random_(random), generator_(random), wipe_(view, clock) {}

void GameController::Load() {
    view_.ShowWindow();
    random_.Seed(TimeOfDaySeed());
    NewGameClicked();
}

void GameController::Unload() { view_.EndProgram(); }

void GameController::NewGameClicked() {
    // Off before anything else: the wipe pumps events, and a click on a New Game still enabled
    // there would start a whole wipe inside this one, and so on without bound.
    view_.SetButtonEnabled(Button::cmdNewGame, false);
    view_.SetButtonEnabled(Button::cmdNextLevel, false);
    view_.SetTimerEnabled(false);
    wipe_.ClearScreen();
    StopPlayAfterWipe();
    view_.SetLabelCaption(Label::lblGameRecord, "Game Record:");
    level_ = 0;
    view_.SetButtonCaption(Button::cmdNextLevel, StartLevelCaption());
    view_.SetLabelCaption(Label::lblLevel, "Level: 0");
    view_.SetLabelCaption(Label::lblSeconds, "Seconds: 0");
    seconds_ = 0;
    view_.SetButtonEnabled(Button::cmdNextLevel, true);
    view_.FocusButton(Button::cmdNextLevel);
}

void GameController::StartLevelClicked() {
    view_.SetButtonEnabled(Button::cmdNextLevel, false);
    ++level_;
    view_.SetButtonEnabled(Button::cmdNewGame, true);
    view_.SetTimerEnabled(true);
    move_count_ = 0;
    generator_.LayRings(cells_);
    // Scramble moves redraw only the cells they change.
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        view_.SetCellPicture(cell, cells_.At(cell));
    }
    generator_.Scramble(*this);
    // Read afresh: a New Game or another level start may have run inside the scramble.
    view_.SetLabelCaption(Label::lblLevel, "Level: " + std::to_string(level_));
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        view_.SetCellEnabled(cell, true);
    }
}

void GameController::CellClicked(CellIndex index) {
    // The count stops at its largest value instead of wrapping; see MoveCounter.
    if (move_count_ < kMaxMoveCount) ++move_count_;
    last_clicked_ = index;
    if (cells_.At(index) == RingValue::Grey) return;

    for (CellIndex n : cells_.ApplyMove(index)) {
        view_.SetCellPicture(n, cells_.At(n));
    }
    view_.PumpEvents();
    // A click handled inside that pump may already have won the level; the board is then
    // still solved here and the won-level steps run a second time.
    if (cells_.IsSolved()) WinLevel();
}

void GameController::WinLevel() {
    view_.SetTimerEnabled(false);
    view_.SetButtonEnabled(Button::cmdNewGame, false);
    view_.SetLabelCaption(Label::lblGameRecord, "Game Record: Lvl: " + std::to_string(level_) +
                                                    " Sec: " + std::to_string(seconds_));
    wipe_.ClearScreen();
    StopPlayAfterWipe();
    view_.SetButtonEnabled(Button::cmdNextLevel, true);
    view_.FocusButton(Button::cmdNextLevel);
    view_.SetButtonCaption(Button::cmdNextLevel, StartLevelCaption());
}

// A level can start inside a wipe: a level won while the start-level button was still
// enabled offers that button before the outer wipe ends. The outer operation then goes on to
// the state between levels, so what that level start set going, the timer and the New Game
// button, is stopped again. A New Game leaves nothing enabled during its wipe, so there this
// only confirms the state between levels.
void GameController::StopPlayAfterWipe() {
    view_.SetTimerEnabled(false);
    view_.SetButtonEnabled(Button::cmdNewGame, false);
}

void GameController::TimerTick() {
    ++seconds_;
    view_.SetLabelCaption(Label::lblSeconds, "Seconds: " + std::to_string(seconds_));
}

std::string GameController::StartLevelCaption() const {
    return "Start Level " + std::to_string(level_ + 1);
}
