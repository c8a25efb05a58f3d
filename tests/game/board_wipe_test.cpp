// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_wipe.h"
#include "fake_clock.h"
#include "recording_view.h"

namespace {

using namespace std::chrono_literals;

TEST(BoardWipeTest, DisablesEveryCellFirstThenGreysThemAlongTheSpiral) {
    FakeClock clock;
    RecordingView view(clock);
    BoardWipe wipe(view, clock);
    // Gives one cell a colour before the wipe, then drops that call's own entry, since the whole
    // log is compared below.
    view.SetCellPicture(4, RingValue::Red);
    view.log.clear();

    wipe.ClearScreen();

    std::vector<std::string> expected;
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        expected.push_back("cell " + std::to_string(cell) + " off");
    }
    // Clockwise and inward on the 6 by 6 board, except that the centre ends 15, 20, 21 rather than
    // turning back through 21 to 20.
    for (CellIndex cell : {0,  1, 2, 3, 4, 5,  11, 17, 23, 29, 35, 34, 33, 32, 31, 30, 24, 18,
                           12, 6, 7, 8, 9, 10, 16, 22, 28, 27, 26, 25, 19, 13, 14, 15, 20, 21}) {
        expected.push_back("picture " + std::to_string(cell) + " 0");
    }
    EXPECT_EQ(view.log, expected);
    // The view adds 1 ms a pump, so a 10 ms pause takes 10 pumps.
    EXPECT_EQ(view.pumps, 36u * 10u);  // one pause after every cell
}

struct PauseCase {
    // Also becomes the test's name, so only letters, digits and underscores fit.
    const char *name;
    // Whole clock advance of one pump, at least 1 ms because the view's share is subtracted from
    // it.
    std::chrono::nanoseconds per_pump;
    std::chrono::nanoseconds per_read;
    std::size_t pumps;
    friend void PrintTo(const PauseCase &c, std::ostream *os) { *os << c.name; }
};

class PauseTest : public testing::TestWithParam<PauseCase> {};

TEST_P(PauseTest, PumpsUntilTenMillisecondsHavePassed) {
    const PauseCase &c = GetParam();
    FakeClock clock;
    clock.step_per_read = c.per_read;
    RecordingView view(clock);
    view.on_pump = [&] { clock.Advance(c.per_pump - 1ms); };  // the view itself adds 1 ms
    BoardWipe(view, clock).Pause();
    EXPECT_EQ(view.pumps, c.pumps);
}

// Pumps of 3 ms reach 9 ms after three, so a fourth is needed; nine of 1.1 ms reach only 9.9 ms.
// In the last case reading the clock itself uses up the 10 ms.
INSTANTIATE_TEST_SUITE_P(Clocks, PauseTest,
                         testing::Values(PauseCase{"OneMillisecondAPump", 1ms, 0ns, 10},
                                         PauseCase{"ThreeMillisecondsAPump", 3ms, 0ns, 4},
                                         PauseCase{"JustShortAfterNinePumps", 1ms + 100us, 0ns, 10},
                                         PauseCase{"TimeUpAtTheFirstTestPumpsNothing", 1ms, 10ms,
                                                   0}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
