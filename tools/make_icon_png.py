#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the desktop icons as PNG files from the program's own icon.

Reads assets/tapedrill.ico and writes assets/hicolor/<n>x<n>/apps/tapedrill.png for
16, 32 and 256 pixels: the 16- and 32-pixel images are the icon's richest images of
that size pixel for pixel, and the 256-pixel one is the 32-pixel image enlarged
eight times without smoothing, so every size shows the same tape with its dots and
stays sharp. Transparent where the icon's mask is set. The output is byte-for-byte
the same on every run.

Usage: tools/make_icon_png.py [icon path] [output folder]
"""

import struct
import sys
import zlib
from pathlib import Path

SIZES = (16, 32, 256)


def icon_images(data):
    """{size: rows of (r, g, b, a)}, the image of most colours for each size."""
    _, kind, count = struct.unpack_from('<HHH', data, 0)
    if kind != 1:
        raise ValueError('not an icon file')
    best = {}
    for n in range(count):
        width, height, _, _, _, bits, length, offset = struct.unpack_from(
            '<BBBBHHII', data, 6 + 16 * n)
        size = width or 256
        if width != height:
            continue
        if size not in best or bits > best[size][0]:
            best[size] = (bits, data[offset:offset + length])
    return {size: decode_bitmap(size, bits, image) for size, (bits, image) in best.items()}


def unpack_rows(data, start, size, bits):
    """Bottom-up rows of `bits`-per-pixel values, each padded to 4 bytes, top row first."""
    stride = ((size * bits + 31) // 32) * 4
    rows = []
    for r in range(size):
        line = data[start + r * stride:start + (r + 1) * stride]
        values = []
        for x in range(size):
            bit = x * bits
            byte = line[bit // 8]
            shift = 8 - bits - bit % 8
            values.append((byte >> shift) & ((1 << bits) - 1))
        rows.append(values)
    rows.reverse()
    return rows, start + size * stride


def decode_bitmap(size, bits, image):
    header_size, _, _, _, header_bits = struct.unpack_from('<IiiHH', image, 0)
    if header_bits not in (1, 4, 8):
        raise ValueError(f'{header_bits}-bit icon images are not handled')
    colours = 1 << header_bits
    palette = [struct.unpack_from('<BBBB', image, header_size + 4 * i)[:3][::-1]
               for i in range(colours)]
    pixels, after = unpack_rows(image, header_size + 4 * colours, size, header_bits)
    mask, _ = unpack_rows(image, after, size, 1)
    return [[palette[p] + ((0,) if m else (255,)) for p, m in zip(prow, mrow)]
            for prow, mrow in zip(pixels, mask)]


def enlarged(rows, factor):
    return [[px for px in row for _ in range(factor)] for row in rows for _ in range(factor)]


def png(rows):
    def chunk(kind, body):
        return (struct.pack('>I', len(body)) + kind + body
                + struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF))
    height, width = len(rows), len(rows[0])
    raw = b''.join(b'\0' + bytes(c for px in row for c in px) for row in rows)
    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header)
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def main():
    root = Path(__file__).resolve().parent.parent
    source = Path(sys.argv[1]) if len(sys.argv) > 1 else root / 'assets' / 'tapedrill.ico'
    target = Path(sys.argv[2]) if len(sys.argv) > 2 else root / 'assets' / 'hicolor'
    images = icon_images(source.read_bytes())
    for size in SIZES:
        rows = images.get(size)
        if rows is None:
            largest = max(images)
            rows = enlarged(images[largest], size // largest)
        folder = target / f'{size}x{size}' / 'apps'
        folder.mkdir(parents=True, exist_ok=True)
        (folder / 'tapedrill.png').write_bytes(png(rows))


if __name__ == '__main__':
    main()
