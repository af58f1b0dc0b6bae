#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every text the window can show has a glyph in the face the page draws it with.

    glyphs.py WINDOW_FACTS PROPORTIONAL_TTF FIXED_TTF LATIN_TTF

WINDOW_FACTS is the host build's window-facts.json: each control's face and every text
it shows in a whole run. A control in the window's proportional or fixed face is drawn
with the page's bundled file for that face; any other control with the page's default
face, the Latin one. A glyph that the browser would borrow from another face does not
count: it brings other shapes and metrics. Exits 1 and names each control and the
characters its face lacks.
"""
import json
import pathlib
import sys

from fontTools.ttLib import TTFont

BLANK = " "


def covered(path):
    return set(TTFont(path, lazy=True).getBestCmap())


def missing_glyphs(facts, files):
    cmaps = {role: covered(path) for role, path in files.items()}
    faces = {facts["faces"]["proportional"]: "proportional", facts["faces"]["fixed"]: "fixed"}
    missing = {}
    for name, control in sorted(facts["controls"].items()):
        role = faces.get(control["face"], "latin")
        texts = [control["text"], *control["shows"]]
        lacking = sorted({ch for text in texts for ch in text
                          if ch != BLANK and ord(ch) not in cmaps[role]})
        if lacking:
            missing[name] = (role, "".join(lacking))
    return missing


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__)
    facts = json.loads(pathlib.Path(argv[1]).read_text(encoding="utf-8"))
    files = {"proportional": argv[2], "fixed": argv[3], "latin": argv[4]}
    missing = missing_glyphs(facts, files)
    for name, (role, lacking) in missing.items():
        print(f"FAIL {name}: its {role} face ({pathlib.Path(files[role]).name}) lacks {lacking!r}")
    shown = sum(len(c["shows"]) for c in facts["controls"].values())
    print(f"{'FAIL' if missing else 'ok  '} glyphs: {len(facts['controls'])} controls, {shown} texts shown, "
          f"{len(missing)} with characters their face lacks")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
