// SPDX-License-Identifier: MIT
// The cost of rendering the four ring pictures, which the window does once at start.
#include <benchmark/benchmark.h>

#include "ring_renderer.h"

namespace {

void BM_RenderRingPictures(benchmark::State &state) {
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(RenderRingPictures(size));
    }
}
BENCHMARK(BM_RenderRingPictures)->Arg(52)->Arg(104)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
