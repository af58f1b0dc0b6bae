#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the page's window from the window's facts (window-facts.json, read off the
desktop window): every control as an element of its kind at its place and size, in
its face, type and colours, with its caption and spoken name, the focusable ones in
the window's Tab order, over the canvas of the picture; and the style sheet that
places them.

Usage: web/make-window.py FACTS PAGE_TEMPLATE OUTPUT_HTML OUTPUT_CSS
The template holds <!-- window --> where the window's elements go.
"""

import html
import json
import re
import sys
from pathlib import Path

IDEOGRAPHIC_SPACE = '\u3000'
# The page's faces (cmake/WebFonts.cmake) by the window's face names; any other face
# is the desktop's default face, whose stand-in is the Latin one.
FACES = {'proportional': 'tapedrill-pgothic', 'fixed': 'tapedrill-gothic'}
DEFAULT_FACE = 'tapedrill-latin'


def css_id(name):
    return '#' + name.replace('(', '\\(').replace(')', '\\)')


def face_of(control, faces):
    return faces.get(control['face'], DEFAULT_FACE)


def caption(text):
    """A caption's text, its runs of ideographic spaces narrowed (.gap): the boxes
    that sit in those gaps were placed for spaces 2/3 em wide."""
    parts = []
    run = ''
    for ch in text + '\0':
        if ch == IDEOGRAPHIC_SPACE:
            run += ch
            continue
        if run:
            parts.append(f'<span class="gap">{run}</span>')
            run = ''
        if ch != '\0':
            parts.append(html.escape(ch))
    return ''.join(parts)


def spaced(text):
    """A button's caption with each run of ideographic spaces as an empty space of as
    many ems (.space-N): the caption a reader and the page's checks see is then the
    button's spoken name, its letters without the spaces."""
    return re.sub(f'{IDEOGRAPHIC_SPACE}+', lambda run: f'<span class="space-{len(run.group())}"></span>',
                  html.escape(text))


def element(name, control):
    kind = control['kind']
    attributes = [f'id="{html.escape(name)}"']
    if not control['visible']:
        attributes.append('hidden')
    spoken = control['accessibleName']
    if kind == 'button':
        return (f'<button type="button" {" ".join(attributes)} aria-label="{html.escape(spoken)}">'
                f'{spaced(control["text"])}</button>')
    if kind == 'textbox':
        attributes += ['type="text"', f'aria-label="{html.escape(spoken)}"',
                       f'value="{html.escape(control["text"])}"', 'autocomplete="off"',
                       'spellcheck="false"']
        if not control['enabled']:
            attributes.append('disabled')
        return f'<input {" ".join(attributes)}>'
    return f'<div {" ".join(attributes)} class="label">{caption(control["text"])}</div>'


def rule(name, control, faces):
    c = control['colours']
    lines = [f'left: {control["x"]}px', f'top: {control["y"]}px',
             f'width: {control["width"]}px', f'height: {control["height"]}px',
             f'z-index: {control["stacking"]}',
             f'font: {control["fontWeight"]} {control["fontPixelSize"]}px {face_of(control, faces)}',
             f'color: {c["text"]}', f'background: {c["background"]}', f'text-align: {control["align"]}']
    if control['frameWidth']:
        lines.append(f'border: {control["frameWidth"]}px solid {c.get("frame", c["text"])}')
    return f'{css_id(name)} {{ {"; ".join(lines)}; }}'


def order(facts):
    """Labels first, back to front, then what Tab reaches in its order, then the
    boxes it passes over: reading the page follows the window's Tab order."""
    controls = facts['controls']
    tab = facts['tabOrder']
    rest = sorted((n for n in controls if n not in tab), key=lambda n: controls[n]['stacking'])
    labels = [n for n in rest if controls[n]['kind'] == 'label']
    others = [n for n in rest if controls[n]['kind'] != 'label']
    return labels + list(tab) + others


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    facts_file, template, out_html, out_css = sys.argv[1:]
    facts = json.loads(Path(facts_file).read_text(encoding='utf-8'))
    faces = {facts['faces'][kind]: family for kind, family in FACES.items()}
    controls = facts['controls']
    names = order(facts)
    elements = '\n'.join(element(n, controls[n]) for n in names)
    page = Path(template).read_text(encoding='utf-8')
    if page.count('<!-- window -->') != 1:
        sys.exit(f'{template}: no single <!-- window --> for the controls')
    Path(out_html).write_text(page.replace('<!-- window -->', elements), encoding='utf-8')
    client = facts['client']
    css = [f'/* The window, {client["width"]} x {client["height"]}, made from its facts. */',
           f'#screen {{ width: {client["width"]}px; height: {client["height"]}px; }}']
    css += [rule(n, controls[n], faces) for n in names]
    runs = sorted({len(run) for n in names if controls[n]['kind'] == 'button'
                   for run in re.findall(f'{IDEOGRAPHIC_SPACE}+', controls[n]['text'])})
    css += [f'.space-{n} {{ display: inline-block; width: {n}em; }}' for n in runs]
    Path(out_css).write_text('\n'.join(css) + '\n', encoding='utf-8')


if __name__ == '__main__':
    main()
