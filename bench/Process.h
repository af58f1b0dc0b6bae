// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the kernel says about a process: its resident memory.
#include <string>
#include <sys/types.h>

namespace bench {

// A memory line of /proc/<pid>/status in KiB ("VmRSS", "VmHWM"); -1 if unreadable.
// pid 0 means this process.
long statusKiB(const std::string &field, pid_t pid = 0);

} // namespace bench
