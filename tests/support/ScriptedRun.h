// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a window's run is given in a test: the scripted services, and the questions it
// is handed in turn, where they are handed in.
#include "engine/Problem.h"
#include "engine/ProblemSource.h"
#include "support/ServiceFakes.h"
#include "window/Form1.h"

#include <memory>
#include <utility>
#include <vector>

namespace fakes {

struct ScriptedRun {
    ScriptedRandom random;
    VirtualClock clock;
    Pump pump{clock, millisecondPastAsked};
    FixedTimeOfDay timeOfDay{"10:15:07"}; // seeds with 7
    RecordingEnd end;
    engine::ProblemSource *problems = nullptr; // the questions, where handed in
    std::unique_ptr<engine::ProblemList> handedIn;

    window::Services services() { return {clock, pump, random, timeOfDay, end}; }

    // The run's questions in turn, each as its start and end dot.
    void handIn(const std::vector<std::pair<int, int>> &dots)
    {
        std::vector<engine::Problem> questions;
        for (const auto &[start, end] : dots)
            questions.push_back(engine::problemBetween(start, end));
        handedIn = std::make_unique<engine::ProblemList>(std::move(questions));
        problems = handedIn.get();
    }
    int posed() const { return handedIn ? handedIn->handedOut() : 0; }
};

} // namespace fakes
