// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>

// Elapsed time that neither a change of the wall-clock time nor the turn of the day can move.
class MonotonicClock {
public:
    virtual std::chrono::nanoseconds Now() = 0;

protected:
    ~MonotonicClock() = default;
};
