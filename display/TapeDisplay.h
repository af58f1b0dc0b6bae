// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws each question: the dimension diagram with its labels, the question sentence,
// the tape frame, and the ten dots appearing one at a time, 0.2 s apart.
#include "engine/Problem.h"
#include "platform/Clock.h"
#include "platform/DrawingSurface.h"
#include "platform/EventPump.h"
#include "platform/Geometry.h"
#include "platform/ProgramEnd.h"

#include <functional>
#include <string>

namespace display {

inline constexpr double PauseSeconds = 0.2;

// Where the tape lies on the picture, its edges included; the dots run along it.
platform::Rect tapeArea();

// The centre of dot i (0..9) on the tape: to scale, as far from dot 0 as the tape model
// puts it, each a solid disc of DotRadius.
platform::Point dotPlace(int i);
inline constexpr int DotRadius = 3;

// The rows of the dimension diagram below the tape: the tops of its extension lines,
// which stand under the dots, the dimension line from dot 0's to dot 9's, and the feet
// of the extension lines.
struct DiagramRows {
    int extensionTop;
    int dimensionLine;
    int extensionBottom;
};
DiagramRows diagramRows();

// The controls that DrawProblem writes besides the picture. Captions are UTF-8.
class TapeControls {
public:
    virtual ~TapeControls() = default;
    virtual void setDotLabel(int i, int left, int top, const std::string &caption) = 0;  // Label4(i)
    virtual void setGapLabel(int j, int left, int top, const std::string &caption) = 0;  // Label5(j)
    virtual void setQuestionTexts(const std::string &start, const std::string &end) = 0; // Text3, Text4
};

class TapeDisplay {
public:
    TapeDisplay(platform::DrawingSurface &surface, TapeControls &controls,
                platform::MonotonicClock &clock, platform::EventPump &pump,
                platform::ProgramEnd &end, std::function<engine::Problem()> pickProblem);

    void DrawProblem();
    void PauseStep();

private:
    platform::DrawingSurface &surface_;
    TapeControls &controls_;
    platform::MonotonicClock &clock_;
    platform::EventPump &pump_;
    platform::ProgramEnd &end_;
    std::function<engine::Problem()> pickProblem_;
    int baseY_ = 0;             // the row the part being drawn hangs from
    bool dotsRunning_ = false;  // a call is in its dots, waiting between them
    bool restartDots_ = false;  // a later call has posed a new question meanwhile
};

} // namespace display
