// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ending the program at once. Observable, so that tests can run the whole drill in
// one process and see that (and when) it would have ended.

namespace platform {

class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    virtual void endProgram() = 0;
    virtual bool ended() const = 0;
};

// Leaves every event loop and makes the process exit with status 0; nothing is saved.
class QtProgramEnd final : public ProgramEnd {
public:
    void endProgram() override;
    bool ended() const override { return ended_; }

private:
    bool ended_ = false;
};

} // namespace platform
