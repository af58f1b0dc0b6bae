// SPDX-License-Identifier: GPL-3.0-or-later
#include "Process.h"

#include <ctime>
#include <fstream>
#include <sstream>

namespace bench {

// Scans a process's status text for one field; a file that cannot be opened yields no lines, so
// the result is -1.
long statusKiB(const std::string &field, pid_t pid)
{
    std::ifstream status(pid == 0 ? std::string("/proc/self/status")
                                  : "/proc/" + std::to_string(pid) + "/status");
    // The colon keeps a field from matching a longer name that starts with it.
    const std::string key = field + ":";
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key, 0) != 0)
            continue;
        std::istringstream fields(line.substr(key.size()));
        long kib = -1;
        fields >> kib; // the line reads "VmHWM:	   51234 kB"
        return kib;
    }
    return -1;
}

} // namespace bench
