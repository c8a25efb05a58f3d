// Costs of the puzzle rules without a window: one move, the solved test, and a whole level
// laid and scrambled against a host that does nothing but play the move.
#include <benchmark/benchmark.h>

#include "board.h"
#include "engine_random_source.h"
#include "level_generator.h"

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
    board.ResetAllBlue();  // solved: the test reads all 36 cells
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.IsSolved());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_IsSolved);

class MoveOnlyHost final : public LevelHost {
public:
    std::int64_t Level() const override { return level; }
    MoveCounter MoveCount() const override { return move_count; }
    CellIndex LastClicked() const override { return last_clicked; }
    const Board &Cells() const override { return cells; }
    ColourTally ColourCount() const override { return colour_count; }
    void SetColourCount(const ColourTally &tally) override { colour_count = tally; }
    void CellClicked(CellIndex index) override {
        if (move_count < kMaxMoveCount) ++move_count;
        last_clicked = index;
        if (cells.At(index) != RingValue::Grey) cells.ApplyMove(index);
    }

    Board cells;
    std::int64_t level = 1;
    MoveCounter move_count = 0;
    CellIndex last_clicked = 0;
    ColourTally colour_count{};
};

void BM_LayAndScrambleLevel(benchmark::State &state) {
    EngineRandomSource random;
    random.Seed(42);
    LevelGenerator generator(random);
    MoveOnlyHost host;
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
