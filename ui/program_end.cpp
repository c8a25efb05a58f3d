// SPDX-License-Identifier: MIT
#include "program_end.h"

#include <cstdio>
#include <cstdlib>

// Nothing is saved, so the process ends here without unwinding: returning to the caller would
// let an interrupted wipe or scramble run on, and static destructors run from deep inside a Qt
// handler are not safe.
void EndProcess() {
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}
