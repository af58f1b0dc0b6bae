#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What wine_window.sh needs besides xdotool and ImageMagick: the pixel checks of
tests/window/xwindow.py (the same window, the same places) and these:

  wine_window.py answer SECONDS     print the right answer, in cm/s, to the first
                                    question of a start whose clock read SECONDS
  wine_window.py cell SHOT LEFT TOP print the mark in result cell 1: ○, × or nothing
  wine_window.py dots|picture|question ...   as xwindow.py

SHOT is a binary PPM of the screen; LEFT and TOP are the screen position of the
window's client area.
"""
import os
import struct
import sys

sys.dont_write_bytecode = True  # nothing left in the source tree
here = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(here, '..', 'window'), os.path.join(here, '..', 'support')]
import xwindow  # noqa: E402
from geometry import (QUESTION_ROW_TOP, RESULT_CELL_HEIGHT, RESULT_CELL_WIDTH,  # noqa: E402
                      RESULT_ROW_TOP, result_cell_left)

# What shows of result cell 1 (Text2(1)) inside its border: the question number row in
# front of it hides the top down to its own lower edge.
CELL_BORDER = 2
CELL = (result_cell_left(1) + CELL_BORDER, QUESTION_ROW_TOP + RESULT_CELL_HEIGHT,
        result_cell_left(1) + RESULT_CELL_WIDTH - CELL_BORDER,
        RESULT_ROW_TOP + RESULT_CELL_HEIGHT - CELL_BORDER)
INK_DIFFERENCE = 96  # summed RGB distance from the cell's ground that counts as ink
SMALLEST_MARK = 10   # a mark is at least this many pixels across
HOLE = 2             # the middle of a ring is clear this far around its centre

# The first question, derived from the clock's seconds as the program does it: the
# seconds seed the generator (SplitMix64 over the bits of the seed as a double), a gap
# of 1 to 3 intervals is drawn until one falls in range, then the first dot, 0 to 5.
MASK = (1 << 64) - 1
GOLDEN_GAMMA = 0x9E3779B97F4A7C15
FLOAT_BITS = 24
DOTS_PER_SECOND = 60
MM_PER_CM = 10


def mix(z):
    z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
    z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
    return z ^ (z >> 31)


def draws(seed):
    state = mix(struct.unpack('<Q', struct.pack('<d', float(seed) + 0.0))[0])
    while True:
        state = (state + GOLDEN_GAMMA) & MASK
        yield (mix(state) >> (64 - FLOAT_BITS)) / (1 << FLOAT_BITS)


def distance_mm(dot):
    # Uniform acceleration from rest: 5 mm in the first interval, growing as the square.
    return 5 * dot * dot


def first_answer(seconds):
    draw = draws(seconds)
    while True:
        gap = int(next(draw) * 4)
        if 1 <= gap <= 3:
            break
    start = int(next(draw) * 6)
    end = start + gap
    speed_mm_per_s = (distance_mm(end) - distance_mm(start)) * DOTS_PER_SECOND / gap
    return round(speed_mm_per_s / MM_PER_CM)


def cell_mark(shot):
    left, top, right, bottom = CELL
    counts = {}
    for y in range(top, bottom):
        for x in range(left, right):
            counts[shot.at(x, y)] = counts.get(shot.at(x, y), 0) + 1
    ground = max(counts, key=counts.get)

    def ink(x, y):
        return sum(abs(a - b) for a, b in zip(shot.at(x, y), ground)) >= INK_DIFFERENCE

    inked = [(x, y) for y in range(top, bottom) for x in range(left, right) if ink(x, y)]
    if not inked:
        return ''
    xs, ys = [x for x, _ in inked], [y for _, y in inked]
    if max(xs) - min(xs) < SMALLEST_MARK or max(ys) - min(ys) < SMALLEST_MARK:
        return '?'
    cx, cy = (min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2
    middle_clear = not any(ink(cx + dx, cy + dy)
                           for dx in range(-HOLE, HOLE + 1) for dy in range(-HOLE, HOLE + 1))
    # A ring crosses all four axes out from its clear middle; a cross is inked there.
    if not middle_clear:
        return '×'
    rays = (any(ink(x, cy) for x in range(min(xs), cx)),
            any(ink(x, cy) for x in range(cx + 1, max(xs) + 1)),
            any(ink(cx, y) for y in range(min(ys), cy)),
            any(ink(cx, y) for y in range(cy + 1, max(ys) + 1)))
    return '○' if all(rays) else '?'


def main(argv):
    command = argv[1] if len(argv) > 1 else ''
    if command == 'answer' and len(argv) == 3:
        print(first_answer(int(argv[2])))
        return 0
    if command == 'cell' and len(argv) == 5:
        print(cell_mark(xwindow.Shot(argv[2], int(argv[3]), int(argv[4]))))
        return 0
    if command in ('dots', 'picture', 'question'):
        return xwindow.main(argv)
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
