// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include "balanced_tally.h"
#include "engine_random_source.h"
#include "level_generator.h"
#include "playing_host.h"
#include "ring_value_printer.h"
#include "scripted_random_source.h"

namespace {

// A host that also records every click and the board's tally after it, and can run a scripted
// action inside the click, as a window event handled during a scramble move would.
class RecordingHost final : public PlayingHost {
public:
    void CellClicked(CellIndex index) override {
        PlayingHost::CellClicked(index);
        clicks.push_back(index);
        tallies.push_back(cells.CountColours());
        if (inside_click) inside_click(clicks.size());
    }

    std::vector<CellIndex> clicks;
    std::vector<ColourTally> tallies;  // the board's tally after each click
    std::function<void(std::size_t click_number)> inside_click;
};

TEST(RandomCellTest, MapsADrawToTheWholePartOfItsProductWith36) {
    const double largest_below_one = std::nextafter(1.0, 0.0);
    ScriptedRandomSource random{0.0, 0.5, 0.75, largest_below_one, 1.0 / 36.0 - 1e-12, 1.0 / 36.0};
    LevelGenerator generator(random);
    for (CellIndex expected : {0, 18, 27, 35, 0, 1}) EXPECT_EQ(generator.RandomCell(), expected);
}

TEST(LayRingsTest, SpendsDrawsThatHitAHoleAndStopsAtSixHoles) {
    ScriptedRandomSource random;
    ScriptHolesAt0_18_9_27_32_3(random);
    random.Append(0.3);  // left for a loop that would not stop at six
    LevelGenerator generator(random);
    Board cells;
    cells.Set(20, RingValue::Green);  // whatever the last level left is reset
    generator.LayRings(cells);
    EXPECT_EQ(random.Used(), 7u);
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        const bool hole =
            cell == 0 || cell == 18 || cell == 9 || cell == 27 || cell == 32 || cell == 3;
        EXPECT_EQ(cells.At(cell), hole ? RingValue::Grey : RingValue::Blue) << "cell " << cell;
    }
}

TEST(LayRingsTest, AlwaysLeavesSixHolesAndThirtyBlueRings) {
    EngineRandomSource random;
    random.Seed(7);
    LevelGenerator generator(random);
    for (int level = 0; level < 200; ++level) {
        Board cells;
        generator.LayRings(cells);
        ASSERT_EQ(cells.CountColours(), (ColourTally{6, 30, 0, 0}));
    }
}

// Lays a board with holes at the given cells and everything else blue.
Board BoardWithHoles(const std::vector<CellIndex> &holes) {
    Board board;
    board.ResetAllBlue();
    for (CellIndex hole : holes) board.Set(hole, RingValue::Grey);
    return board;
}

// A scramble of scripted draws on a board with the given holes: the cells it clicks, and
// whether it leaves the board solved. Every draw is used: none is left over.
struct ScriptedScramble {
    const char *name;
    std::vector<CellIndex> draws;
    std::vector<CellIndex> holes;
    CellIndex last_clicked;  // before the level began
    std::int64_t level;
    std::vector<CellIndex> clicks;
    bool solved;
};

void PrintTo(const ScriptedScramble &scramble, std::ostream *os) { *os << scramble.name; }

class ScriptedScrambleTest : public testing::TestWithParam<ScriptedScramble> {};

TEST_P(ScriptedScrambleTest, ClicksTheCellsItMustAndSpendsEveryDraw) {
    const ScriptedScramble &scramble = GetParam();
    ScriptedRandomSource random;
    for (CellIndex cell : scramble.draws) random.AppendCell(cell);
    LevelGenerator generator(random);
    RecordingHost host;
    host.cells = BoardWithHoles(scramble.holes);
    host.last_clicked = scramble.last_clicked;
    host.level = scramble.level;
    generator.Scramble(host);
    EXPECT_EQ(host.clicks, scramble.clicks);
    EXPECT_EQ(host.cells.IsSolved(), scramble.solved);
    EXPECT_EQ(random.Remaining(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Scrambles, ScriptedScrambleTest,
    testing::Values(
        // Cell 0 is the last clicked cell at program start, although nothing was clicked.
        ScriptedScramble{"RejectsHolesAndTheLastClickedCellZeroAtProgramStartIncluded",
                         {0, 5, 0, 5, 14},
                         {5, 6, 11, 20, 30, 31},
                         0,
                         1,
                         {14},
                         false},
        // 8 was clicked before the level began.
        ScriptedScramble{"NeverRepeatsTheCellClickedLastIncludingTheOneBeforeTheLevel",
                         {8, 8, 9, 9, 9, 8},
                         {0, 1, 2, 3, 4, 5},
                         8,
                         2,
                         {9, 8},
                         false},
        ScriptedScramble{"AFirstMoveWithOnlyHoleNeighboursLeavesALevelOneBoardSolved",
                         {0},
                         {1, 6, 7, 20, 21, 35},
                         14,
                         1,
                         {0},
                         true}),
    [](const testing::TestParamInfo<ScriptedScramble> &info) { return info.param.name; });

class CountBandTest : public testing::TestWithParam<int> {};

TEST_P(CountBandTest, PlaysExactlyTheLevelsNumberOfMovesNeverTheSameCellTwiceInARow) {
    const int level = GetParam();
    EngineRandomSource random;
    random.Seed(static_cast<std::uint64_t>(level));
    LevelGenerator generator(random);
    for (int round = 0; round < 50; ++round) {
        RecordingHost host;
        generator.LayRings(host.cells);
        host.level = level;
        host.last_clicked = round % kCellCount;
        const CellIndex before = host.last_clicked;
        const Board laid = host.cells;
        generator.Scramble(host);
        ASSERT_EQ(host.move_count, level);
        ASSERT_EQ(host.clicks.size(), static_cast<std::size_t>(level));
        EXPECT_NE(host.clicks.front(), before);
        for (std::size_t i = 0; i < host.clicks.size(); ++i) {
            EXPECT_NE(laid.At(host.clicks[i]), RingValue::Grey);
            if (i > 0) {
                EXPECT_NE(host.clicks[i], host.clicks[i - 1]);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, CountBandTest, testing::Values(1, 2, 5, 9, 10));

class BalancedBandTest : public testing::TestWithParam<int> {};

// The scramble stops at the first test after the level's number of moves at which the board
// holds ten rings of each colour: never earlier, even when a board before that was balanced.
TEST_P(BalancedBandTest, StopsAtTheFirstBalancedBoardOnceTheLevelsMovesArePlayed) {
    const int level = GetParam();
    EngineRandomSource random;
    random.Seed(1000 + static_cast<std::uint64_t>(level));
    LevelGenerator generator(random);
    int balanced_too_early = 0;
    for (int round = 0; round < 100; ++round) {
        RecordingHost host;
        generator.LayRings(host.cells);
        host.level = level;
        generator.Scramble(host);
        const std::size_t moves = host.clicks.size();
        ASSERT_GE(moves, static_cast<std::size_t>(level));
        ASSERT_EQ(host.tallies.back(), kBalancedTally);
        EXPECT_EQ(host.colour_count, kBalancedTally);
        EXPECT_EQ(host.move_count, static_cast<MoveCounter>(moves));
        for (std::size_t i = level; i < moves; ++i) {
            ASSERT_NE(host.tallies[i - 1], kBalancedTally)
                << "passed a balanced board after move " << i;
        }
        for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(level) && i < moves; ++i) {
            if (host.tallies[i] == kBalancedTally) ++balanced_too_early;
        }
    }
    // The rounds did meet balanced boards before the level's number of moves, and went on.
    EXPECT_GT(balanced_too_early, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, BalancedBandTest, testing::Values(11, 15, 40));

TEST(BalancedBandTest, EndsRightAfterTheLevelsLastMoveWhenThatBoardIsBalanced) {
    // Seeded search for a scramble of exactly 11 moves, which the stopping rule must allow.
    EngineRandomSource random;
    random.Seed(99);
    LevelGenerator generator(random);
    bool found = false;
    for (int round = 0; round < 5000 && !found; ++round) {
        RecordingHost host;
        generator.LayRings(host.cells);
        host.level = 11;
        generator.Scramble(host);
        found = host.move_count == 11;
    }
    EXPECT_TRUE(found);
}

// A scramble on a freshly laid board, with the window's handlers that can run inside one of
// its moves: a New Game, which sets the level to 0, and a level start, which lays a fresh
// board and scrambles it with a scramble of its own.
class NestedScrambleTest : public testing::Test {
protected:
    NestedScrambleTest() {
        random.Seed(3);
        generator.LayRings(host.cells);
    }

    void NewGameInside(std::size_t at_click) {
        host.inside_click = [this, at_click](std::size_t click) {
            if (click == at_click) host.level = 0;
        };
    }

    void StartLevelInside(std::size_t at_click) {
        host.inside_click = [this, at_click](std::size_t click) {
            if (click != at_click) return;
            ++host.level;
            host.move_count = 0;
            generator.LayRings(host.cells);
            generator.Scramble(host);
            clicks_when_nested_scramble_ended = host.clicks.size();
        };
    }

    EngineRandomSource random;
    LevelGenerator generator{random};
    RecordingHost host;
    std::size_t clicks_when_nested_scramble_ended = 0;
};

TEST_F(NestedScrambleTest, NewGameInsideACountBandMoveEndsTheScrambleAtItsNextTest) {
    host.level = 5;
    NewGameInside(2);
    generator.Scramble(host);
    EXPECT_EQ(host.clicks.size(), 2u);
}

TEST_F(NestedScrambleTest, NewGameInsideABalancedBandMoveStillBalancesTheBoard) {
    host.level = 12;
    NewGameInside(2);
    generator.Scramble(host);
    EXPECT_EQ(host.cells.CountColours(), kBalancedTally);
    EXPECT_EQ(host.level, 0);
}

TEST_F(NestedScrambleTest, ALevelStartedInsideACountBandMoveEndsBothScrambles) {
    host.level = 4;
    StartLevelInside(3);
    generator.Scramble(host);
    EXPECT_EQ(host.level, 5);
    EXPECT_EQ(host.move_count, 5);
    EXPECT_EQ(host.clicks.size(), 3u + 5u);
    EXPECT_EQ(host.clicks.size(), clicks_when_nested_scramble_ended);
}

TEST_F(NestedScrambleTest, ALevelStartedInsideABalancedBandMoveIsNotScrambledFurther) {
    host.level = 12;
    StartLevelInside(2);
    generator.Scramble(host);
    EXPECT_EQ(host.level, 13);
    EXPECT_EQ(host.cells.CountColours(), kBalancedTally);
    EXPECT_EQ(host.clicks.size(), clicks_when_nested_scramble_ended);
}

// MoveCount stops at the largest 16-bit count; a level above it must still finish its
// scramble instead of waiting for a count it can never reach.
class MoveCountLimitTest : public testing::TestWithParam<std::int64_t> {};

TEST_P(MoveCountLimitTest, ScrambleEndsAtLevelsBeyondTheCountsRange) {
    EngineRandomSource random;
    random.Seed(5);
    LevelGenerator generator(random);
    RecordingHost host;
    generator.LayRings(host.cells);
    host.level = GetParam();
    generator.Scramble(host);
    EXPECT_EQ(host.move_count, kMaxMoveCount);
    EXPECT_GE(host.clicks.size(), static_cast<std::size_t>(kMaxMoveCount));
    EXPECT_EQ(host.cells.CountColours(), kBalancedTally);
}

INSTANTIATE_TEST_SUITE_P(Levels, MoveCountLimitTest,
                         testing::Values(std::int64_t{kMaxMoveCount},
                                         std::int64_t{kMaxMoveCount} + 1, std::int64_t{1} << 40));

}  // namespace
