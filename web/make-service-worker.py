#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the page's service worker from web/service-worker.js: the files it keeps and
the name of its cache, which is the digest of those files' names and contents, so that
every build whose files differ has a cache of its own.

Usage: web/make-service-worker.py TEMPLATE OUTPUT PAGE_DIR FILE...
(the files relative to PAGE_DIR, as the page asks for them)
"""

import hashlib
import json
import sys
from pathlib import Path

DIGEST_CHARACTERS = 16


def main():
    template, output, page_dir, *files = sys.argv[1:]
    if not files:
        sys.exit(__doc__)
    digest = hashlib.sha256()
    for name in sorted(files):
        content = (Path(page_dir) / name).read_bytes()
        digest.update(f'{name}\0{len(content)}\0'.encode())
        digest.update(content)
    text = Path(template).read_text(encoding='utf-8')
    for placeholder in ('@BUILD@', '@FILES@'):
        if text.count(placeholder) != 1:
            sys.exit(f'{template}: expected {placeholder} once')
    text = (text.replace('@BUILD@', digest.hexdigest()[:DIGEST_CHARACTERS])
            .replace('@FILES@', json.dumps(sorted(files))))
    Path(output).write_text(text, encoding='utf-8')


if __name__ == '__main__':
    main()
