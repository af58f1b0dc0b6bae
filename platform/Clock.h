// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Time: a monotonic clock for timing pauses, and the time of day as text.
#include <QElapsedTimer>
#include <QString>

namespace platform {

class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    // Seconds since an arbitrary start; never goes back, never wraps at midnight.
    virtual double seconds() const = 0;
};

class SteadyClock final : public MonotonicClock {
public:
    SteadyClock();
    double seconds() const override;

private:
    QElapsedTimer timer_;
};

class TimeOfDay {
public:
    virtual ~TimeOfDay() = default;
    // The local time of day as "HH:MM:SS": it ends in the two-digit seconds.
    virtual QString timeText() const = 0;
};

class SystemTimeOfDay final : public TimeOfDay {
public:
    QString timeText() const override;
};

// CPU time this process has used, all threads, in seconds: for measuring how calmly
// it waits. (The C library's clock() is wall time on Windows.)
double processCpuSeconds();

} // namespace platform
