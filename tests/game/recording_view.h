// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fake_clock.h"
#include "game_controller.h"
#include "game_view.h"
#include "resting_states.h"

// Thrown by the view's EndProgram: the program ends there, so the controller never gets
// control back. The test catches it where the real program would be gone.
struct ProgramEnded {};

// A user's action, delivered as the window would deliver it: only to an enabled control.
struct Event {
    enum Kind { NewGame, StartLevel, Cell, Tick, Close } kind;
    CellIndex cell = 0;
};

// A window stand-in that keeps the state a real window keeps (pictures, enabled states,
// captions, focus, timer), logs every view call in order, and can deliver scripted events
// inside a chosen PumpEvents call, so that handlers nest as they do in the real event loop.
// Each pump moves the fake clock on by one millisecond, so a pause takes ten pumps.
class RecordingView final : public GameView {
public:
    explicit RecordingView(FakeClock &clock) : clock_(clock) { cell_enabled.fill(true); }

    void Attach(GameController &controller) { controller_ = &controller; }

    // GameView
    void SetCellPicture(CellIndex cell, RingValue value) override;
    void SetCellEnabled(CellIndex cell, bool enabled) override;
    void SetButtonEnabled(Button button, bool enabled) override;
    void SetButtonCaption(Button button, const std::string &text) override;
    void FocusButton(Button button) override;
    void SetLabelCaption(Label label, const std::string &text) override;
    void SetTimerEnabled(bool enabled) override;
    void PumpEvents() override;
    void ShowWindow() override;
    [[noreturn]] void EndProgram() override;

    // The user acts now. Returns false when the target is disabled and nothing is called.
    bool Deliver(Event event);
    // Delivers `event` inside the `pump`-th call of PumpEvents, counted from the view's start.
    void DeliverAtPump(std::size_t pump, Event event) { scripted_.emplace(pump, event); }
    // Runs on every pump, before any scripted event.
    std::function<void()> on_pump;

    RestingControls Controls() const;
    bool IsBetweenLevels() const;  // kBetweenLevels, with the focus on Start Level
    bool IsPlaying() const;        // kPlaying, with every cell enabled

    std::array<std::optional<RingValue>, kCellCount> pictures{};
    std::array<bool, kCellCount> cell_enabled{};
    std::map<Button, bool> button_enabled{{Button::cmdNewGame, false},
                                          {Button::cmdNextLevel, false}};
    std::map<Button, std::string> captions{{Button::cmdNewGame, "New Game"},
                                           {Button::cmdNextLevel, "Start level 1"}};
    std::map<Label, std::string> labels{{Label::lblLevel, "Level: 0"},
                                        {Label::lblSeconds, "Seconds: 0"},
                                        {Label::lblGameRecord, "Game Record:"}};
    std::optional<Button> focus;
    bool timer_running = false;
    bool visible = false;
    bool ended = false;
    std::size_t pumps = 0;
    std::vector<std::string> log;  // one line per view call, pumps left out

private:
    void Record(std::string line);

    FakeClock &clock_;
    GameController *controller_ = nullptr;
    std::multimap<std::size_t, Event> scripted_;
};

std::string Name(Button button);
std::string Name(Label label);
