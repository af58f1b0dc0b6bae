#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the web app's icons, icon-192.png and icon-512.png, from the program's own
icon: its richest 32-pixel image enlarged without smoothing (6 and 16 times), as the
desktop's large icons are made, so that they stay sharp and show the same tape.

Usage: web/make-web-icons.py ICON OUTPUT_DIR
"""

import importlib.util
import sys
from pathlib import Path

SIZES = (192, 512)
SOURCE_SIZE = 32


def desktop_icons():
    """tools/make_icon_png.py, which reads the icon and writes PNG files."""
    path = Path(__file__).resolve().parent.parent / 'tools' / 'make_icon_png.py'
    found = importlib.util.spec_from_file_location('make_icon_png', path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    icon, output = Path(sys.argv[1]), Path(sys.argv[2])
    tool = desktop_icons()
    source = tool.icon_images(icon.read_bytes())[SOURCE_SIZE]
    output.mkdir(parents=True, exist_ok=True)
    for size in SIZES:
        (output / f'icon-{size}.png').write_bytes(tool.png(tool.enlarged(source, size // SOURCE_SIZE)))


if __name__ == '__main__':
    main()
