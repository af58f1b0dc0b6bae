#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What real_window.sh needs beyond xdotool and ImageMagick's import.

  xwindow.py close WINDOW          ask the window to close, as a window manager's close
                                   box does: a WM_PROTOCOLS client message carrying
                                   WM_DELETE_WINDOW (xdotool cannot send one)
  xwindow.py dots SHOT LEFT TOP    print how many of the ten tape dots are on screen
  xwindow.py picture SHOT LEFT TOP check the tape frame, the dots and the dimension
                                   diagram pixel by pixel; exit 1 on a difference
  xwindow.py question SHOT LEFT TOP OUT
                                   write the pixels of the two question boxes to OUT

SHOT is a binary PPM of the screen (import -window root -depth 8 shot.ppm); LEFT and TOP
are the screen position of the window's client area.
"""
import ctypes
import ctypes.util
import os
import sys

sys.dont_write_bytecode = True  # nothing left in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
from geometry import (DIMENSION_ROW, DOT_ROW, DOT_X, ENTRY_BOX, EXTENSION_BOTTOM,  # noqa: E402
                      EXTENSION_TOP, FRAME_BOTTOM_ROWS, FRAME_LEFT, FRAME_RIGHT,
                      FRAME_TOP_ROWS, QUESTION_BOXES)

WHITE = (255, 255, 255)
YELLOW = (255, 255, 0)
LIGHT_BLUE = (0, 0, 255)
BACKGROUND = (0, 0, 0)


class Shot:
    def __init__(self, path, left, top):
        with open(path, 'rb') as f:
            data = f.read()
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b'#':
                pos = data.index(b'\n', pos)
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        if fields[0] != b'P6' or fields[3] != b'255':
            raise SystemExit(f'{path}: not an 8-bit binary PPM')
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[pos + 1:]
        self.left, self.top = left, top

    def at(self, x, y):
        i = 3 * ((self.top + y) * self.width + self.left + x)
        return tuple(self.pixels[i:i + 3])

    def region(self, left, top, right, bottom):
        return b''.join(bytes(self.at(x, y)) for y in range(top, bottom) for x in range(left, right))


def dots_shown(shot):
    return sum(1 for x in DOT_X if shot.at(x, DOT_ROW) == YELLOW)


def check_picture(shot):
    problems = []

    def expect(x, y, colour, what):
        left, top, right, bottom = ENTRY_BOX
        if left <= x < right and top <= y < bottom:
            return  # the controls lie in front of the picture
        if shot.at(x, y) != colour:
            problems.append(f'{what}: ({x}, {y}) is {shot.at(x, y)}, not {colour}')

    for x in range(FRAME_LEFT, FRAME_RIGHT + 1):
        for y in FRAME_TOP_ROWS + FRAME_BOTTOM_ROWS:
            expect(x, y, WHITE, 'frame edge')
        expect(x, FRAME_TOP_ROWS[0] - 1, BACKGROUND, 'above the frame')
        expect(x, FRAME_BOTTOM_ROWS[-1] + 1, BACKGROUND, 'below the frame')
    for y in range(FRAME_TOP_ROWS[0], FRAME_BOTTOM_ROWS[-1] + 1):
        for x in (FRAME_LEFT, FRAME_RIGHT):
            expect(x, y, WHITE, 'frame side')
        expect(FRAME_LEFT - 1, y, BACKGROUND, 'left of the frame')
        expect(FRAME_RIGHT + 1, y, BACKGROUND, 'right of the frame')
    expect(300, 170, BACKGROUND, 'inside of the frame')
    for n, x in enumerate(DOT_X):
        for dx, dy in ((0, 0), (-2, 0), (2, 0), (0, -2), (0, 2)):
            expect(x + dx, DOT_ROW + dy, YELLOW, f'dot {n}')
    for x in range(DOT_X[0], DOT_X[-1] + 1):
        expect(x, DIMENSION_ROW, LIGHT_BLUE, 'dimension line')
    expect(DOT_X[0] - 1, DIMENSION_ROW, BACKGROUND, 'left of the dimension line')
    expect(DOT_X[-1] + 1, DIMENSION_ROW, BACKGROUND, 'right of the dimension line')
    for n, x in enumerate(DOT_X):
        expect(x, EXTENSION_TOP - 1, BACKGROUND, f'above extension line {n}')
        expect(x, EXTENSION_TOP, LIGHT_BLUE, f'extension line {n}')
        for y in range(DIMENSION_ROW, EXTENSION_BOTTOM + 1):
            expect(x, y, LIGHT_BLUE, f'extension line {n}')
        expect(x, EXTENSION_BOTTOM + 1, BACKGROUND, f'below extension line {n}')
    for problem in problems[:20]:
        print(problem)
    return not problems


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                ('display', ctypes.c_void_p), ('window', ctypes.c_ulong),
                ('message_type', ctypes.c_ulong), ('format', ctypes.c_int),
                ('data', ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [('xclient', XClientMessageEvent), ('pad', ctypes.c_long * 24)]


def close_window(window):
    xlib = ctypes.CDLL(ctypes.util.find_library('X11') or 'libX11.so.6')
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(XEvent)]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

    display = xlib.XOpenDisplay(None)
    if not display:
        raise SystemExit('cannot open the display')
    event = XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = xlib.XInternAtom(display, b'WM_PROTOCOLS', False)
    event.xclient.format = 32
    event.xclient.data[0] = xlib.XInternAtom(display, b'WM_DELETE_WINDOW', False)
    event.xclient.data[1] = 0  # CurrentTime
    if not xlib.XSendEvent(display, window, False, 0, ctypes.byref(event)):
        raise SystemExit('XSendEvent failed')
    xlib.XFlush(display)
    xlib.XCloseDisplay(display)


def main(argv):
    command = argv[1] if len(argv) > 1 else ''
    if command == 'close' and len(argv) == 3:
        close_window(int(argv[2], 0))
        return 0
    if command in ('dots', 'picture') and len(argv) == 5:
        shot = Shot(argv[2], int(argv[3]), int(argv[4]))
        if command == 'dots':
            print(dots_shown(shot))
            return 0
        return 0 if check_picture(shot) else 1
    if command == 'question' and len(argv) == 6:
        shot = Shot(argv[2], int(argv[3]), int(argv[4]))
        with open(argv[5], 'wb') as f:
            f.write(shot.region(*QUESTION_BOXES))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
