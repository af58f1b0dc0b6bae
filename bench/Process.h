// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the kernel says about a process: CPU time and resident memory.
#include <string>
#include <sys/types.h>

namespace bench {

// CPU time of this process, all threads, user and system, in seconds.
double processCpuSeconds();

// A memory line of /proc/<pid>/status in KiB ("VmRSS", "VmHWM"); -1 if unreadable.
// pid 0 means this process.
long statusKiB(const std::string &field, pid_t pid = 0);

} // namespace bench
