// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <vector>

#include "board.h"
#include "engine_random_source.h"
#include "random_source.h"

// Hands out a fixed list of draws and ignores seeding. Running out is a test failure: it
// throws, so that a generator that draws more than the script holds stops instead of looping,
// unless the source was told to go on with a seeded engine where the test needs no script.
class ScriptedRandomSource final : public RandomSource {
public:
    ScriptedRandomSource() = default;
    ScriptedRandomSource(std::initializer_list<double> draws) : draws_(draws) {}

    void Seed(std::uint64_t) override {}
    double Draw() override {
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

private:
    std::vector<double> draws_;
    std::size_t next_ = 0;
    std::optional<EngineRandomSource> fallback_;
};
