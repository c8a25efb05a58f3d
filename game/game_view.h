// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "board.h"

enum class Button { cmdNewGame, cmdNextLevel };
enum class Label { lblLevel, lblSeconds, lblGameRecord };

// What the game controller asks of the window. The window draws, enables and times; every
// decision stays with the controller, which therefore also runs against a test's view.
class GameView {
public:
    // The cell shows the ring picture of `value`.
    virtual void SetCellPicture(CellIndex cell, RingValue value) = 0;
    // A disabled cell keeps its picture and reports no clicks.
    virtual void SetCellEnabled(CellIndex cell, bool enabled) = 0;
    // A disabled button reports no clicks and ignores keys.
    virtual void SetButtonEnabled(Button button, bool enabled) = 0;
    virtual void SetButtonCaption(Button button, const std::string &text) = 0;
    virtual void FocusButton(Button button) = 0;
    virtual void SetLabelCaption(Label label, const std::string &text) = 0;
    // While the timer runs, the window calls TimerTick once a second, the first a second after
    // it starts.
    virtual void SetTimerEnabled(bool enabled) = 0;
    // Handles every window event pending now, running its handler, and returns without
    // waiting. Handlers of enabled controls can therefore run inside the controller's own
    // operations.
    virtual void PumpEvents() = 0;
    virtual void ShowWindow() = 0;
    // Ends the program at once, abandoning whatever operation was running.
    [[noreturn]] virtual void EndProgram() = 0;

protected:
    ~GameView() = default;
};
