// SPDX-License-Identifier: MIT
#include "board_wipe.h"

void BoardWipe::ClearScreen() {
    // Disabled first, so that no cell can be clicked while the wipe is under way.
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        view_.SetCellEnabled(cell, false);
    }
    for (CellIndex cell : kSpiralOrder) {
        view_.SetCellPicture(cell, RingValue::Grey);
        Pause();
    }
}

void BoardWipe::Pause() {
    const auto start = clock_.Now();
    while (clock_.Now() - start < kPauseLength) {
        view_.PumpEvents();
    }
}
