// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "board.h"
#include "ring_value_printer.h"

namespace {

using Cells = std::vector<CellIndex>;

// The lists are compared as vectors, so order counts: cell 0 must give 1, 7, 6 and would fail with
// 1, 6, 7. Looking up with at() makes a cell missing from the map throw instead of comparing
// against an empty list.
TEST(NeighbourListTest, EveryCellVisitsItsNeighboursInTheTableOrder) {
    const std::map<CellIndex, Cells> expected = {
        {0, {1, 7, 6}},
        {1, {2, 8, 7, 6, 0}},
        {2, {3, 9, 8, 7, 1}},
        {3, {4, 10, 9, 8, 2}},
        {4, {5, 11, 10, 9, 3}},
        {5, {4, 10, 11}},
        {6, {0, 12, 1, 7, 13}},
        {7, {0, 1, 2, 8, 14, 13, 12, 6}},
        {8, {1, 2, 3, 9, 15, 14, 13, 7}},
        {9, {2, 3, 4, 10, 16, 15, 14, 8}},
        {10, {3, 4, 5, 11, 17, 16, 15, 9}},
        {11, {5, 17, 4, 10, 16}},
        {12, {6, 18, 7, 13, 19}},
        {13, {6, 7, 8, 14, 20, 19, 18, 12}},
        {14, {7, 8, 9, 15, 21, 20, 19, 13}},
        {15, {8, 9, 10, 16, 22, 21, 20, 14}},
        {16, {9, 10, 11, 17, 23, 22, 21, 15}},
        {17, {11, 23, 10, 16, 22}},
        {18, {12, 24, 13, 19, 25}},
        {19, {12, 13, 14, 20, 26, 25, 24, 18}},
        {20, {13, 14, 15, 21, 27, 26, 25, 19}},
        {21, {14, 15, 16, 22, 28, 27, 26, 20}},
        {22, {15, 16, 17, 23, 29, 28, 27, 21}},
        {23, {17, 29, 16, 22, 28}},
        {24, {18, 30, 19, 25, 31}},
        {25, {18, 19, 20, 26, 32, 31, 30, 24}},
        {26, {19, 20, 21, 27, 33, 32, 31, 25}},
        {27, {20, 21, 22, 28, 34, 33, 32, 26}},
        {28, {21, 22, 23, 29, 35, 34, 33, 27}},
        {29, {23, 35, 22, 28, 34}},
        {30, {24, 25, 31}},
        {31, {32, 24, 25, 26, 30}},
        {32, {33, 25, 26, 27, 31}},
        {33, {34, 26, 27, 28, 32}},
        {34, {35, 27, 28, 29, 33}},
        {35, {34, 28, 29}},
    };
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        const auto list = NeighbourList(cell);
        EXPECT_EQ(Cells(list.begin(), list.end()), expected.at(cell)) << "cell " << cell;
    }
}

// Independent of the table: the list holds exactly the cells that touch the cell on the board,
// so no move reaches across an edge.
TEST(NeighbourListTest, ListsExactlyTheTouchingCellsWithoutWrapping) {
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        Cells touching;
        for (CellIndex other = 0; other < kCellCount; ++other) {
            // Rows come from the quotient and columns from the remainder. Cells 5 and 6 are
            // consecutive numbers, but they lie in rows 0 and 1 and columns 5 and 0, so dc is 5
            // and they do not touch.
            const int dr = std::abs(other / kBoardSide - cell / kBoardSide);
            const int dc = std::abs(other % kBoardSide - cell % kBoardSide);
            if (other != cell && dr <= 1 && dc <= 1) touching.push_back(other);
        }
        const auto list = NeighbourList(cell);
        Cells sorted(list.begin(), list.end());
        // The touching cells were gathered in ascending order, so the list is sorted to match; its
        // own order is checked by the test above.
        std::ranges::sort(sorted);
        EXPECT_EQ(sorted, touching) << "cell " << cell;
    }
}

// A default board is all grey, and moves leave grey cells as they are, so tests that need rings to
// change start from this one.
Board AllBlue() {
    Board board;
    board.ResetAllBlue();
    return board;
}

TEST(BoardTest, StartsAllGrey) {
    const Board board;
    for (CellIndex cell = 0; cell < kCellCount; ++cell) EXPECT_EQ(board.At(cell), RingValue::Grey);
    EXPECT_EQ(board.CountColours(), (ColourTally{36, 0, 0, 0}));
}

TEST(BoardTest, CornerMoveOnAllBlueTurnsExactlyItsThreeNeighboursRed) {
    Board board = AllBlue();
    const auto changed = board.ApplyMove(0);
    // The changed cells come back in neighbour-list order, not ascending.
    EXPECT_EQ(Cells(changed.begin(), changed.end()), (Cells{1, 7, 6}));
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        const bool neighbour = cell == 1 || cell == 6 || cell == 7;
        EXPECT_EQ(board.At(cell), neighbour ? RingValue::Red : RingValue::Blue) << "cell " << cell;
    }
}

// The neighbours of 14 include 7, 8, 9 and 15, so giving these four different values shows every
// transition, and the hole that stays, in a single move.
TEST(BoardTest, StepsBlueToRedToGreenAndGreenBackToBlueLeavingHolesAndTheClickedCell) {
    Board board = AllBlue();
    board.Set(14, RingValue::Green);  // the clicked cell keeps its value
    board.Set(7, RingValue::Blue);
    board.Set(8, RingValue::Red);
    board.Set(9, RingValue::Green);
    board.Set(15, RingValue::Grey);
    board.ApplyMove(14);
    EXPECT_EQ(board.At(14), RingValue::Green);
    EXPECT_EQ(board.At(7), RingValue::Red);
    EXPECT_EQ(board.At(8), RingValue::Green);
    EXPECT_EQ(board.At(9), RingValue::Blue);
    EXPECT_EQ(board.At(15), RingValue::Grey);
    EXPECT_EQ(board.At(16), RingValue::Blue);  // beyond the list
}

// A move steps each neighbouring ring once, and three steps lead from any colour back to itself.
// The cells tried cover two corners, two edges and the interior, and the hole at 9 borders both 3
// and 14.
TEST(BoardTest, ThreeMovesOnOneCellAreTheIdentity) {
    for (CellIndex cell : {0, 3, 14, 29, 35}) {
        Board board = AllBlue();
        board.Set(9, RingValue::Grey);
        // Reddens 13, 14, 15, 19, 21, 25, 26 and 27, so the repeated moves start from a mix of red
        // and blue.
        board.ApplyMove(20);  // some colour to start from
        const Board before = board;
        for (int i = 0; i < 3; ++i) board.ApplyMove(cell);
        EXPECT_EQ(board, before) << "cell " << cell;
    }
}

// A ring's final colour depends only on how many moves touch it, modulo three. Cell 8 is touched
// by both moves on 14, both on 7 and the one on 9: five steps from blue, which is green in either
// direction.
TEST(BoardTest, TheResultDoesNotDependOnTheOrderOfTheMoves) {
    const Cells moves = {0, 14, 14, 35, 7, 22, 9, 7, 30};
    Board forward = AllBlue();
    forward.Set(13, RingValue::Grey);
    Board backward = forward;
    for (CellIndex cell : moves) forward.ApplyMove(cell);
    for (auto it = moves.rbegin(); it != moves.rend(); ++it) backward.ApplyMove(*it);
    EXPECT_EQ(forward, backward);
}

// Cells 1, 6 and 7 are all the neighbours of 0. The clicked cell itself stays blue, and holes do
// not count against a solved board.
TEST(BoardTest, MoveWhoseNeighboursAreAllHolesChangesNothing) {
    Board board = AllBlue();
    for (CellIndex hole : {1, 6, 7}) board.Set(hole, RingValue::Grey);
    const Board before = board;
    board.ApplyMove(0);
    EXPECT_EQ(board, before);
    EXPECT_TRUE(board.IsSolved());
}

TEST(BoardTest, SolvedExactlyWhenNoRedOrGreenRingIsLeft) {
    Board board = AllBlue();
    board.Set(4, RingValue::Grey);
    EXPECT_TRUE(board.IsSolved());
    EXPECT_TRUE(Board{}.IsSolved());
    for (RingValue colour : {RingValue::Red, RingValue::Green}) {
        for (CellIndex cell : {0, 17, 35}) {
            // Each case works on a fresh copy, so exactly one coloured ring stands between the
            // board and being solved.
            Board one = board;
            one.Set(cell, colour);
            EXPECT_FALSE(one.IsSolved()) << "cell " << cell;
        }
    }
}

// The tally is kept as the board changes; it must agree with the cells after any moves.
TEST(BoardTest, TheTallyFollowsEveryMove) {
    Board board = AllBlue();
    for (CellIndex hole : {3, 14, 22}) board.Set(hole, RingValue::Grey);
    for (int i = 0; i < 500; ++i) {
        // Since 17 shares no factor with 36, its multiples run through every cell, and i / 7
        // shifts the sequence by one every seven moves so that it does not simply repeat after 36.
        // Move 6 plays cell 30 and move 7 plays 120 % 36 = 12.
        board.ApplyMove((i * 17 + i / 7) % kCellCount);
        ColourTally counted{};
        // Recounted from the cells alone, so a tally that drifts is caught at the move that caused
        // it.
        for (CellIndex cell = 0; cell < kCellCount; ++cell) ++counted[ToIndex(board.At(cell))];
        ASSERT_EQ(board.CountColours(), counted) << "after move " << i;
        // Indices 2 and 3 hold the red and green counts.
        ASSERT_EQ(board.IsSolved(), counted[2] == 0 && counted[3] == 0);
    }
}

TEST(BoardTest, CountColoursTalliesEveryValue) {
    Board board = AllBlue();
    board.Set(0, RingValue::Grey);
    board.Set(1, RingValue::Red);
    board.Set(2, RingValue::Red);
    board.Set(35, RingValue::Green);
    // The order is grey, blue, red, green. Four of the 36 blue rings were replaced, leaving 32, so
    // Set has to lower the old value's count as well as raise the new one's.
    EXPECT_EQ(board.CountColours(), (ColourTally{1, 32, 2, 1}));
}

}  // namespace
