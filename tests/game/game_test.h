// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fake_clock.h"
#include "game_controller.h"
#include "recording_view.h"
#include "scripted_random_source.h"

// A whole game, headless: the controller against a recording view, a fake clock and draws
// that are scripted where a test needs particular cells and seeded elsewhere.
class GameTest : public testing::Test {
protected:
    GameTest() {
        view.Attach(controller);
        random.ThenSeeded(1);
    }

    // Loads the game and starts level 1 with holes at 0, 18, 9, 27, 32 and 3 and its one
    // scramble move on 14, which reddens 7, 8, 13, 15, 19, 20 and 21 and meets the hole 9.
    void StartLevelOneWithItsMoveOn14() {
        controller.Load();
        ScriptHolesAt0_18_9_27_32_3(random);
        random.AppendCell(14);
        StartLevel();
    }

    // Presses the start-level button and returns the cells of the scramble's moves in order.
    std::vector<CellIndex> StartLevel() {
        std::vector<CellIndex> moves;
        MoveCounter counted = 0;
        view.on_pump = [&] {
            if (controller.MoveCount() == counted) return;
            counted = controller.MoveCount();
            moves.push_back(controller.LastClicked());
        };
        EXPECT_TRUE(view.Deliver({Event::StartLevel}));
        view.on_pump = nullptr;
        return moves;
    }

    // Plays every scramble move twice more, which completes each move's cycle of three and
    // so solves the board whatever the order. Clicks after the win meet disabled cells.
    void Solve(const std::vector<CellIndex> &moves) {
        for (CellIndex cell : moves) {
            view.Deliver({Event::Cell, cell});
            view.Deliver({Event::Cell, cell});
        }
    }

    void Ticks(int count) {
        for (int i = 0; i < count; ++i) EXPECT_TRUE(view.Deliver({Event::Tick}));
    }

    // Between levels after a New Game: counters and texts reset, a grey disabled board.
    void ExpectWaitingForLevelOne() {
        EXPECT_EQ(controller.Level(), 0);
        EXPECT_EQ(controller.Seconds(), 0);
        EXPECT_EQ(view.labels[Label::lblLevel], "Level: 0");
        EXPECT_EQ(view.labels[Label::lblSeconds], "Seconds: 0");
        EXPECT_EQ(view.labels[Label::lblGameRecord], "Game Record:");
        EXPECT_EQ(view.captions[Button::cmdNextLevel], "Start Level 1");
        EXPECT_TRUE(view.IsBetweenLevels());
        EXPECT_TRUE(BoardWipedAndDisabled());
    }

    bool BoardWipedAndDisabled() const {
        for (CellIndex cell = 0; cell < kCellCount; ++cell) {
            const auto i = static_cast<std::size_t>(cell);
            if (view.cell_enabled[i] || view.pictures[i] != RingValue::Grey) return false;
        }
        return true;
    }

    bool AllCellsEnabled() const {
        return std::ranges::all_of(view.cell_enabled, [](bool on) { return on; });
    }

    FakeClock clock;
    RecordingView view{clock};
    ScriptedRandomSource random;
    GameController controller{view, random, clock};
};
