// SPDX-License-Identifier: MIT
#pragma once

// How long a test waits for a state to come. Far longer than it takes on any machine, so that
// a loaded machine only makes a test slower; it stops a test that would otherwise wait forever.
constexpr int kStateTimeoutMs = 30000;
