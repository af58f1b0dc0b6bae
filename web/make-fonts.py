#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the two Japanese faces that the browser build carries, with their licence.

    make-fonts.py OUT_DIR COPYRIGHT PROPORTIONAL_TTF FIXED_TTF [WINDOW_FACTS]

With WINDOW_FACTS (window-facts.json, which the host build writes off the window):
subsets of the two faces holding every character of the window's title and of every
text its controls show in a whole run, every printable ASCII character and its
full-width form. A subset is a derived font
under the IPA Font License v1.0, which may not carry the original's name as font name
or file name (Article 3.1 (4)): each gets a name of its own in every name record, while
the copyright, version and licence records stay. Without WINDOW_FACTS: the two files
as they are, under their own names (Article 3.2).

OUT_DIR receives the two fonts, the licence text taken from the font package's
COPYRIGHT file and a README.txt on what they are.
"""
import json
import pathlib
import re
import shutil
import sys

PRINTABLE_ASCII = range(0x20, 0x7F)
FULL_WIDTH_OFFSET = 0xFEE0  # U+FF01..U+FF5E mirror U+0021..U+007E
IDEOGRAPHIC_SPACE = 0x3000
RENAMED_NAME_IDS = (1, 3, 4, 6, 16, 17, 18, 21, 22)
STYLE_NAME_IDS = (17, 22)

# role: (derived family, derived file name)
DERIVED = {
    "proportional": ("TapedrillPGothic", "tapedrill-pgothic.ttf"),
    "fixed": ("TapedrillGothic", "tapedrill-gothic.ttf"),
}

README_SUBSET = """\
Fonts of this page
==================

{proportional_file} (family "{proportional_family}") and {fixed_file} (family
"{fixed_family}") are derived fonts: subsets of IPA P Gothic and IPA Gothic
(version {version}), holding only the characters listed in characters.txt. They are
licensed under the IPA Font License Agreement v1.0 (LICENSE-IPA-Font.txt), renamed as
its Article 3.1 (4) requires. The program carries the same two fonts inside
tapedrill.wasm.

They were made with fontTools' subsetter (its default options, with every name record
and the outline of the missing-character glyph kept) from the files
{proportional_source} and {fixed_source}, then renamed; no other file was created in
the process.

To use the original fonts instead: build the page with
-DTAPEDRILL_WEB_FONT_SUBSET=OFF, which bundles the two original files unchanged under
their own names (the page then grows by some 8.5 MB with gzip). The originals are
published by the Information-technology Promotion Agency, Japan, and packaged by
Debian as fonts-ipafont-gothic.
"""

README_ORIGINAL = """\
Fonts of this page
==================

{proportional_file} and {fixed_file} are IPA P Gothic and IPA Gothic (version
{version}), unmodified, under the IPA Font License Agreement v1.0
(LICENSE-IPA-Font.txt). The program carries the same two files inside tapedrill.wasm.
"""


def licence_text(copyright_file):
    """The IPA-1 licence paragraph of a Debian copyright file, without its indent."""
    text = pathlib.Path(copyright_file).read_text(encoding="utf-8")
    match = re.search(r"^License: IPA-1\n((?:[ \t].*\n?)+)", text, re.MULTILINE)
    if not match:
        sys.exit(f"{copyright_file}: no IPA-1 licence text")
    lines = [line[1:] for line in match.group(1).splitlines()]
    return "\n".join("" if line.strip() == "." else line for line in lines) + "\n"


def shown_texts(facts_file):
    facts = json.loads(pathlib.Path(facts_file).read_text(encoding="utf-8"))
    texts = [facts["title"]]
    for control in facts["controls"].values():
        texts += [control["text"], *control["shows"]]
    return texts


def characters(facts_file):
    found = {ord(ch) for text in shown_texts(facts_file) for ch in text if ord(ch) > 0x7F}
    found.update(PRINTABLE_ASCII)
    found.update(c + FULL_WIDTH_OFFSET for c in PRINTABLE_ASCII if c != 0x20)
    found.add(IDEOGRAPHIC_SPACE)
    return sorted(found)


def rename(font, family):
    version = font["name"].getDebugName(5) or ""
    for record in font["name"].names:
        if record.nameID in STYLE_NAME_IDS:
            record.string = "Regular"
        elif record.nameID in RENAMED_NAME_IDS:
            record.string = f"{family} {version} subset" if record.nameID == 3 else family


def make_subset(source, wanted, family, target):
    from fontTools import subset
    from fontTools.ttLib import TTFont

    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=wanted)
    subsetter.subset(font)
    rename(font, family)
    font.save(target)


def version_of(path):
    from fontTools.ttLib import TTFont
    return (TTFont(path, lazy=True)["name"].getDebugName(5) or "?").replace("Version ", "")


def main(argv):
    if len(argv) < 5:
        sys.exit(__doc__)
    out, copyright_file = pathlib.Path(argv[1]), argv[2]
    sources = {"proportional": argv[3], "fixed": argv[4]}
    facts_file = argv[5] if len(argv) > 5 else None
    out.mkdir(parents=True, exist_ok=True)
    for stale in out.glob("*.ttf"):
        stale.unlink()
    (out / "LICENSE-IPA-Font.txt").write_text(licence_text(copyright_file), encoding="utf-8")

    names = {}
    if facts_file:
        wanted = characters(facts_file)
        for role, (family, file_name) in DERIVED.items():
            make_subset(sources[role], wanted, family, out / file_name)
            names[role] = file_name
        (out / "characters.txt").write_text("".join(map(chr, wanted)) + "\n", encoding="utf-8")
        readme = README_SUBSET.format(
            proportional_file=DERIVED["proportional"][1], proportional_family=DERIVED["proportional"][0],
            fixed_file=DERIVED["fixed"][1], fixed_family=DERIVED["fixed"][0],
            proportional_source=pathlib.Path(sources["proportional"]).name,
            fixed_source=pathlib.Path(sources["fixed"]).name,
            version=version_of(sources["proportional"]))
    else:
        (out / "characters.txt").unlink(missing_ok=True)
        for role, source in sources.items():
            names[role] = pathlib.Path(source).name
            shutil.copyfile(source, out / names[role])
        readme = README_ORIGINAL.format(proportional_file=names["proportional"],
                                        fixed_file=names["fixed"],
                                        version=version_of(sources["proportional"]))
    (out / "README.txt").write_text(readme, encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv)
