// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Measurements made inside this process, on the real window and display code. They
// need a QApplication and run on whatever platform it was started with.
#include "Stats.h"

namespace bench {

// CPU time of whole question animations (Next on a shown Form1 with the real clock
// and event pump), against the same 2 s spent in a pause that polls the clock.
Row animationCpu(int animations);

// Overshoot of `count` real pauses (PauseStep on the real clock and pump).
Row pauseLengths(int count);

// Time of the drawing work of one question, the pauses taken out: a pump that
// returns at once and a clock that jumps by the wait asked for.
Row drawingWork(int count);

// Resident memory before and after `count` Inputs, alternately right and wrong.
Row inputMemory(int count);

} // namespace bench
