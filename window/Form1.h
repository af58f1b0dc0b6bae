// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: its controls, the picture behind them, and the six event handlers,
// which carry box texts into the run's rules and its results back out.
#include "display/TapeDisplay.h"
#include "engine/Problem.h"
#include "engine/ProblemSource.h"
#include "engine/Run.h"
#include "platform/Clock.h"
#include "platform/DrawingSurface.h"
#include "platform/EventPump.h"
#include "platform/ProgramEnd.h"
#include "platform/Random.h"
#include "window/Controls.h"
#include <QImage>
#include <QSize>
#include <QWidget>
#include <cstdint>

namespace window {

// The picture covers the client area as designed; it never grows with the window.
inline constexpr QSize PictureSize = ClientSize;

// The run-time services the window works with: the real ones in main, fakes in tests.
struct Services {
    platform::MonotonicClock &clock;
    platform::EventPump &pump;
    platform::RandomSource &random;
    platform::TimeOfDay &timeOfDay;
    platform::ProgramEnd &end;
};

class Form1 final : public QWidget, private display::TapeControls {
    Q_OBJECT

public:
    // Builds the controls and runs Form_Load: the window is loaded, not yet shown.
    // Its questions come from `problems` where given, else they are drawn from the
    // services' random numbers, as the drill asks them.
    explicit Form1(const Services &services, engine::ProblemSource *problems = nullptr,
                   QWidget *parent = nullptr);

    const engine::QuizState &quizState() const { return run_.state(); }
    const Controls &controls() const { return c_; }
    const QImage &picture() const { return surface_.image(); }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Command1_Click();
    void Command2_Click(std::int16_t Index);
    void Command3_Click();
    void Command5_Click();

    void connectHandlers();
    void scheduleFirstActivation();
    void present(const engine::Shown &shown);
    void endProgram();
    engine::Problem poseQuestion();

    // Written by DrawProblem.
    void setDotLabel(int i, int left, int top, const QString &caption) override;
    void setGapLabel(int j, int left, int top, const QString &caption) override;
    void setQuestionTexts(const QString &start, const QString &end) override;

    Services services_;
    engine::RandomProblems randomProblems_;
    engine::ProblemSource &problems_;
    Controls c_;
    engine::Run run_;
    platform::DrawingSurface surface_;
    display::TapeDisplay display_;
    bool activationScheduled_ = false;
};

} // namespace window
