// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Problem.h"

#include "engine/TapeModel.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace engine {

namespace {

constexpr double GapDrawScale = 4.0;    // trunc(r * 4) is 0..3; 0 is drawn again
constexpr double StartDrawScale = 6.0;  // trunc(r * 6) is the start dot 0..5
constexpr double SmallestGap = 1.0;
constexpr double LargestGap = 3.0;

// mm per 1/60 s interval to cm/s: 60 intervals a second, 10 mm a centimetre.
constexpr double MillimetresPerCentimetre = 10.0;
constexpr double MillimetresPerIntervalToCmPerSecond = DotsPerSecond / MillimetresPerCentimetre;

// The gap is checked as a truncated real, so an out-of-range draw is redrawn rather
// than converted.
int drawGap(platform::RandomSource &random)
{
    for (;;) {
        const double gap = std::trunc(random.next() * GapDrawScale);
        if (gap >= SmallestGap && gap <= LargestGap)
            return static_cast<int>(gap);
    }
}

} // namespace

Problem problemBetween(int startDot, int endDot)
{
    Problem problem;
    problem.StartDot = startDot;
    problem.EndDot = endDot;
    const int distance = dotDistance(endDot) - dotDistance(startDot);
    // True division: the distance is always a multiple of the interval count, so the
    // answer is exact, 30 * (StartDot + EndDot).
    problem.CorrectAnswer = distance * MillimetresPerIntervalToCmPerSecond
        / static_cast<double>(endDot - startDot);
    return problem;
}

Problem PickProblem(platform::RandomSource &random)
{
    const int gap = drawGap(random);
    const int startDot = static_cast<int>(std::trunc(random.next() * StartDrawScale));
    return problemBetween(startDot, startDot + gap);
}

void SeedFromClock(platform::RandomSource &random, const platform::TimeOfDay &clock)
{
    constexpr std::size_t SecondsDigits = 2;
    const std::string time = clock.timeText();
    const std::string seconds = time.substr(time.size() - std::min(time.size(), SecondsDigits));
    random.seed(platform::textToNumber(seconds));
}

} // namespace engine
