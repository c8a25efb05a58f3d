// SPDX-License-Identifier: MIT
#pragma once

// Call before the application is created. Qt meets a start without a usable display with a
// fatal error and an abort (a core dump); this turns it into one line on stderr and status 1.
void ExitCleanlyIfNoDisplay();
