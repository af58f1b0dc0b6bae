// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Clock.h"

#include <QTime>

namespace platform {

namespace {
constexpr double NanosecondsPerSecond = 1e9;
}

SteadyClock::SteadyClock()
{
    timer_.start();
}

double SteadyClock::seconds() const
{
    return static_cast<double>(timer_.nsecsElapsed()) / NanosecondsPerSecond;
}

QString SystemTimeOfDay::timeText() const
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace platform
