// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ending the program under Qt.
#include "platform/ProgramEnd.h"

namespace widgets {

// Leaves every event loop and makes the process exit with status 0; nothing is saved.
// In a browser the page stays instead, and says that the drill has ended and the result.
class QtProgramEnd final : public platform::ProgramEnd {
public:
    void endProgram() override;
    bool ended() const override { return ended_; }
    void keepResult(const platform::RunResult &result) override { result_ = result; }

private:
    bool ended_ = false;
    platform::RunResult result_;
};

// Says why the program cannot start: on the error output, and in a browser on the page
// as well, which outlives the program. The caller then ends it with a failure status.
void reportStartFailure(const char *why);

} // namespace widgets
