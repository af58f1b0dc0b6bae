// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/qt/ProcessTime.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <ctime>
#endif

namespace widgets {

// Adds the kernel and user time the system has charged to this process; a failed query gives 0.
double processCpuSeconds()
{
#ifdef Q_OS_WIN
    // Kernel and user times in units of 100 ns.
    constexpr double TicksPerSecond = 1e7;
    FILETIME creation, exit, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &creation, &exit, &kernel, &user))
        return 0;
    const auto ticks = [](const FILETIME &t) {
        // The high half is widened before the shift, since shifting 32 bits would overflow it:
        // high 1 and low 0 make 4294967296 ticks, about 429.5 seconds.
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) / TicksPerSecond;
#else
    constexpr double NanosecondsPerSecond = 1e9;
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / NanosecondsPerSecond;
#endif
}

} // namespace widgets
