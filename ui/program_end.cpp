// SPDX-License-Identifier: MIT
#include "program_end.h"

#include <cstdio>
#include <cstdlib>

#ifdef HOOPWEND_LEAK_CHECK_AT_END
#include <sanitizer/lsan_interface.h>
#endif

// Nothing is saved, so the process ends here without unwinding: returning to the caller would
// let an interrupted wipe or scramble run on, and static destructors run from deep inside a Qt
// handler are not safe.
void EndProcess() {
    std::fflush(nullptr);
#ifdef HOOPWEND_LEAK_CHECK_AT_END
    // _Exit skips the leak check LeakSanitizer makes at exit, so the sanitizer build makes it
    // here: a leak ends the process with LeakSanitizer's report and status instead of 0.
    __lsan_do_leak_check();
#endif
    std::_Exit(EXIT_SUCCESS);
}
