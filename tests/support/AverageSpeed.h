// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The answer as a pupil works it out from the tape, independently of the program: the
// tape is pulled from rest with constant acceleration, so the distance from dot 0 grows
// with the square of the time, and the timer strikes a dot every 1/60 s. The first gap
// is 5 mm, so dot i lies 5 i^2 mm from dot 0, and the average speed between dots a and b
// is the distance between them over the (b - a)/60 s it took.
namespace oracle {

inline constexpr int FirstGapMm = 5;
inline constexpr int DotsASecond = 60;
inline constexpr int MmACm = 10;

constexpr int distanceMm(int dot) { return FirstGapMm * dot * dot; }

// cm/s between dots a < b; exact, since b^2 - a^2 is a multiple of b - a.
constexpr int averageSpeed(int a, int b)
{
    return (distanceMm(b) - distanceMm(a)) * DotsASecond / ((b - a) * MmACm);
}

static_assert(averageSpeed(0, 1) == 30 && averageSpeed(5, 8) == 390);

} // namespace oracle
