// SPDX-License-Identifier: MIT
// The window's own costs, in a real window (run under an X server): a move from the click to
// its eight neighbours repainted, and a whole wipe against its floor of 36 pauses of 10 ms.
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include "board_wipe.h"
#include "form1.h"
#include "ring_cell.h"
#include "scripted_random_source.h"
#include "steady_clock.h"

namespace {

// Level 1 with holes at 0, 18, 9, 27, 32 and 3 and its scramble move on 14. Cell 22 has eight
// neighbours, and no number of moves on it can solve the board: the move on 14 turned cell 7
// red, and 7 is not among the cells a move on 22 changes.
struct PlayingWindow {
    PlayingWindow() {
        ScriptHolesAt0_18_9_27_32_3(random);
        random.AppendCell(14);
        form.Form_Load();
        if (!QTest::qWaitForWindowExposed(&form)) qFatal("the window was never shown");
        form.findChild<QPushButton *>("cmdNextLevel")->click();
    }
    ScriptedRandomSource random;
    SteadyClock clock;
    Form1 form{random, clock, EndProcess};
};

void BM_MoveRepaintsItsNeighbours(benchmark::State &state) {
    PlayingWindow window;
    auto *cell = window.form.findChild<RingCell *>("imgRing22");
    for (auto _ : state) {
        emit cell->clicked();  // as the cell does for a click: the move, its redraw and a pump
    }
}
BENCHMARK(BM_MoveRepaintsItsNeighbours)->Unit(benchmark::kMicrosecond);

void BM_Wipe(benchmark::State &state) {
    PlayingWindow window;
    SteadyClock clock;
    BoardWipe wipe(window.form, clock);
    for (auto _ : state) {
        wipe.ClearScreen();
    }
}
BENCHMARK(BM_Wipe)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
