// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ending the program at once. Observable, so that tests can run the whole drill in
// one process and see that (and when) it would have ended.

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

// Leaves every event loop and makes the process exit with status 0; nothing is saved.
// In a browser the page stays instead, and says that the drill has ended and the result.
class QtProgramEnd final : public ProgramEnd {
public:
    void endProgram() override;
    bool ended() const override { return ended_; }
    void keepResult(const RunResult &result) override { result_ = result; }

private:
    bool ended_ = false;
    RunResult result_;
};

// Says why the program cannot start: on the error output, and in a browser on the page
// as well, which outlives the program. The caller then ends it with a failure status.
void reportStartFailure(const char *why);

} // namespace platform
