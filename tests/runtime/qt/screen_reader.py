#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Answers one question the way a screen reader user would, through AT-SPI alone.

Starts the program on a private X display and a private session bus, finds its
controls by the accessible names the window's facts give them (window-facts.json),
reads the two dot numbers of the question,
presses the keypad keys for the average speed between them and Input with their press
actions, and expects "○" in the first result cell and the points of one right answer. Quit then ends the program
with status 0. The keys are pressed while the dots may still be appearing: clicks
are handled during the drawing too.

Usage: screen_reader.py <path to tapedrill> <window-facts.json>
Exits 77 (skipped) when Xvfb, dbus-run-session or pyatspi is missing.
"""

import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing left in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'support'))
from realwindow import Facts, average_speed, start_display  # noqa: E402

SKIP = 77
PRIVATE_BUS_FLAG = '--on-private-bus'
START_TIMEOUT = 30.0   # seconds for the window to register and pose its question
STEP_TIMEOUT = 10.0    # seconds for one press to take effect
POLL = 0.05

RIGHT_MARK = '\u25cb'


class Names:
    """What a screen reader calls the window and the controls used here."""

    def __init__(self, facts):
        self.window = facts.title
        self.entry = facts.spoken('Text7')
        self.first_dot = facts.spoken('Text3')
        self.second_dot = facts.spoken('Text4')
        self.input = facts.spoken('Command3')
        self.quit = facts.spoken('Command1')
        self.first_result = facts.spoken('Text2(1)')
        self.score = facts.spoken('Text8')
        self.digit_keys = [facts.spoken(f'Command2({d})') for d in range(10)]
        self.points = str(facts.points)


class Failure(Exception):
    pass


def wait_for(what, condition, timeout, program=None):
    deadline = time.monotonic() + timeout
    while True:
        if program is not None and program.poll() is not None:
            raise Failure(f'the program ended with status {program.returncode} '
                          f'while waiting for {what}')
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f'timed out after {timeout:.0f} s waiting for {what}')
        time.sleep(POLL)


def application(pyatspi, pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:  # an application that went away while listing
            continue
    return None


def by_name(root):
    """Every accessible object below root, by accessible name."""
    found, stack = {}, [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        found.setdefault(node.name, node)
        stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))
    return found


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if 'Press' not in names:
        raise Failure(f'"{node.name}" has no press action, only {names}')
    action.doAction(names.index('Press'))


def answer_one_question(pyatspi, program, names):
    app = wait_for('the program to register with AT-SPI',
                   lambda: application(pyatspi, program.pid), START_TIMEOUT, program)
    wanted = [names.entry, names.first_dot, names.second_dot, names.input, names.quit,
              names.first_result, names.score, names.window, *names.digit_keys]

    def all_controls():
        controls = by_name(app)
        return controls if all(name in controls for name in wanted) else None
    controls = wait_for('every control by its name', all_controls, START_TIMEOUT, program)

    first_dot, second_dot = controls[names.first_dot], controls[names.second_dot]
    dots = wait_for('the question\'s dot numbers',
                    lambda: (text_of(first_dot), text_of(second_dot))
                    if text_of(first_dot) and text_of(second_dot) else None,
                    START_TIMEOUT, program)
    a, b = (int(t) for t in dots)
    answer = average_speed(a, b)
    print(f'question: dots {a} and {b}, answering {answer}')

    entry = controls[names.entry]
    for digit in str(answer):
        before = text_of(entry)
        press(controls[names.digit_keys[int(digit)]])
        wait_for(f'key {digit} to reach the entry box', lambda: text_of(entry) != before, STEP_TIMEOUT,
                 program)
    print(f'entry box reads {text_of(entry)!r}')

    press(controls[names.input])
    mark = wait_for('a mark in the first result cell',
                    lambda: text_of(controls[names.first_result]), STEP_TIMEOUT, program)
    if mark != RIGHT_MARK:
        raise Failure(f'first result cell reads {mark!r}, expected {RIGHT_MARK!r}')
    score = text_of(controls[names.score])
    if score != names.points:
        raise Failure(f'score reads {score!r}, expected {names.points!r}')
    print(f'result {mark}, score {score}')

    press(controls[names.quit])
    try:
        status = program.wait(timeout=STEP_TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Failure('still running after Quit') from None
    if status != 0:
        raise Failure(f'exit status {status} after Quit')


def main():
    args = sys.argv[1:]
    on_private_bus = args[:1] == [PRIVATE_BUS_FLAG]
    if on_private_bus:
        args = args[1:]
    if len(args) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    program_path, facts_path = (os.path.abspath(arg) for arg in args)
    missing = [tool for tool in ('Xvfb', 'dbus-run-session') if not shutil.which(tool)]
    try:
        import pyatspi
    except ImportError:
        missing.append('pyatspi')
    if missing:
        print(f'skipped: missing {", ".join(missing)}')
        return SKIP

    # A private session bus, so that the accessibility bus and registry it starts
    # belong to this test alone. The script runs itself once more inside it.
    if not on_private_bus:
        return subprocess.run(['dbus-run-session', '--', sys.executable, os.path.abspath(__file__),
                               PRIVATE_BUS_FLAG, program_path, facts_path], check=False).returncode

    names = Names(Facts(facts_path))
    server, display = start_display(subprocess.DEVNULL)
    program = None
    try:
        os.environ['DISPLAY'] = display
        env = dict(os.environ, QT_QPA_PLATFORM='xcb', QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1')
        # For a sanitizer build: the X keyboard library strndup()s names that are not
        # NUL-terminated, legal but a finding under strict string checks.
        env['ASAN_OPTIONS'] = ':'.join(filter(None, [env.get('ASAN_OPTIONS'),
                                                     'strict_string_checks=0']))
        program = subprocess.Popen([program_path], env=env)
        answer_one_question(pyatspi, program, names)
        print('ok')
        return 0
    except Failure as failure:
        print(f'FAIL: {failure}', file=sys.stderr)
        return 1
    finally:
        if program is not None and program.poll() is None:
            program.kill()
            program.wait()
        server.kill()
        server.wait()


if __name__ == '__main__':
    sys.exit(main())
