// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserServices.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <utility>

namespace {

EM_JS(double, localSecondsOfDay, (), {
    const now = new Date();
    return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds();
});

EM_JS(void, pageEnded, (double score, int rightAnswers), {
    Module.ended(score, rightAnswers);
});

// Resolves after `ms`, or at once when a press is queued (the page's presses() hook
// calls the resolver it is given).
EM_ASYNC_JS(void, waitForPress, (double ms), {
    await new Promise((resolve) => {
        const timer = setTimeout(done, ms);
        function done() {
            clearTimeout(timer);
            Module.pressQueued = null;
            resolve();
        }
        Module.pressQueued = done;
        if (Module.pressQueue.length)
            done();
    });
});

// The next queued press's button number, or -1 when none is queued.
EM_JS(int, nextQueuedPress, (), {
    return Module.pressQueue.length ? Module.pressQueue.shift() : -1;
});

} // namespace

namespace web {

double PageClock::seconds() const
{
    return emscripten_get_now() / 1000.0;
}

std::string PageTimeOfDay::timeText() const
{
    return platform::timeOfDayText(static_cast<long long>(localSecondsOfDay()));
}

void PageProgramEnd::endProgram()
{
    if (ended_)
        return;
    ended_ = true;
    pageEnded(static_cast<double>(result_.score), result_.rightAnswers);
}

PageEventPump::PageEventPump(const platform::MonotonicClock &clock, const platform::ProgramEnd &end,
                             std::function<void(int)> press)
    : clock_(clock), end_(end), press_(std::move(press))
{
}

// The timer may fire a little early; what is left is waited again, so a wait is never
// shorter than asked unless the program ends or a handler wakes it.
void PageEventPump::serviceEventsFor(double seconds)
{
    if (!(seconds > 0))
        return;
    const double until = clock_.seconds() + seconds;
    bool woken = false;
    bool *const outer = std::exchange(woken_, &woken);
    for (;;) {
        for (int button = nextQueuedPress(); button >= 0 && !end_.ended(); button = nextQueuedPress()) {
            press_(button);
            if (woken)
                break;
        }
        const double left = until - clock_.seconds();
        if (woken || end_.ended() || left <= 0)
            break;
        waitForPress(left * 1000.0);
    }
    woken_ = outer;
}

void PageEventPump::wake()
{
    if (woken_)
        *woken_ = true;
}

} // namespace web
