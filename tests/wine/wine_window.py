#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What wine_window.sh needs besides xdotool, ImageMagick and the shared
tests/support/realwindow.py: the picture check of tests/runtime/qt/xwindow.py (the same
window, the same places) and these:

  wine_window.py cell FACTS SHOT LEFT TOP
                        print the mark in result cell 1: ○, × or nothing
  wine_window.py region FACTS NAME SHOT LEFT TOP
                        print a digest of what the inside of control NAME shows
  wine_window.py question FACTS SHOT LEFT TOP DIGIT0 ... DIGIT9
                        print the question's two dot numbers as the boxes show them,
                        read by the nearest of ten shots in which the answer box shows
                        one digit each, 0 to 9 (the same face at the same size)
  wine_window.py picture FACTS SHOT LEFT TOP
                        as xwindow.py

FACTS is the window's facts (window-facts.json); SHOT is a binary PPM of the screen;
LEFT and TOP are the screen position of the window's client area.
"""
import hashlib
import os
import sys

sys.dont_write_bytecode = True  # nothing left in the source tree
here = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(here, '..', 'runtime', 'qt'), os.path.join(here, '..', 'support')]
import xwindow  # noqa: E402
from realwindow import Box, Facts, Shot  # noqa: E402

BOX_BORDER = 2       # a text box's sunken frame
INK_DIFFERENCE = 96  # summed RGB distance from the cell's ground that counts as ink
SMALLEST_MARK = 10   # a mark is at least this many pixels across
HOLE = 2             # the middle of a ring is clear this far around its centre

# The last character of a right-aligned box, inside its frame: the same area, relative
# to the right edge, in boxes of any width and the same height.
DIGIT_WIDTH = 23
DIGIT_INSET = 3
# One digit drawn at another fraction of a pixel is shaded differently: both renderings
# are blurred, and one is tried shifted by up to a pixel either way, in tenths.
SHIFTS = [tenths / 10 for tenths in range(-10, 11)]
SAME_DIGIT = 4       # the largest mean difference (0-255) of two renderings of one digit
OTHER_DIGIT = 2      # how many times further off the next nearest digit must be


def result_cell(facts):
    """What shows of result cell 1 inside its frame: the question number row in front
    of it hides the top down to its own lower edge."""
    cell, above = facts.control('Text2(1)'), facts.control('Text1(1)')
    return Box(cell.x + BOX_BORDER, above.bottom, cell.width - 2 * BOX_BORDER,
               cell.bottom - BOX_BORDER - above.bottom)


def cell_mark(shot, facts):
    cell = result_cell(facts)
    pixels = [(x, y) for y in range(cell.y, cell.bottom) for x in range(cell.x, cell.right)]
    counts = {}
    for x, y in pixels:
        counts[shot.at(x, y)] = counts.get(shot.at(x, y), 0) + 1
    ground = max(counts, key=counts.get)

    def ink(x, y):
        return sum(abs(a - b) for a, b in zip(shot.at(x, y), ground)) >= INK_DIFFERENCE

    inked = [(x, y) for x, y in pixels if ink(x, y)]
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


def inside(box):
    return Box(box.x + BOX_BORDER, box.y + BOX_BORDER, box.width - 2 * BOX_BORDER,
               box.height - 2 * BOX_BORDER)


def last_digit(box):
    return Box(box.right - DIGIT_INSET - DIGIT_WIDTH, box.y + DIGIT_INSET, DIGIT_WIDTH,
               box.height - 2 * DIGIT_INSET)


def grey(shot, area):
    return [[sum(shot.at(x, y)) / 3 for x in range(area.x, area.right)]
            for y in range(area.y, area.bottom)]


def blurred(rows):
    """Each pixel the mean of its 3 x 3 neighbourhood, as far as it lies inside."""
    height, width = len(rows), len(rows[0])
    out = []
    for y in range(height):
        ys = range(max(0, y - 1), min(height, y + 2))
        out.append([])
        for x in range(width):
            xs = range(max(0, x - 1), min(width, x + 2))
            out[-1].append(sum(rows[j][i] for j in ys for i in xs) / (len(ys) * len(xs)))
    return out


def shifted(rows, dx):
    """Moved right by dx pixels, interpolating linearly; the edges stretch."""
    width = len(rows[0])
    out = []
    for row in rows:
        out.append([])
        for x in range(width):
            source = min(max(x - dx, 0), width - 1)
            i = min(int(source), width - 2)
            f = source - i
            out[-1].append(row[i] * (1 - f) + row[i + 1] * f)
    return out


def difference(a, b):
    return sum(abs(p - q) for ra, rb in zip(a, b) for p, q in zip(ra, rb)) / (len(a) * len(a[0]))


def read_digit(shot, box, templates):
    """The digit in the box by the nearest rendering; None when none is near enough or
    another is about as near."""
    seen = blurred(grey(shot, last_digit(box)))
    ranked = sorted((min(difference(seen, shifted(t, dx)) for dx in SHIFTS), digit)
                    for digit, t in enumerate(templates))
    (best, digit), (second, _) = ranked[0], ranked[1]
    if best > SAME_DIGIT or second <= OTHER_DIGIT * best:
        return None
    return digit


def main(argv):
    command, args = (argv[1], argv[2:]) if len(argv) > 1 else ('', [])
    if command == 'cell' and len(args) == 4:
        print(cell_mark(Shot(args[1], int(args[2]), int(args[3])), Facts(args[0])))
        return 0
    if command == 'region' and len(args) == 5:
        facts = Facts(args[0])
        shot = Shot(args[2], int(args[3]), int(args[4]))
        print(hashlib.sha1(shot.region(inside(facts.control(args[1])))).hexdigest())
        return 0
    if command == 'question' and len(args) == 14:
        facts = Facts(args[0])
        left, top = int(args[2]), int(args[3])
        answer_box = facts.control('Text5')
        templates = [blurred(grey(Shot(path, left, top), last_digit(answer_box))) for path in args[4:]]
        shot = Shot(args[1], left, top)
        dots = [read_digit(shot, facts.control(name), templates) for name in ('Text3', 'Text4')]
        if None in dots:
            print('the question boxes match no digit clearly', file=sys.stderr)
            return 1
        print(*dots)
        return 0
    if command == 'picture':
        return xwindow.main(argv)
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
