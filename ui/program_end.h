// SPDX-License-Identifier: MIT
#pragma once

// How the program ends when its window is closed. The function must not return: whatever
// operation the close interrupted is abandoned with it. The program passes EndProcess; a test
// passes an end of its own, so that a close reaching the window can never end a test binary
// as if it had passed.
using ProgramEnd = void (*)();

// Ends the process at once with status 0, flushing what was written to the standard streams.
[[noreturn]] void EndProcess();
