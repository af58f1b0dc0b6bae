// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where each question comes from: drawn at random, as the drill asks them, or handed
// in, for a run whose questions must be known beforehand.
#include "engine/Problem.h"
#include "platform/Random.h"

#include <cstddef>
#include <vector>

namespace engine {

class ProblemSource {
public:
    virtual ~ProblemSource() = default;
    virtual Problem nextProblem() = 0;
};

// The drill's own: each question drawn from `random` by PickProblem.
class RandomProblems final : public ProblemSource {
public:
    explicit RandomProblems(platform::RandomSource &random) : random_(random) {}
    Problem nextProblem() override { return PickProblem(random_); }

private:
    platform::RandomSource &random_;
};

// The questions given, in turn, and the first again after the last. At least one.
class ProblemList final : public ProblemSource {
public:
    explicit ProblemList(std::vector<Problem> problems);
    Problem nextProblem() override;
    // Questions asked of it so far, repeats included.
    int handedOut() const { return static_cast<int>(handedOut_); }

private:
    std::vector<Problem> problems_;
    std::size_t handedOut_ = 0;
};

} // namespace engine
