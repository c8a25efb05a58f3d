// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// The end the window tests give Form1. A close that reaches the window during a test fails
// the test binary, instead of ending it with status 0 before the remaining tests have run.
[[noreturn]] inline void FailTheTestOnProgramEnd() {
    qFatal("the window ended the program during a test");
}
