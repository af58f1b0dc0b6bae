# SPDX-License-Identifier: GPL-3.0-or-later
"""What the checks of the running program share, for Python and, through the commands
below, for shell: the window's facts as the build read them off the window
(window-facts.json), the virtual screen the program runs on, screenshots of it, and
the answer to a question worked out from the physics of the tape.

  realwindow.py screen                print the virtual screen's size: "width height"
  realwindow.py start-display LOG     start Xvfb in a session of its own, print its
                                      process id and display (":N"); its output to LOG
  realwindow.py title-pattern FACTS   print a pattern matching exactly the window title
  realwindow.py value FACTS KEY       print one fact: title, client.width, tape.y,
                                      controls.Command1.x, ...
  realwindow.py centre FACTS NAME     print the middle of control NAME: "x y"
  realwindow.py dots FACTS SHOT LEFT TOP
                                      print how many of the ten tape dots show
  realwindow.py answer A B            print the average speed between dots A and B

SHOT is a binary PPM of the screen (import -window root -depth 8 shot.ppm); LEFT and TOP
are the screen position of the window's client area.
"""
import json
import os
import subprocess
import sys
from collections import namedtuple

SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 1024
YELLOW = (255, 255, 0)

# The answer as a pupil works it out, independently of the program: the tape is pulled
# from rest with constant acceleration, so the distance from dot 0 grows with the square
# of the time; the timer strikes a dot every 1/60 s, and the first gap is 5 mm.
FIRST_GAP_MM = 5
DOTS_A_SECOND = 60
MM_A_CM = 10


def average_speed(a, b):
    """The average speed in cm/s between dots a < b: the distance between them over the
    (b - a)/60 s it took. Exact: b^2 - a^2 is a multiple of b - a."""
    distance_mm = FIRST_GAP_MM * (b * b - a * a)
    return distance_mm * DOTS_A_SECOND // ((b - a) * MM_A_CM)


class Box(namedtuple('Box', 'x y width height')):
    """A rectangle in pixels of the client area; right and bottom lie just outside."""

    @property
    def right(self):
        return self.x + self.width

    @property
    def bottom(self):
        return self.y + self.height

    @property
    def centre(self):
        return self.x + self.width // 2, self.y + self.height // 2

    def contains(self, x, y):
        return self.x <= x < self.right and self.y <= y < self.bottom


def box(fact):
    return Box(fact['x'], fact['y'], fact['width'], fact['height'])


class Facts:
    def __init__(self, path):
        with open(path, encoding='utf-8') as f:
            self.data = json.load(f)
        self.title = self.data['title']
        self.client = (self.data['client']['width'], self.data['client']['height'])
        self.tape = box(self.data['tape'])
        # The centres of the dots, and the diagram's rows: extensionTop,
        # dimensionLine, extensionBottom.
        self.dots = [(dot['x'], dot['y']) for dot in self.data['tape']['dots']]
        self.dot_radius = self.data['tape']['dotRadius']
        self.diagram_rows = self.data['diagram']['rows']
        self.questions = self.data['questions']
        self.points = self.data['pointsPerRightAnswer']

    def control(self, name):
        return box(self.data['controls'][name])

    def spoken(self, name):
        return self.data['controls'][name]['accessibleName']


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

    def region(self, area):
        return b''.join(bytes(self.at(x, y)) for y in range(area.y, area.bottom)
                        for x in range(area.x, area.right))


def dots_shown(shot, facts):
    return sum(1 for x, y in facts.dots if shot.at(x, y) == YELLOW)


def start_display(log):
    """Starts Xvfb on a free display number, in a session of its own so that its process
    group can be ended; returns the process and the display name. The server never
    resets: by default it does each time its last client leaves, and a program or tool
    connecting meanwhile may be turned away ("could not connect to display")."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ['Xvfb', '-displayfd', str(write_end), '-screen', '0', f'{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24',
         '-nolisten', 'tcp', '-noreset'],
        pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log, stderr=log,
        start_new_session=True)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number:
        server.kill()
        server.wait()
        raise SystemExit('Xvfb did not start')
    return server, ':' + number


def title_pattern(title):
    """An extended regular expression that matches the title alone."""
    special = set('\\.[]()*+?{}|^$')
    return '^' + ''.join('\\' + c if c in special else c for c in title) + '$'


def main(argv):
    command, args = (argv[1], argv[2:]) if len(argv) > 1 else ('', [])
    if command == 'screen' and not args:
        print(SCREEN_WIDTH, SCREEN_HEIGHT)
        return 0
    if command == 'start-display' and len(args) == 1:
        with open(args[0], 'ab') as log:
            server, display = start_display(log)
        print(server.pid, display)
        return 0
    if command == 'title-pattern' and len(args) == 1:
        print(title_pattern(Facts(args[0]).title))
        return 0
    if command == 'value' and len(args) == 2:
        value = Facts(args[0]).data
        for key in args[1].split('.'):
            value = value[key]
        print(value)
        return 0
    if command == 'centre' and len(args) == 2:
        print(*Facts(args[0]).control(args[1]).centre)
        return 0
    if command == 'answer' and len(args) == 2:
        print(average_speed(int(args[0]), int(args[1])))
        return 0
    if command == 'dots' and len(args) == 4:
        print(dots_shown(Shot(args[1], int(args[2]), int(args[3])), Facts(args[0])))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
