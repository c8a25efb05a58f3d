// SPDX-License-Identifier: MIT
#include <array>
#include <cstddef>

#include "board.h"

namespace {

// Offsets added to a cell's index, one list per region of the board, in visiting order.
// -7 up-left, -6 up, -5 up-right, -1 left, +1 right, +5 down-left, +6 down, +7 down-right.
constexpr std::array kTopLeft{+1, +7, +6};
constexpr std::array kTopRight{-1, +5, +6};
constexpr std::array kBottomLeft{-6, -5, +1};
constexpr std::array kBottomRight{-1, -7, -6};
constexpr std::array kTopEdge{+1, +7, +6, +5, -1};
constexpr std::array kBottomEdge{+1, -7, -6, -5, -1};
constexpr std::array kLeftEdge{-6, +6, -5, +1, +7};
constexpr std::array kRightEdge{-6, +6, -7, -1, +5};
constexpr std::array kInterior{-7, -6, -5, +1, +7, +6, +5, -1};

constexpr std::span<const int> OffsetsOf(CellIndex cell) {
    const int last = kBoardSide - 1;
    const int row = cell / kBoardSide;
    const int column = cell % kBoardSide;
    const bool top = row == 0, bottom = row == last, left = column == 0, right = column == last;
    // Corners come before edges because a corner passes two edge tests as well: cell 5 (row 0,
    // column 5) taken as a top edge would get +1, cell 6, at the start of the next row.
    if (top && left) return kTopLeft;
    if (top && right) return kTopRight;
    if (bottom && left) return kBottomLeft;
    if (bottom && right) return kBottomRight;
    if (top) return kTopEdge;
    if (bottom) return kBottomEdge;
    if (left) return kLeftEdge;
    if (right) return kRightEdge;
    return kInterior;
}

// Slots from `count` on stay 0, which is also a valid cell, so only the first `count` entries may
// be read.
struct Neighbours {
    std::array<CellIndex, 8> cells{};
    std::size_t count = 0;
};

// Built at compile time, so a lookup only indexes. Cell 0 becomes {1, 7, 6} with count 3.
constexpr std::array<Neighbours, kCellCount> kNeighbourTable = [] {
    std::array<Neighbours, kCellCount> table{};
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        Neighbours &entry = table[static_cast<std::size_t>(cell)];
        for (int offset : OffsetsOf(cell)) {
            entry.cells[entry.count++] = cell + offset;
        }
    }
    return table;
}();

}  // namespace

// `cell` must be 0 to 35, since it indexes the table directly. The span views that constant table
// and stays valid for the whole run.
std::span<const CellIndex> NeighbourList(CellIndex cell) {
    const Neighbours &entry = kNeighbourTable[static_cast<std::size_t>(cell)];
    return {entry.cells.data(), entry.count};
}
