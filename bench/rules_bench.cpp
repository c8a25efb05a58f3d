// SPDX-License-Identifier: MIT
// Costs of the puzzle rules without a window: one move, the solved test, and a whole level
// laid and scrambled against a host that does nothing but play the move.
#include <benchmark/benchmark.h>

#include "board.h"
#include "engine_random_source.h"
#include "level_generator.h"
#include "playing_host.h"

namespace {

void BM_ApplyMove(benchmark::State &state) {
    Board board;
    board.ResetAllBlue();
    CellIndex cell = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.ApplyMove(cell));
        cell = (cell + 7) % kCellCount;
    }
}
BENCHMARK(BM_ApplyMove);

void BM_IsSolved(benchmark::State &state) {
    Board board;
    board.ResetAllBlue();  // solved; the test reads the board's tally of colours, not its cells
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.IsSolved());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_IsSolved);

void BM_LayAndScrambleLevel(benchmark::State &state) {
    EngineRandomSource random;
    random.Seed(42);
    LevelGenerator generator(random);
    PlayingHost host;
    host.level = state.range(0);
    std::int64_t moves = 0;
    for (auto _ : state) {
        host.move_count = 0;
        generator.LayRings(host.cells);
        generator.Scramble(host);
        moves += host.move_count;
    }
    state.counters["moves/level"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LayAndScrambleLevel)->Arg(1)->Arg(11)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
