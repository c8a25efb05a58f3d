// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <span>

// A cell of the 6 by 6 board, numbered 0 to 35 in row-major order from the top left.
using CellIndex = int;

inline constexpr int kBoardSide = 6;
inline constexpr int kCellCount = kBoardSide * kBoardSide;

// The colour of one ring. Grey rings are holes: they never change and cannot be played.
enum class RingValue : std::int8_t { Grey = 0, Blue = 1, Red = 2, Green = 3 };

inline constexpr int kRingValueCount = 4;

constexpr std::size_t ToIndex(RingValue value) { return static_cast<std::size_t>(value); }

// How many cells hold each ring value, indexed by the value.
using ColourTally = std::array<int, kRingValueCount>;

// The cells a move on `cell` changes, in the order the move visits them; the board does not
// wrap around its edges, so a corner has 3, an edge cell 5 and an interior cell 8.
std::span<const CellIndex> NeighbourList(CellIndex cell);

// The board of ring values and the move rule. Every cell is grey until a level is laid.
// The board keeps its tally of colours as it changes, so that the solved test and the count
// that every scramble move of the higher levels needs cost nothing.
class Board {
public:
    RingValue At(CellIndex cell) const { return cells_[static_cast<std::size_t>(cell)]; }
    void Set(CellIndex cell, RingValue value);

    // Steps every coloured neighbour of `cell` one colour on (blue, red, green, blue) and
    // returns the neighbour list, which the caller redraws in that order. The caller plays
    // only coloured cells; the clicked cell itself keeps its value.
    std::span<const CellIndex> ApplyMove(CellIndex cell);

    // True when every ring that is not grey is blue.
    bool IsSolved() const {
        return tally_[ToIndex(RingValue::Red)] == 0 && tally_[ToIndex(RingValue::Green)] == 0;
    }

    ColourTally CountColours() const { return tally_; }

    void ResetAllBlue();

    friend bool operator==(const Board &, const Board &) = default;

private:
    std::array<RingValue, kCellCount> cells_{};
    ColourTally tally_{kCellCount, 0, 0, 0};
};
