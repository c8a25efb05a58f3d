// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// Uniform pseudo-random draws in [0, 1), never 1. The game seeds its source once at start;
// a scripted source in a test may ignore the seed.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Seed(std::uint64_t seed) = 0;
    virtual double Draw() = 0;
};
