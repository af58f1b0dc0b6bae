// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run-time services in a page: its clock, the local time of day, the wait between
// dots that lets the page's events through, and the end that the page shows.
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/ProgramEnd.h"

#include <functional>

namespace web {

// Milliseconds of performance.now(), in seconds.
class PageClock final : public platform::MonotonicClock {
public:
    double seconds() const override;
};

// The browser's local time (Date).
class PageTimeOfDay final : public platform::TimeOfDay {
public:
    std::string timeText() const override;
};

// The page's end view takes the window's place with the result; the program stays,
// inert, until the page starts a new run.
class PageProgramEnd final : public platform::ProgramEnd {
public:
    void endProgram() override;
    bool ended() const override { return ended_; }
    void keepResult(const platform::RunResult &result) override { result_ = result; }

private:
    bool ended_ = false;
    platform::RunResult result_;
};

// A wait gives the page back to the browser (asyncify sets the program's stack aside)
// until its time is up or a button is pressed. Presses that come during a wait are
// queued by the page and run here, on top of the waiting stack, as the desktop runs
// them inside its nested event loop; a handler that waits in turn nests a wait.
class PageEventPump final : public platform::EventPump {
public:
    // `press` runs the handler of the button with that number in the wiring table.
    PageEventPump(const platform::MonotonicClock &clock, const platform::ProgramEnd &end,
                  std::function<void(int button)> press);
    void serviceEventsFor(double seconds) override;
    void wake() override;

private:
    const platform::MonotonicClock &clock_;
    const platform::ProgramEnd &end_;
    std::function<void(int)> press_;
    bool *woken_ = nullptr; // the innermost running wait's
};

} // namespace web
