// SPDX-License-Identifier: GPL-3.0-or-later
// The answer as a pupil works it out from the tape, independently of the program: the
// tape is pulled from rest with constant acceleration, so the distance from dot 0 grows
// with the square of the time, and the timer strikes a dot every 1/60 s. The first gap
// is 5 mm, so dot i lies 5 i^2 mm from dot 0, and the average speed between dots a and b
// is the distance between them over the (b - a)/60 s it took.
const FIRST_GAP_MM = 5;
const DOTS_A_SECOND = 60;
const MM_A_CM = 10;

const distanceMm = (dot) => FIRST_GAP_MM * dot * dot;

// cm/s between dots a < b; exact, since b^2 - a^2 is a multiple of b - a.
export function averageSpeed(a, b) {
    return (distanceMm(b) - distanceMm(a)) * DOTS_A_SECOND / ((b - a) * MM_A_CM);
}
