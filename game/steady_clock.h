// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>

#include "monotonic_clock.h"

// Reads std::chrono::steady_clock; its epoch is unspecified, so only differences between readings
// mean anything.
class SteadyClock final : public MonotonicClock {
public:
    std::chrono::nanoseconds Now() override {
        return std::chrono::steady_clock::now().time_since_epoch();
    }
};
