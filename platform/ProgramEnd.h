// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ending the program at once; each run time has its own way. Observable, so that
// tests can run the whole drill in one process and see that (and when) it would have
// ended.
#include <cstdint>

namespace platform {

// What the learner reached when the drill ended.
struct RunResult {
    std::int64_t score = 0;
    int rightAnswers = 0; // questions whose mark is a right one
};

class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    virtual void endProgram() = 0;
    virtual bool ended() const = 0;
    // Given before endProgram(), for an ending that stays on screen to say it.
    virtual void keepResult(const RunResult &) {}
};

} // namespace platform
