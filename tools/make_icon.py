#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes assets/tapedrill.ico: a strip of recording-timer tape with its dots.

The dots are spaced as a motion from rest with constant acceleration: each gap is
one pixel longer than the one before. The file holds three images, 32x32 in two
colours, 32x32 in 16 colours and 16x16 in 16 colours, each as an uncompressed
bottom-up bitmap followed by its transparency mask. The output is byte-for-byte
the same on every run.

Usage: tools/make_icon.py [output path]
"""

import struct
import sys
from pathlib import Path

# The usual 16-colour icon palette, as (red, green, blue).
PALETTE_16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
PALETTE_2 = [(0, 0, 0), (255, 255, 255)]

# Pixel kinds of the drawing, and the palette index each takes at each depth.
CLEAR, EDGE, PAPER, DOT, SHADE = range(5)
COLOURS_16 = {CLEAR: 0, EDGE: 8, PAPER: 15, DOT: 9, SHADE: 7}
COLOURS_2 = {CLEAR: 0, EDGE: 0, PAPER: 1, DOT: 0, SHADE: 1}


def tape(size, top, bottom, dot_lefts, dot_size, dot_top):
    """Rows of pixel kinds: a tape from edge to edge between rows top and bottom
    (both edges drawn), a shaded line under the upper edge, and square dots."""
    rows = [[CLEAR] * size for _ in range(size)]
    for y in range(top, bottom + 1):
        for x in range(size):
            rows[y][x] = EDGE if y in (top, bottom) else PAPER
    for x in range(size):
        rows[top + 1][x] = SHADE
    for left in dot_lefts:
        for y in range(dot_top, dot_top + dot_size):
            for x in range(left, left + dot_size):
                rows[y][x] = DOT
    return rows


def accelerating(first, first_gap, count):
    lefts, left, gap = [], first, first_gap
    for _ in range(count):
        lefts.append(left)
        left += gap
        gap += 1
    return lefts


def packed_rows(values, bits):
    """Bottom-up rows of `bits`-per-pixel values, each padded to 4 bytes."""
    out = bytearray()
    for row in reversed(values):
        acc, nbits, line = 0, 0, bytearray()
        for v in row:
            acc = (acc << bits) | v
            nbits += bits
            if nbits == 8:
                line.append(acc)
                acc, nbits = 0, 0
        if nbits:
            line.append(acc << (8 - nbits))
        while len(line) % 4:
            line.append(0)
        out += line
    return bytes(out)


def icon_image(rows, colours, palette, bits):
    size = len(rows)
    pixels = [[colours[k] for k in row] for row in rows]
    mask = [[1 if k == CLEAR else 0 for k in row] for row in rows]
    xor = packed_rows(pixels, bits)
    and_ = packed_rows(mask, 1)
    # The height counts the colour bitmap and the mask together.
    header = struct.pack('<IiiHHIIiiII', 40, size, 2 * size, 1, bits, 0,
                         len(xor) + len(and_), 0, 0, 0, 0)
    table = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in palette)
    return header + table + xor + and_


def ico(images):
    """images: (size, colour count, bits per pixel, image bytes)."""
    directory_size = 6 + 16 * len(images)
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = directory_size
    for size, colour_count, bits, data in images:
        out += struct.pack('<BBBBHHII', size, size, colour_count, 0, 1, bits,
                           len(data), offset)
        offset += len(data)
    return out + b''.join(data for _, _, _, data in images)


def main():
    root = Path(__file__).resolve().parent.parent
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else root / 'assets' / 'tapedrill.ico'

    big = tape(32, 10, 21, accelerating(1, 3, 6), 2, 15)
    small = tape(16, 5, 10, accelerating(0, 3, 4), 2, 7)
    data = ico([
        (32, 2, 1, icon_image(big, COLOURS_2, PALETTE_2, 1)),
        (32, 16, 4, icon_image(big, COLOURS_16, PALETTE_16, 4)),
        (16, 16, 4, icon_image(small, COLOURS_16, PALETTE_16, 4)),
    ])
    target.write_bytes(data)


if __name__ == '__main__':
    main()
