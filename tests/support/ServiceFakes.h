// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stand-ins for the run-time services, so that tests run whole drawings and whole runs
// at once: random numbers come from a script, the time of day is fixed, time is
// virtual (the pump moves the clock on instead of waiting), pending "events" run
// inside a given pause, and ending the program is only recorded.
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/ProgramEnd.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fakes {

// Hands out a script of numbers and records what was asked of it.
class ScriptedRandom final : public platform::RandomSource {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::deque<float> script) : numbers(std::move(script)) {}

    void seed(double value) override { seeds.push_back(value); }
    float next() override
    {
        ++draws;
        if (numbers.empty()) {
            ++overrun;
            return PastTheScript;
        }
        const float r = numbers.front();
        numbers.pop_front();
        return r;
    }
    std::deque<float> numbers; // still to come
    std::vector<double> seeds;
    int draws = 0;   // every call, past the script too
    int overrun = 0; // calls past the script

private:
    // Accepted by both draws, so that a runaway pick ends and shows up as an overrun.
    static constexpr float PastTheScript = 0.5f;
};

class FixedTimeOfDay final : public platform::TimeOfDay {
public:
    FixedTimeOfDay() = default;
    explicit FixedTimeOfDay(std::string time) : text(std::move(time)) {}
    std::string timeText() const override { return text; }
    std::string text;
};

// Virtual seconds; records every reading, so that a test can see when a pause looked.
class VirtualClock final : public platform::MonotonicClock {
public:
    double seconds() const override
    {
        readings.push_back(now);
        return now;
    }
    double now = 0;
    mutable std::vector<double> readings;
};

// Where one pause leaves the clock, from its reading and the wait asked for.
using Advance = std::function<double(double now, double asked)>;

// Exactly the time asked for passes.
inline double asAsked(double now, double asked) { return now + asked; }

// The clock moves to the first whole millisecond past the wait asked for and stays on
// whole milliseconds, so that moving on by a pause's remainder always reaches it: a
// pause is then exactly one call, however the remainders round.
inline double millisecondPastAsked(double now, double asked)
{
    constexpr double PerSecond = 1000.0;
    const std::int64_t ms = std::llround(now * PerSecond);
    const auto wait = static_cast<std::int64_t>(std::ceil(asked * PerSecond));
    return static_cast<double>(ms + wait + 1) / PerSecond;
}

// Each call is one pause: the clock moves on at once, then whatever was scheduled for
// that pause runs as a pending event, then the per-pause hook. Either may end the
// program or click Next. A call made inside another is counted, so that tests can see
// that waits never nest.
class Pump final : public platform::EventPump {
public:
    explicit Pump(VirtualClock &clock, Advance advance = asAsked)
        : advance(std::move(advance)), clock_(clock)
    {
    }
    void serviceEventsFor(double seconds) override
    {
        requested.push_back(seconds);
        const int pause = ++pauses;
        ++depth_;
        deepest = std::max(deepest, depth_);
        clock_.now = advance(clock_.now, seconds);
        const auto due = scheduled_.find(pause);
        if (due != scheduled_.end()) {
            const auto action = std::move(due->second);
            scheduled_.erase(due);
            action();
        }
        if (onPause)
            onPause(pause);
        --depth_;
    }
    void wake() override { ++wakes; }
    // Runs `action` once, in the `nth` pause from now (1 = the next one).
    void inPause(int nth, std::function<void()> action) { scheduled_[pauses + nth] = std::move(action); }

    int pauses = 0;                        // calls so far, nested ones too
    int deepest = 0;                       // most calls under way at once
    int wakes = 0;
    std::vector<double> requested;         // the wait asked for in each call
    std::function<void(int pause)> onPause; // runs in every pause, numbered from 1
    Advance advance;

private:
    VirtualClock &clock_;
    int depth_ = 0;
    std::map<int, std::function<void()>> scheduled_;
};

class RecordingEnd final : public platform::ProgramEnd {
public:
    void endProgram() override { ++calls; }
    bool ended() const override { return calls > 0; }
    void keepResult(const platform::RunResult &kept) override { result = kept; }
    int calls = 0;
    platform::RunResult result{-1, -1};
};

} // namespace fakes
