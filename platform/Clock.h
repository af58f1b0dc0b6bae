// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Time: a monotonic clock for timing pauses, and the time of day as text.
#include <chrono>
#include <string>

namespace platform {

class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    // Seconds since an arbitrary start; never goes back, never wraps at midnight.
    virtual double seconds() const = 0;
};

// Seconds since it was made, from the system's steady clock.
class SteadyClock final : public MonotonicClock {
public:
    double seconds() const override;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class TimeOfDay {
public:
    virtual ~TimeOfDay() = default;
    // The local time of day as "HH:MM:SS": it ends in the two-digit seconds.
    virtual std::string timeText() const = 0;
};

inline constexpr long long SecondsPerDay = 24 * 60 * 60;

// "HH:MM:SS" for the time `seconds` after a midnight: whole days wrap round, so
// 86400 is "00:00:00" again, and a time before the midnight counts back from it.
std::string timeOfDayText(long long seconds);

// The local time of day of the system's clock.
class SystemTimeOfDay final : public TimeOfDay {
public:
    std::string timeText() const override;
};

} // namespace platform
