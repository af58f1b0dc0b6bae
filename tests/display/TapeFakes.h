#pragma once
// Stand-ins for the clock, the event pump, the program end and the window's controls,
// so that a whole DrawProblem runs at once: the pump moves the clock on instead of
// waiting, and can run a "click" in the middle of a pause.
#include "display/TapeDisplay.h"

#include <QString>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace fakes {

class Clock final : public platform::MonotonicClock {
public:
    double seconds() const override
    {
        readings.push_back(now);
        return now;
    }
    double now = 0;
    mutable std::vector<double> readings;
};

class Pump final : public platform::EventPump {
public:
    explicit Pump(Clock &clock) : clock_(clock) {}
    void serviceEventsFor(double seconds) override
    {
        requested.push_back(seconds);
        const int call = calls++;
        if (onService)
            onService(call);
        clock_.now += advance ? advance(seconds) : seconds;
    }
    int calls = 0;
    std::vector<double> requested;
    std::function<void(int call)> onService;       // pending "events", run inside the pause
    std::function<double(double asked)> advance;   // time that passes; by default as asked

private:
    Clock &clock_;
};

class End final : public platform::ProgramEnd {
public:
    void endProgram() override { done = true; }
    bool ended() const override { return done; }
    bool done = false;
};

struct Place {
    int left = 0;
    int top = 0;
    QString caption;
    bool operator==(const Place &) const = default;
};

class Controls final : public display::TapeControls {
public:
    explicit Controls(const Pump &pump) : pump_(pump) {}
    void setDotLabel(int i, int left, int top, const QString &caption) override
    {
        dots[i] = {left, top, caption};
        ++labelWrites;
    }
    void setGapLabel(int j, int left, int top, const QString &caption) override
    {
        gaps[j] = {left, top, caption};
        ++labelWrites;
    }
    void setQuestionTexts(const QString &start, const QString &end) override
    {
        questions.emplace_back(start, end);
        pausesBeforeQuestion.push_back(pump_.calls);
    }
    std::map<int, Place> dots;
    std::map<int, Place> gaps;
    int labelWrites = 0;
    std::vector<std::pair<QString, QString>> questions;
    std::vector<int> pausesBeforeQuestion;

private:
    const Pump &pump_;
};

} // namespace fakes
