// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/EventPump.h"

#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <utility>

namespace platform {

// Sleeps in a local event loop, so pending events run as they arrive and no time is
// spent polling. The precise timer and the rounding up keep the wait from ending
// early (a coarse timer may fire a few milliseconds before its time).
// QCoreApplication::exit() ends every running event loop, nested ones included, so a
// pause returns at once when the program ends.
void QtEventPump::serviceEventsFor(double seconds)
{
    if (!(seconds > 0))
        return;
    const auto wait = std::chrono::milliseconds(static_cast<long long>(std::ceil(seconds * 1000.0)));
    QEventLoop loop;
    QTimer::singleShot(wait, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    QEventLoop *const outer = std::exchange(loop_, &loop);
    loop.exec();
    loop_ = outer;
}

void QtEventPump::wake()
{
    if (loop_)
        loop_->quit();
}

} // namespace platform
