// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tape: a recording timer strikes 60 dots a second on a tape pulled from rest
// with constant acceleration, so dot i lies 5*i^2 mm from dot 0.

namespace engine {

inline constexpr int DotCount = 10;   // dots 0..9
inline constexpr int GapCount = 9;    // gaps 0..8, between dot j and dot j+1
inline constexpr int DotsPerSecond = 60;

// Millimetres of dot i from dot 0.
constexpr int dotDistance(int i) { return 5 * i * i; }

// Millimetres between dot j and dot j+1: 5, 15, 25, ... 85.
constexpr int GapLength(int j) { return dotDistance(j + 1) - dotDistance(j); }

} // namespace engine
