// SPDX-License-Identifier: MIT
// A game played far past the range of the 16-bit move count, through the controller, against a
// window that draws nothing: every level is started, scrambled and solved, and the levels above
// the count's range still end their scrambles.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "balanced_tally.h"
#include "engine_random_source.h"
#include "fake_clock.h"
#include "game_controller.h"
#include "game_view.h"

namespace {

using namespace std::chrono_literals;

// A window that shows nothing and counts, per cell, the moves played while it is told to:
// each coloured click pumps events exactly once, right after its move.
class CountingView final : public GameView {
public:
    void SetCellPicture(CellIndex, RingValue) override {}
    void SetCellEnabled(CellIndex, bool) override {}
    void SetButtonEnabled(Button, bool) override {}
    void SetButtonCaption(Button, const std::string &) override {}
    void FocusButton(Button) override {}
    void SetLabelCaption(Label, const std::string &) override {}
    void SetTimerEnabled(bool) override {}
    void PumpEvents() override {
        if (counting) ++moves[static_cast<std::size_t>(controller->LastClicked())];
    }
    void ShowWindow() override {}
    [[noreturn]] void EndProgram() override { std::abort(); }

    const GameController *controller = nullptr;
    bool counting = false;
    std::array<long long, kCellCount> moves{};
};

TEST(LongPlayTest, AGamePastLevel32767KeepsEndingItsScrambles) {
    CountingView view;
    EngineRandomSource random;
    FakeClock clock;
    clock.step_per_read = 10ms;  // a pause is over at its first look at the clock
    GameController controller(view, random, clock);
    view.controller = &controller;
    controller.Load();
    random.Seed(2024);

    const std::int64_t last_level = std::int64_t{kMaxMoveCount} + 3;
    while (controller.Level() < last_level) {
        view.moves.fill(0);
        view.counting = true;
        controller.StartLevelClicked();
        view.counting = false;
        const std::int64_t level = controller.Level();
        ASSERT_EQ(controller.Cells().CountColours()[0], 6);
        if (level > kMaxMoveCount) {
            // The count stopped at its largest value; the scramble ended all the same, once
            // the colours were balanced.
            ASSERT_EQ(controller.MoveCount(), kMaxMoveCount);
            ASSERT_EQ(controller.Cells().CountColours(), kBalancedTally);
        } else {
            ASSERT_GE(controller.MoveCount(), level);
        }
        // Each cell's moves, brought up to a multiple of three, leave every ring blue.
        for (CellIndex cell = 0; cell < kCellCount; ++cell) {
            for (long long k = view.moves[static_cast<std::size_t>(cell)];
                 k % 3 != 0 && !controller.Cells().IsSolved(); ++k) {
                controller.CellClicked(cell);
            }
        }
        ASSERT_TRUE(controller.Cells().IsSolved()) << "level " << level;
    }
    EXPECT_EQ(controller.Level(), last_level);
}

}  // namespace
