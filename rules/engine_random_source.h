// SPDX-License-Identifier: MIT
#pragma once

#include <random>

#include "random_source.h"

// The game's own random source: a 64-bit Mersenne twister. Each draw takes the top 53 bits of
// one output, so every draw is an exact multiple of 2^-53 below 1. (std::generate_canonical
// can round up to exactly 1.0 with this standard library, which would name cell 36.)
class EngineRandomSource final : public RandomSource {
public:
    void Seed(std::uint64_t seed) override { engine_.seed(seed); }
    double Draw() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 engine_;
};
