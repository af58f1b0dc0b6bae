// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Clock.h"

#include <QTime>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <ctime>
#endif

namespace platform {

namespace {
// Gives elapsed seconds from a timer that runs from construction, local time as text, and CPU time
// from the operating system; the three share no state.
constexpr double NanosecondsPerSecond = 1e9;
}

SteadyClock::SteadyClock()
{
    // Elapsed time of a QElapsedTimer is undefined until it is started.
    timer_.start();
}

double SteadyClock::seconds() const
{
    return static_cast<double>(timer_.nsecsElapsed()) / NanosecondsPerSecond;
}

QString SystemTimeOfDay::timeText() const
{
    // Zero-padded fields keep the last two characters the seconds, which SeedFromClock cuts off.
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

double processCpuSeconds()
{
#ifdef Q_OS_WIN
    // Kernel and user times in units of 100 ns.
    constexpr double TicksPerSecond = 1e7;
    FILETIME creation, exit, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &creation, &exit, &kernel, &user))
        return 0;
    const auto ticks = [](const FILETIME &t) {
        // Widened before the shift, since shifting a 32-bit value by 32 is undefined.
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) / TicksPerSecond;
#else
    // Zeroed so that a failed call yields 0, as on Windows.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / NanosecondsPerSecond;
#endif
}

} // namespace platform
