#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes page-files.js, which the service worker imports: the files it keeps and the
name of this build, a digest of those files' names and contents, so that every build
whose files differ has a cache of its own (and, the imported script being different,
a new worker).

Usage: web/make-page-files.py OUTPUT PAGE_DIR FILE...
(the files relative to PAGE_DIR, as the page asks for them)
"""

import hashlib
import json
import sys
from pathlib import Path

DIGEST_CHARACTERS = 16


def main():
    output, page_dir, *files = sys.argv[1:]
    if not files:
        sys.exit(__doc__)
    digest = hashlib.sha256()
    for name in sorted(files):
        content = (Path(page_dir) / name).read_bytes()
        digest.update(f'{name}\0{len(content)}\0'.encode())
        digest.update(content)
    page = {'build': digest.hexdigest()[:DIGEST_CHARACTERS], 'files': sorted(files)}
    Path(output).write_text(f'self.tapedrillPage = {json.dumps(page)};\n', encoding='utf-8')


if __name__ == '__main__':
    main()
