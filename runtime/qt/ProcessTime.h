// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How much of the processor the program takes, for measuring how calmly it waits.

namespace widgets {

// CPU time this process has used, all threads, in seconds. (The C library's clock()
// is wall time on Windows.)
double processCpuSeconds();

} // namespace widgets
