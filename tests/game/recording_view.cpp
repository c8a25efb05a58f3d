// SPDX-License-Identifier: MIT
#include "recording_view.h"

#include <gtest/gtest.h>

#include <algorithm>

std::string Name(Button button) {
    return button == Button::cmdNewGame ? "cmdNewGame" : "cmdNextLevel";
}

std::string Name(Label label) {
    switch (label) {
        case Label::lblLevel:
            return "lblLevel";
        case Label::lblSeconds:
            return "lblSeconds";
        case Label::lblGameRecord:
            return "lblGameRecord";
    }
    // Reached only by a value outside the enumerators, so the function still returns a string
    // then.
    return "?";
}

void RecordingView::Record(std::string line) {
    // The failure is non-fatal: the late call is still logged and its setter still changes the
    // state.
    if (ended) ADD_FAILURE() << "view called after the program ended: " << line;
    log.push_back(std::move(line));
}

void RecordingView::SetCellPicture(CellIndex cell, RingValue value) {
    Record("picture " + std::to_string(cell) + " " + std::to_string(static_cast<int>(value)));
    pictures[static_cast<std::size_t>(cell)] = value;
}

void RecordingView::SetCellEnabled(CellIndex cell, bool enabled) {
    Record("cell " + std::to_string(cell) + (enabled ? " on" : " off"));
    cell_enabled[static_cast<std::size_t>(cell)] = enabled;
}

void RecordingView::SetButtonEnabled(Button button, bool enabled) {
    Record("button " + Name(button) + (enabled ? " on" : " off"));
    button_enabled[button] = enabled;
    // A disabled button loses the focus, as in the window.
    if (!enabled && focus == button) focus.reset();
}

void RecordingView::SetButtonCaption(Button button, const std::string &text) {
    Record("caption " + Name(button) + " " + text);
    captions[button] = text;
}

void RecordingView::FocusButton(Button button) {
    Record("focus " + Name(button));
    EXPECT_TRUE(button_enabled[button]) << "focus given to disabled " << Name(button);
    EXPECT_TRUE(visible) << "focus given before the window is shown";
    focus = button;
}

void RecordingView::SetLabelCaption(Label label, const std::string &text) {
    Record("label " + Name(label) + " " + text);
    labels[label] = text;
}

void RecordingView::SetTimerEnabled(bool enabled) {
    Record(enabled ? "timer on" : "timer off");
    timer_running = enabled;
}

void RecordingView::PumpEvents() {
    if (ended) ADD_FAILURE() << "events pumped after the program ended";
    ++pumps;
    clock_.Advance(std::chrono::milliseconds(1));
    if (on_pump) on_pump();
    // Pumps count from 1, so an event scripted for pump 0 is not delivered.
    const auto [first, last] = scripted_.equal_range(pumps);
    std::vector<Event> due;
    for (auto it = first; it != last; ++it) due.push_back(it->second);
    // Due events are copied out and erased before delivery, because a handler may pump again and
    // change the map. With two events due at pump 3, a pump inside the first handler is number 4
    // and cannot deliver the second again.
    scripted_.erase(first, last);
    for (const Event &event : due) Deliver(event);
}

void RecordingView::ShowWindow() {
    Record("show");
    visible = true;
}

void RecordingView::EndProgram() {
    Record("end");
    // Set after the "end" line is recorded, since Record would otherwise report that line as a
    // late call.
    ended = true;
    throw ProgramEnded{};
}

// True means that the handler ran and returned; a ProgramEnded thrown inside it passes through to
// the caller.
bool RecordingView::Deliver(Event event) {
    switch (event.kind) {
        case Event::NewGame:
            if (!button_enabled[Button::cmdNewGame]) return false;
            controller_->NewGameClicked();
            return true;
        case Event::StartLevel:
            if (!button_enabled[Button::cmdNextLevel]) return false;
            controller_->StartLevelClicked();
            return true;
        case Event::Cell:
            if (!cell_enabled[static_cast<std::size_t>(event.cell)]) return false;
            controller_->CellClicked(event.cell);
            return true;
        case Event::Tick:
            if (!timer_running) return false;
            controller_->TimerTick();
            return true;
        case Event::Close:
            // Closing depends on no enabled state.
            controller_->Unload();
            return true;
    }
    return false;
}

RestingControls RecordingView::Controls() const {
    // Uses at() because the map's operator[] may insert and is unavailable in a const method.
    return {.start_level_enabled = button_enabled.at(Button::cmdNextLevel),
            .new_game_enabled = button_enabled.at(Button::cmdNewGame),
            .timer_running = timer_running};
}

bool RecordingView::IsBetweenLevels() const {
    // An empty focus compares unequal, so a board without focus does not count as between levels.
    return Controls() == kBetweenLevels && focus == Button::cmdNextLevel;
}

bool RecordingView::IsPlaying() const {
    return Controls() == kPlaying && std::ranges::all_of(cell_enabled, [](bool on) { return on; });
}
