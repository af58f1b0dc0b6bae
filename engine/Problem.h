// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Choosing a question: two dots of the tape, and the average speed between them.
#include "platform/Clock.h"
#include "platform/Random.h"

namespace engine {

struct Problem {
    int StartDot = 0;          // 0..5
    int EndDot = 0;            // StartDot + gap, gap 1..3
    double CorrectAnswer = 0;  // cm/s, always 30 * (StartDot + EndDot)
};

// The question on dots `startDot` < `endDot` of the tape, with its answer.
Problem problemBetween(int startDot, int endDot);

// Gap draws until one of 1..3 is accepted, then exactly one start draw.
Problem PickProblem(platform::RandomSource &random);

// Seeds `random` with the seconds of the time of day (0..59).
void SeedFromClock(platform::RandomSource &random, const platform::TimeOfDay &clock);

} // namespace engine
