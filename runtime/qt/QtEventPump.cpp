// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/qt/QtEventPump.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <utility>

namespace widgets {

// Sleeps in a local event loop, so pending events run as they arrive and no time is
// spent polling. A timer may fire a little before its time (a coarse one by
// milliseconds; some systems' precise ones by a fraction of one), so the wait is
// measured and, where it fell short, the rest is waited again.
// QCoreApplication::exit() ends every running event loop, nested ones included, so a
// pause returns at once when the program ends; so does a wake().
void QtEventPump::serviceEventsFor(double seconds)
{
    if (!(seconds > 0))
        return;
    const qint64 askedNs = static_cast<qint64>(std::ceil(seconds * 1e9));
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QEventLoop *const outer = std::exchange(loop_, &loop);
    for (qint64 leftNs = askedNs; leftNs > 0; leftNs = askedNs - elapsed.nsecsElapsed()) {
        bool timeUp = false;
        const auto wait = std::chrono::milliseconds((leftNs + 999'999) / 1'000'000);
        QTimer::singleShot(wait, Qt::PreciseTimer, &loop, [&loop, &timeUp] {
            timeUp = true;
            loop.quit();
        });
        loop.exec();
        if (!timeUp)
            break;
    }
    loop_ = outer;
}

void QtEventPump::wake()
{
    if (loop_)
        loop_->quit();
}

} // namespace widgets
