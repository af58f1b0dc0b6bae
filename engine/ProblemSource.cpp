// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ProblemSource.h"

#include <cassert>
#include <utility>

namespace engine {

ProblemList::ProblemList(std::vector<Problem> problems) : problems_(std::move(problems))
{
    // nextProblem() takes a remainder by this size, so it cannot be zero.
    assert(!problems_.empty());
}

Problem ProblemList::nextProblem()
{
    // With three problems, count 3 gives index 0 again.
    return problems_[handedOut_++ % problems_.size()];
}

} // namespace engine
