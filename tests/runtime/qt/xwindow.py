#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What real_window.sh needs beyond xdotool, ImageMagick's import and the shared
tests/support/realwindow.py.

  xwindow.py close WINDOW          ask the window to close, as a window manager's close
                                   box does: a WM_PROTOCOLS client message carrying
                                   WM_DELETE_WINDOW (xdotool cannot send one)
  xwindow.py picture FACTS SHOT LEFT TOP
                                   check the tape frame, the dots and the dimension
                                   diagram pixel by pixel; exit 1 on a difference
  xwindow.py question FACTS SHOT LEFT TOP OUT
                                   write the pixels of the two question boxes to OUT
  xwindow.py same-window FACTS FIRST LATER LEFT TOP
                                   check that two shots show the window alike, pixel
                                   for pixel, but for the tape's dots; exit 1 on a
                                   difference

FACTS is the window's facts (window-facts.json); SHOT, FIRST and LATER are binary PPMs
of the screen (import -window root -depth 8 shot.ppm); LEFT and TOP are the screen
position of the window's client area.
"""
import ctypes
import ctypes.util
import os
import sys

sys.dont_write_bytecode = True  # nothing left in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'support'))
from realwindow import YELLOW, Box, Facts, Shot  # noqa: E402

WHITE = (255, 255, 255)
LIGHT_BLUE = (0, 0, 255)
BACKGROUND = (0, 0, 0)

# The tape's edges are three pixels thick.
EDGE = 3


def check_picture(shot, facts):
    problems = []
    entry_box = facts.control('Text7')  # in front of the foot of extension line 9

    def expect(x, y, colour, what):
        if entry_box.contains(x, y):
            return
        if shot.at(x, y) != colour:
            problems.append(f'{what}: ({x}, {y}) is {shot.at(x, y)}, not {colour}')

    tape = facts.tape
    left, right, top, bottom = tape.x, tape.right - 1, tape.y, tape.bottom - 1
    edge_rows = [*range(top, top + EDGE), *range(bottom - EDGE + 1, bottom + 1)]
    for x in range(left, right + 1):
        for y in edge_rows:
            expect(x, y, WHITE, 'frame edge')
        expect(x, top - 1, BACKGROUND, 'above the frame')
        expect(x, bottom + 1, BACKGROUND, 'below the frame')
    for y in range(top, bottom + 1):
        for x in (left, right):
            expect(x, y, WHITE, 'frame side')
        expect(left - 1, y, BACKGROUND, 'left of the frame')
        expect(right + 1, y, BACKGROUND, 'right of the frame')
    expect((left + right) // 2, top + EDGE + 10, BACKGROUND, 'inside of the frame')
    # Each dot a solid disc: its centre and the ends of its middle row and column.
    r = facts.dot_radius
    for n, (x, y) in enumerate(facts.dots):
        for dx, dy in ((0, 0), (-r, 0), (r, 0), (0, -r), (0, r)):
            expect(x + dx, y + dy, YELLOW, f'dot {n}')
        for dy in (-r - 1, r + 1):
            expect(x, y + dy, BACKGROUND, f'beyond dot {n}')
    # The dimension diagram: one line from the first extension line to the last, each
    # standing under its dot.
    rows = facts.diagram_rows
    line, top, foot = rows['dimensionLine'], rows['extensionTop'], rows['extensionBottom']
    dot_x = [x for x, _ in facts.dots]
    for x in range(dot_x[0], dot_x[-1] + 1):
        expect(x, line, LIGHT_BLUE, 'dimension line')
    expect(dot_x[0] - 1, line, BACKGROUND, 'left of the dimension line')
    expect(dot_x[-1] + 1, line, BACKGROUND, 'right of the dimension line')
    for n, x in enumerate(dot_x):
        expect(x, top - 1, BACKGROUND, f'above extension line {n}')
        expect(x, top, LIGHT_BLUE, f'extension line {n}')
        for y in range(line, foot + 1):
            expect(x, y, LIGHT_BLUE, f'extension line {n}')
        expect(x, foot + 1, BACKGROUND, f'below extension line {n}')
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


def window_differences(first, later, facts):
    """The client-area pixels in which two shots differ, but for the squares of the
    tape's dots, which appear one after another."""
    r = facts.dot_radius + 1
    dots = [Box(x - r, y - r, 2 * r + 1, 2 * r + 1) for x, y in facts.dots]
    width, height = facts.client
    differences = []
    for y in range(height):
        row = Box(0, y, width, 1)
        if first.region(row) == later.region(row):
            continue
        differences += [(x, y) for x in range(width)
                        if first.at(x, y) != later.at(x, y) and not any(dot.contains(x, y) for dot in dots)]
    return differences


def question_boxes(facts):
    """From the first question box's top left to the second's bottom right."""
    first, second = facts.control('Text3'), facts.control('Text4')
    return Box(first.x, first.y, second.right - first.x, second.bottom - first.y)


def main(argv):
    command = argv[1] if len(argv) > 1 else ''
    if command == 'close' and len(argv) == 3:
        close_window(int(argv[2], 0))
        return 0
    if command == 'picture' and len(argv) == 6:
        facts = Facts(argv[2])
        return 0 if check_picture(Shot(argv[3], int(argv[4]), int(argv[5])), facts) else 1
    if command == 'same-window' and len(argv) == 7:
        facts = Facts(argv[2])
        left, top = int(argv[5]), int(argv[6])
        differences = window_differences(Shot(argv[3], left, top), Shot(argv[4], left, top), facts)
        for x, y in differences[:20]:
            print(f'({x}, {y}) differs')
        if differences:
            print(f'{len(differences)} pixels differ')
        return 1 if differences else 0
    if command == 'question' and len(argv) == 7:
        facts = Facts(argv[2])
        shot = Shot(argv[3], int(argv[4]), int(argv[5]))
        with open(argv[6], 'wb') as f:
            f.write(shot.region(question_boxes(facts)))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
