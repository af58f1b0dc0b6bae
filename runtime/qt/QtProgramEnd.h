// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ending the program under Qt.
#include "platform/ProgramEnd.h"

namespace widgets {

// Leaves every event loop and makes the process exit with status 0; nothing is saved.
class QtProgramEnd final : public platform::ProgramEnd {
public:
    void endProgram() override;
    bool ended() const override { return ended_; }

private:
    bool ended_ = false;
};

} // namespace widgets
