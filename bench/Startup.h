// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Start-up time and peak memory of the real program against a bare Qt Widgets window,
// each run as its own process on a private Xvfb server.
#include "Stats.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace bench {

// An X server of the benchmark's own, alive as long as this object.
class Xvfb {
public:
    Xvfb() = default;
    Xvfb(const Xvfb &) = delete;
    Xvfb &operator=(const Xvfb &) = delete;
    ~Xvfb();
    bool start();
    const std::string &display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Runs each program `runs` times on `display`, alternately, after one unmeasured run
// each when `warmUp`; gives the rows for start-up time and peak memory.
std::vector<Row> startupRows(const std::string &program, const std::string &bareWindow,
                             const std::string &display, int runs, bool warmUp);

} // namespace bench
