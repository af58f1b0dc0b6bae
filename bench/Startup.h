// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Start-up of the real program to its first dot against two yardsticks, each run as
// its own process on the benchmark's X server: a bare window, a plain Qt program
// with the window's size and faces, and the floor, one widget painting the dot. The
// time, the instructions executed and the peak memory of each.
#include "Stats.h"

#include <string>
#include <vector>

namespace bench {

struct StartupPrograms {
    std::string program;
    std::string bareWindow;
    std::string floor;
    std::string firstFrame; // the preload that ends a counted start at its first dot
};

struct StartupCounts {
    int runs;     // timed starts of each, alternately
    bool warmUp;  // one unmeasured start of each first
};

// The rows for start-up time, instructions to the first dot and peak memory. The
// instructions are counted under callgrind, in one start of each that ends with the
// frame that first shows the dot; where `profiles` is not empty the profiles are kept
// there (program.callgrind, bare-window.callgrind, floor.callgrind).
std::vector<Row> startupRows(const StartupPrograms &programs, const std::string &display, StartupCounts counts,
                             const std::string &profiles);

} // namespace bench
