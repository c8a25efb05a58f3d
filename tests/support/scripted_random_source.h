// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <vector>

#include "board.h"
#include "engine_random_source.h"
#include "random_source.h"

// Hands out a fixed list of draws. Running out is a test failure: it throws, so that a
// generator that draws more than the script holds stops instead of looping, unless the source
// was told to go on with a seeded engine where the test needs no script. Seeding changes no
// draw; it is only recorded, with the number of draws taken before it.
class ScriptedRandomSource final : public RandomSource {
public:
    struct Seeding {
        std::uint64_t seed;
        std::size_t draws_before;
    };

    ScriptedRandomSource() = default;
    ScriptedRandomSource(std::initializer_list<double> draws) : draws_(draws) {}

    void Seed(std::uint64_t seed) override { seedings.push_back({seed, taken_}); }
    double Draw() override {
        ++taken_;
        if (next_ < draws_.size()) return draws_[next_++];
        if (!fallback_) throw std::logic_error("scripted draws ran out");
        return fallback_->Draw();
    }

    void ThenSeeded(std::uint64_t seed) {
        fallback_.emplace();
        fallback_->Seed(seed);
    }

    void Append(double draw) { draws_.push_back(draw); }
    // The draw that RandomCell maps to `cell`: the middle of the cell's stretch of [0, 1).
    void AppendCell(CellIndex cell) { Append((cell + 0.5) / kCellCount); }
    void AppendCells(std::initializer_list<CellIndex> cells) {
        for (CellIndex c : cells) AppendCell(c);
    }

    std::size_t Used() const { return next_; }
    std::size_t Remaining() const { return draws_.size() - next_; }

    std::vector<Seeding> seedings;

private:
    std::vector<double> draws_;
    std::size_t next_ = 0;
    std::size_t taken_ = 0;  // scripted and engine draws
    std::optional<EngineRandomSource> fallback_;
};

// Appends the draws with which LayRings greys cells 0, 18, 9, 27, 32 and 3: the second draw
// hits the hole at 0 again and is spent, so seven draws lay the six holes.
inline void ScriptHolesAt0_18_9_27_32_3(ScriptedRandomSource &random) {
    for (double draw : {0.0, 0.0, 0.5, 0.25, 0.75, 0.9, 0.1}) random.Append(draw);
}
