// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's window: the state of a run, the six event handlers, which carry box
// texts into the run's rules and its results back out, and the picture's drawing. It
// reaches its controls through FormControls and the world through the services, so
// that every run time runs this one program.
#include "display/TapeDisplay.h"
#include "engine/Problem.h"
#include "engine/ProblemSource.h"
#include "engine/Run.h"
#include "platform/Clock.h"
#include "platform/DrawingSurface.h"
#include "platform/EventPump.h"
#include "platform/Geometry.h"
#include "platform/ProgramEnd.h"
#include "platform/Random.h"
#include "window/FormControls.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace window {

// The picture covers the client area as designed; it never grows with the window.
inline constexpr platform::Size PictureSize = ClientSize;

// The run-time services the window works with: the real ones of a run time, fakes in
// tests.
struct Services {
    platform::MonotonicClock &clock;
    platform::EventPump &pump;
    platform::RandomSource &random;
    platform::TimeOfDay &timeOfDay;
    platform::ProgramEnd &end;
};

// A button and what its click runs.
struct Wire {
    ControlId button;
    std::function<void()> click;
};

class Form1 final : private display::TapeControls {
public:
    // The window over its run time's controls and picture (a PictureSize surface). Its
    // questions come from `problems` where given, else they are drawn from the
    // services' random numbers, as the drill asks them. Runs no handler: the run time
    // raises loaded, then activated, as its window comes up.
    Form1(FormControls &controls, platform::DrawingSurface &surface, const Services &services,
          engine::ProblemSource *problems = nullptr);

    // Loaded, before the window is shown: the result rows laid out, the random numbers
    // seeded from the clock, question 1 with no points.
    void Form_Load();
    // Activated, once a run: the focus on Next, and the first question drawn.
    void Form_Activate();
    // The window closed: the program ends, with nothing to confirm or save.
    void Form_Closed();
    void Command1_Click();                   // Quit
    void Command2_Click(std::int16_t Index); // keypad element Index
    void Command3_Click();                   // Input
    void Command5_Click();                   // Next

    // Every button with the handler its click runs, Command2's elements with their
    // Index bound: the one table of the wiring, which each run time connects as it
    // stands. Once the program has ended a click runs nothing, not even one already
    // queued behind the click that ended it.
    std::vector<Wire> wiring();

    const engine::QuizState &quizState() const { return run_.state(); }

private:
    // Writes what a button left and goes on from there: the end, or the next drawing.
    void present(const engine::Shown &shown);
    void endProgram();
    engine::Problem poseQuestion();

    // Written by DrawProblem.
    void setDotLabel(int i, int left, int top, const std::string &caption) override;
    void setGapLabel(int j, int left, int top, const std::string &caption) override;
    void setQuestionTexts(const std::string &start, const std::string &end) override;

    FormControls &controls_;
    platform::DrawingSurface &surface_;
    Services services_;
    engine::RandomProblems randomProblems_;
    engine::ProblemSource &problems_;
    engine::Run run_;
    display::TapeDisplay display_;
};

} // namespace window
