#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints what a first opening of the page loads, file by file, raw, with gzip -9 and
with Brotli at quality 11, and fails when the total with gzip is over the budget.

Usage: web/page-budget.py BUDGET_GZIP_BYTES PAGE_DIR FILE...
"""

import gzip
import sys
from pathlib import Path

import brotli


def sizes(content):
    return len(content), len(gzip.compress(content, 9, mtime=0)), len(brotli.compress(content, quality=11))


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    budget = int(sys.argv[1])
    page_dir = Path(sys.argv[2])
    total = [0, 0, 0]
    print(f'{"file":32} {"raw":>9} {"gzip":>9} {"brotli":>9}')
    for name in sys.argv[3:]:
        row = sizes((page_dir / name).read_bytes())
        total = [t + r for t, r in zip(total, row)]
        print(f'{name:32} {row[0]:9} {row[1]:9} {row[2]:9}')
    print(f'{"first opening":32} {total[0]:9} {total[1]:9} {total[2]:9}')
    if total[1] > budget:
        sys.exit(f'the first opening is {total[1]} bytes with gzip, over its budget of {budget}')
    print(f'within the budget of {budget} bytes with gzip')


if __name__ == '__main__':
    main()
