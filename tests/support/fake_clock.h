// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>

#include "monotonic_clock.h"

// A monotonic clock that moves only when the test moves it, and optionally on every read.
class FakeClock final : public MonotonicClock {
public:
    std::chrono::nanoseconds Now() override {
        const auto now = now_;
        now_ += step_per_read;
        return now;
    }
    void Advance(std::chrono::nanoseconds by) { now_ += by; }

    std::chrono::nanoseconds step_per_read{0};

private:
    std::chrono::nanoseconds now_{0};
};
