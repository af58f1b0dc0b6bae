// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Clock.h"

#include <cstdio>
#include <ctime>

namespace platform {

namespace {
// Formats a count of seconds as clock text and reads the two system clocks; local time is first
// reduced to seconds since midnight, then takes the same formatter.
constexpr long long SecondsPerHour = 60 * 60;
constexpr long long SecondsPerMinute = 60;
} // namespace

double SteadyClock::seconds() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::string timeOfDayText(long long seconds)
{
    // In C++ the remainder of a negative count is negative or zero, hence the second step: -1
    // gives -1 + 86400 = 86399, "23:59:59".
    const long long ofDay = (seconds % SecondsPerDay + SecondsPerDay) % SecondsPerDay;
    // Nine bytes, the terminating null included; ofDay below 86400 keeps the hours to two digits.
    char text[sizeof "HH:MM:SS"];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(ofDay / SecondsPerHour),
                  static_cast<int>(ofDay % SecondsPerHour / SecondsPerMinute),
                  static_cast<int>(ofDay % SecondsPerMinute));
    return text;
}

// The one thread reads the local time, so the C library's shared result is safe here.
std::string SystemTimeOfDay::timeText() const
{
    const std::time_t now = std::time(nullptr);
    const std::tm *local = std::localtime(&now);
    // A failed conversion shows as "00:00:00".
    if (!local)
        return timeOfDayText(0);
    // A leap second, 23:59:60, sums to 86400 and wraps to "00:00:00".
    return timeOfDayText(local->tm_hour * SecondsPerHour + local->tm_min * SecondsPerMinute + local->tm_sec);
}

} // namespace platform
