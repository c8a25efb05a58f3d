// SPDX-License-Identifier: MIT
#pragma once

// Call before the application is created. Qt meets a start without a usable display with a
// fatal error and an abort (a core dump); this turns it into one line on stderr and status 1.
// The line names the cause: no display at all; a Wayland session whose platform plugin is not
// installed, with the package to install; or a platform asked for that Qt has no plugin for,
// with the ones it has.
void ExitCleanlyIfNoDisplay();
