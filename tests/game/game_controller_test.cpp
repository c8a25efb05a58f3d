// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "balanced_tally.h"
#include "game_test.h"
#include "playing_host.h"
#include "ring_value_printer.h"

namespace {

using Log = std::vector<std::string>;

// Holes at 1, 6 and 7 leave cell 0 a ring whose move changes nothing.
void ScriptHolesAroundCell0(ScriptedRandomSource &random) {
    random.AppendCells({1, 6, 7, 20, 21, 35});
}

TEST_F(GameTest, AfterLoadTheWindowWaitsForLevelOne) {
    controller.Load();
    EXPECT_EQ(view.log.front(), "show");
    EXPECT_TRUE(view.visible);
    ExpectWaitingForLevelOne();
}

// Seeded once, at load, before anything is drawn: otherwise every launch would lay the same
// levels, or a game would lay them again from the same seed.
TEST_F(GameTest, LoadSeedsTheRandomSourceOnceFromTheTimeOfDayBeforeTheFirstDraw) {
    const auto now = [] { return std::chrono::system_clock::now().time_since_epoch().count(); };
    const auto before = static_cast<std::uint64_t>(now());
    controller.Load();
    const auto after = static_cast<std::uint64_t>(now());
    ASSERT_EQ(random.seedings.size(), 1u);
    EXPECT_EQ(random.seedings[0].draws_before, 0u);
    EXPECT_GE(random.seedings[0].seed, before);
    EXPECT_LE(random.seedings[0].seed, after);

    Solve(StartLevel());
    StartLevel();
    view.Deliver({Event::NewGame});
    StartLevel();
    EXPECT_EQ(random.seedings.size(), 1u);
}

// No cell has been clicked since the program started, so the pick refuses cell 0 as the cell
// clicked last, although it is a ring.
TEST_F(GameTest, TheFirstScrambleOfTheProgramRefusesCellZero) {
    controller.Load();
    random.AppendCells({5, 6, 11, 20, 30, 31});  // holes, none of them cell 0
    random.AppendCells({0, 14});

    EXPECT_EQ(StartLevel(), (std::vector<CellIndex>{14}));
    EXPECT_EQ(controller.Cells().At(0), RingValue::Blue);
    EXPECT_EQ(random.Remaining(), 0u);
}

TEST_F(GameTest, StartingLevelOneLaysScramblesAndOnlyThenEnablesTheBoard) {
    controller.Load();
    view.log.clear();
    ScriptHolesAt0_18_9_27_32_3(random);
    random.AppendCells({0, 14});  // cell 0 is both a hole and the last clicked cell

    StartLevel();

    Log expected = {"button cmdNextLevel off", "button cmdNewGame on", "timer on"};
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        const bool hole =
            cell == 0 || cell == 18 || cell == 9 || cell == 27 || cell == 32 || cell == 3;
        expected.push_back("picture " + std::to_string(cell) + (hole ? " 0" : " 1"));
    }
    // The scramble's move on 14 redraws its neighbours in visiting order, the hole 9 included.
    for (const char *line : {"picture 7 2", "picture 8 2", "picture 9 0", "picture 15 2",
                             "picture 21 2", "picture 20 2", "picture 19 2", "picture 13 2"}) {
        expected.push_back(line);
    }
    expected.push_back("label lblLevel Level: 1");
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        expected.push_back("cell " + std::to_string(cell) + " on");
    }
    EXPECT_EQ(view.log, expected);
    EXPECT_EQ(controller.Level(), 1);
    EXPECT_EQ(controller.MoveCount(), 1);
    EXPECT_EQ(controller.LastClicked(), 14);
    EXPECT_TRUE(view.IsPlaying());
    EXPECT_EQ(random.Remaining(), 0u);
}

TEST_F(GameTest, AClickOnAHoleIsCountedButChangesAndRedrawsNothing) {
    StartLevelOneWithItsMoveOn14();
    const Board before = controller.Cells();
    view.log.clear();
    const std::size_t pumps = view.pumps;

    EXPECT_TRUE(view.Deliver({Event::Cell, 9}));

    EXPECT_TRUE(view.log.empty());
    EXPECT_EQ(view.pumps, pumps);
    EXPECT_EQ(controller.Cells(), before);
    EXPECT_EQ(controller.MoveCount(), 2);
    EXPECT_EQ(controller.LastClicked(), 9);
}

TEST_F(GameTest, WinningShowsTheRecordAndTheSecondsRunOnIntoTheNextLevel) {
    StartLevelOneWithItsMoveOn14();
    Ticks(12);
    EXPECT_EQ(view.labels[Label::lblSeconds], "Seconds: 12");
    view.Deliver({Event::Cell, 14});
    EXPECT_TRUE(view.IsPlaying());
    view.log.clear();

    view.Deliver({Event::Cell, 14});

    Log expected = {"picture 7 1",
                    "picture 8 1",
                    "picture 9 0",
                    "picture 15 1",
                    "picture 21 1",
                    "picture 20 1",
                    "picture 19 1",
                    "picture 13 1",
                    "timer off",
                    "button cmdNewGame off",
                    "label lblGameRecord Game Record: Lvl: 1 Sec: 12"};
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        expected.push_back("cell " + std::to_string(cell) + " off");
    }
    for (CellIndex cell : kSpiralOrder)
        expected.push_back("picture " + std::to_string(cell) + " 0");
    for (const char *line : {"timer off", "button cmdNewGame off", "button cmdNextLevel on",
                             "focus cmdNextLevel", "caption cmdNextLevel Start Level 2"}) {
        expected.push_back(line);
    }
    EXPECT_EQ(view.log, expected);
    EXPECT_TRUE(view.IsBetweenLevels());
    EXPECT_TRUE(BoardWipedAndDisabled());
    // The wipe changes only the pictures: the board keeps the values of the won level.
    EXPECT_TRUE(controller.Cells().IsSolved());
    EXPECT_EQ(controller.Cells().CountColours(), (ColourTally{6, 30, 0, 0}));
    EXPECT_FALSE(view.Deliver({Event::Tick}));
    EXPECT_FALSE(view.Deliver({Event::NewGame}));

    StartLevel();
    Ticks(1);
    EXPECT_EQ(view.labels[Label::lblSeconds], "Seconds: 13");
    EXPECT_EQ(view.labels[Label::lblLevel], "Level: 2");
}

TEST_F(GameTest, NewGameDuringALevelResetsTheCountersAndTheTexts) {
    controller.Load();
    Solve(StartLevel());
    StartLevel();
    Ticks(3);
    ASSERT_EQ(controller.Level(), 2);
    view.log.clear();

    EXPECT_TRUE(view.Deliver({Event::NewGame}));

    EXPECT_EQ(view.log[0], "button cmdNewGame off");
    EXPECT_EQ(view.log[1], "button cmdNextLevel off");
    EXPECT_EQ(view.log[2], "timer off");
    ExpectWaitingForLevelOne();
}

// New Game pressed during the second move of a level's scramble.
class NewGameInsideScrambleTest : public GameTest, public testing::WithParamInterface<int> {};

TEST_P(NewGameInsideScrambleTest, RunsAtOnceAndTheLevelStartThenFinishes) {
    const int level = GetParam();
    controller.Load();
    while (controller.Level() < level - 1) Solve(StartLevel());
    ASSERT_TRUE(view.IsBetweenLevels());
    view.DeliverAtPump(view.pumps + 2, {Event::NewGame});

    const std::vector<CellIndex> moves = StartLevel();

    EXPECT_EQ(controller.Level(), 0);
    EXPECT_EQ(controller.Seconds(), 0);
    if (level < 11) {
        EXPECT_EQ(moves.size(), 2u);  // the count band stops at its next test
    } else {
        EXPECT_EQ(controller.Cells().CountColours(), kBalancedTally);
    }
    // The level start's last steps ran after New Game: the controls between levels, with a
    // live board.
    EXPECT_EQ(view.labels[Label::lblLevel], "Level: 0");
    EXPECT_EQ(view.labels[Label::lblGameRecord], "Game Record:");
    EXPECT_EQ(view.captions[Button::cmdNextLevel], "Start Level 1");
    EXPECT_TRUE(view.IsBetweenLevels());
    EXPECT_TRUE(AllCellsEnabled());
}

INSTANTIATE_TEST_SUITE_P(Levels, NewGameInsideScrambleTest, testing::Values(5, 12));

class SolvedByScrambleTest : public GameTest, public testing::WithParamInterface<int> {};

TEST_P(SolvedByScrambleTest, RunsTheWonLevelStepsInsideTheLevelStart) {
    const int level = GetParam();
    controller.Load();
    // Reach the level with a last click other than cell 0, which the pick would refuse.
    while (controller.Level() < level - 1) Solve(StartLevel());
    if (level == 1) {
        Solve(StartLevel());
        StartLevel();
        view.Deliver({Event::NewGame});
    }
    ASSERT_NE(controller.LastClicked(), 0);
    ASSERT_EQ(controller.Level(), level - 1);
    const std::int32_t seconds = controller.Seconds();
    ScriptHolesAroundCell0(random);
    random.AppendCell(0);

    const std::vector<CellIndex> moves = StartLevel();

    ASSERT_EQ(moves.front(), 0);
    EXPECT_EQ(moves.size(), static_cast<std::size_t>(level));
    EXPECT_EQ(view.labels[Label::lblGameRecord],
              "Game Record: Lvl: " + std::to_string(level) + " Sec: " + std::to_string(seconds));
    EXPECT_EQ(view.captions[Button::cmdNextLevel], "Start Level " + std::to_string(level + 1));
    EXPECT_EQ(view.labels[Label::lblLevel], "Level: " + std::to_string(level));
    EXPECT_TRUE(view.IsBetweenLevels());
    EXPECT_TRUE(AllCellsEnabled());
    // The moves after the win redraw their neighbours in colour on the wiped board.
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        const auto shown = view.pictures[static_cast<std::size_t>(cell)];
        if (level == 1) {
            EXPECT_EQ(shown, RingValue::Grey);
        } else if (shown != RingValue::Grey) {
            EXPECT_EQ(shown, controller.Cells().At(cell));
        }
    }
    if (level > 1) {
        EXPECT_FALSE(controller.Cells().IsSolved());
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SolvedByScrambleTest, testing::Values(1, 3));

TEST_F(GameTest, ASecondClickInsideAWinningMoveRunsTheWonLevelStepsTwice) {
    StartLevelOneWithItsMoveOn14();
    view.log.clear();
    // The first click leaves 14 one step from solved; the nested one wins while the first
    // is still pumping.
    view.DeliverAtPump(view.pumps + 1, {Event::Cell, 14});

    view.Deliver({Event::Cell, 14});

    EXPECT_EQ(std::ranges::count(view.log, "label lblGameRecord Game Record: Lvl: 1 Sec: 0"), 2);
    EXPECT_EQ(std::ranges::count(view.log, "caption cmdNextLevel Start Level 2"), 2);
    EXPECT_EQ(std::ranges::count(view.log, "picture 21 0"), 2);
    EXPECT_TRUE(view.IsBetweenLevels());
    EXPECT_EQ(controller.MoveCount(), 3);
}

// New Game clicked twice: the second click comes during the first's wipe, where New Game is
// already off, so no second wipe offers the start-level button and no level starts inside the
// first. The seconds must not count while the game waits for a level.
TEST_F(GameTest, NoLevelStartsInsideANewGamesWipe) {
    controller.Load();
    StartLevel();
    const std::size_t pumps = view.pumps;
    view.DeliverAtPump(pumps + 5, {Event::NewGame});
    view.DeliverAtPump(pumps + 400, {Event::StartLevel});  // where a nested wipe would have ended

    EXPECT_TRUE(view.Deliver({Event::NewGame}));

    EXPECT_EQ(std::ranges::count(view.log, "button cmdNewGame on"), 1);  // the level before
    EXPECT_FALSE(view.timer_running);
    EXPECT_TRUE(view.IsBetweenLevels());
    EXPECT_EQ(controller.Level(), 0);
    EXPECT_EQ(view.labels[Label::lblSeconds], "Seconds: 0");
}

// New Game clicked at every pump of its own wipe, as an auto-clicker clicks: each click meets
// a disabled button, so the one wipe runs to its end and the game waits for level 1.
TEST_F(GameTest, NewGameClickedThroughoutItsOwnWipeNestsNoSecondWipe) {
    controller.Load();
    StartLevel();
    Ticks(2);
    view.log.clear();
    // Only a wipe disables cells; counting them also stops a nested wipe from nesting on.
    const auto wipes = [&] { return std::ranges::count(view.log, "cell 0 off"); };
    int clicks = 0;
    int handled = 0;
    view.on_pump = [&] {
        if (wipes() > 1) return;
        ++clicks;
        handled += view.Deliver({Event::NewGame});
    };

    EXPECT_TRUE(view.Deliver({Event::NewGame}));

    view.on_pump = nullptr;
    EXPECT_EQ(wipes(), 1);
    EXPECT_GE(clicks, static_cast<int>(kSpiralOrder.size()));  // at least one in every pause
    EXPECT_EQ(handled, 0);
    ExpectWaitingForLevelOne();
}

// The same through a win: with the start-level button still enabled after a level won inside
// its own scramble, a click that wins again lets a level start inside the win's wipe.
TEST_F(GameTest, ALevelStartedInsideAWinsWipeIsStoppedWhenTheWinEnds) {
    controller.Load();
    Solve(StartLevel());
    ScriptHolesAroundCell0(random);
    random.AppendCells({0, 14});     // a move that changes nothing, then a real one
    controller.StartLevelClicked();  // level 2, won by its first scramble move
    ASSERT_TRUE(view.IsBetweenLevels());
    ASSERT_TRUE(AllCellsEnabled());
    view.DeliverAtPump(view.pumps + 5, {Event::StartLevel});

    view.Deliver({Event::Cell, 14});  // the scramble's second move was 14: two more win
    view.Deliver({Event::Cell, 14});

    EXPECT_EQ(controller.Level(), 3);
    EXPECT_FALSE(view.timer_running);
    EXPECT_FALSE(view.button_enabled[Button::cmdNewGame]);
    EXPECT_TRUE(view.IsBetweenLevels());
    EXPECT_EQ(view.captions[Button::cmdNextLevel], "Start Level 4");
}

TEST_F(GameTest, ClosingInsideAWipeEndsTheProgramAtOnce) {
    view.DeliverAtPump(25, {Event::Close});  // in the third of the wipe's 36 pauses
    EXPECT_THROW(controller.Load(), ProgramEnded);
    EXPECT_EQ(view.log.back(), "end");
    EXPECT_EQ(std::ranges::count_if(
                  view.log, [](const std::string &line) { return line.starts_with("picture"); }),
              3);
}

TEST_F(GameTest, ClosingInsideAScrambleEndsTheProgramAtOnce) {
    controller.Load();
    Solve(StartLevel());
    Solve(StartLevel());
    view.DeliverAtPump(view.pumps + 2, {Event::Close});
    EXPECT_THROW(StartLevel(), ProgramEnded);
    EXPECT_EQ(view.log.back(), "end");
    EXPECT_EQ(controller.MoveCount(), 2);
}

TEST_F(GameTest, AMoveCountBeyondSixteenBitsStopsAtItsLargestValue) {
    StartLevelOneWithItsMoveOn14();
    for (int i = 0; i < 40000; ++i) view.Deliver({Event::Cell, 9});  // a hole: nothing changes
    EXPECT_EQ(controller.MoveCount(), kMaxMoveCount);
    view.Deliver({Event::Cell, 14});
    view.Deliver({Event::Cell, 14});
    EXPECT_TRUE(view.IsBetweenLevels());
    StartLevel();
    EXPECT_EQ(controller.MoveCount(), 2);
}

// The rules tests play scrambles through PlayingHost, as the rules cannot reach the game: the
// same clicks, on rings, on a hole and past the count's largest value, must leave it and the
// controller with the same board, count and last clicked cell.
TEST_F(GameTest, PlayingHostClicksAsTheControllerDoes) {
    StartLevelOneWithItsMoveOn14();
    PlayingHost host;
    host.cells = controller.Cells();
    host.move_count = controller.MoveCount();
    host.last_clicked = controller.LastClicked();
    const auto click_both = [&](CellIndex cell) {
        view.Deliver({Event::Cell, cell});
        host.CellClicked(cell);
        return host.Cells() == controller.Cells() && host.MoveCount() == controller.MoveCount() &&
               host.LastClicked() == controller.LastClicked();
    };

    for (CellIndex cell : {7, 9, 8, 9, 20, 7, 35}) ASSERT_TRUE(click_both(cell)) << cell;
    for (int i = 0; i < 40000; ++i) ASSERT_TRUE(click_both(9)) << "click " << i;
    EXPECT_EQ(host.MoveCount(), kMaxMoveCount);
    EXPECT_TRUE(view.IsPlaying());
}

TEST_F(GameTest, AWholeGameFromLoadToClose) {
    controller.Load();
    for (int level = 1; level <= 12; ++level) {
        const std::vector<CellIndex> moves = StartLevel();
        EXPECT_TRUE(view.IsPlaying());
        EXPECT_EQ(view.labels[Label::lblLevel], "Level: " + std::to_string(level));
        if (level <= 10) {
            EXPECT_EQ(moves.size(), static_cast<std::size_t>(level));
        } else {
            EXPECT_EQ(controller.Cells().CountColours(), kBalancedTally);
        }
        Ticks(2);
        Solve(moves);
        ASSERT_TRUE(view.IsBetweenLevels()) << "level " << level;
        EXPECT_EQ(view.labels[Label::lblGameRecord], "Game Record: Lvl: " + std::to_string(level) +
                                                         " Sec: " + std::to_string(2 * level));
        EXPECT_EQ(view.captions[Button::cmdNextLevel], "Start Level " + std::to_string(level + 1));
    }
    StartLevel();
    view.Deliver({Event::NewGame});
    EXPECT_EQ(controller.Level(), 0);
    StartLevel();
    EXPECT_EQ(view.labels[Label::lblLevel], "Level: 1");
    EXPECT_THROW(view.Deliver({Event::Close}), ProgramEnded);
}

}  // namespace
