#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Finishes an assembled page for serving, in place:

- every kept file but the html and the manifest gets its digest in its name
  (page.css -> page.3f2a9c01bd.css), and what refers to it is rewritten, so a server can
  let browsers keep it for ever; the html, the manifest and the worker keep their names
  and are revalidated;
- the html preloads the program's files (its modules, its scripts, its wasm, its faces),
  so the browser asks for all of them at once instead of one round trip after another;
- the worker's list, page-files.<digest>.js, names the build and each kept file with its
  sha256 digest, and what a first opening loads; the worker imports it by that name, so
  a new build is a new worker;
- a .gz and a .br beside every file, for servers that send precompressed files;
- what a first opening loads (html, style, scripts, wasm, faces, manifest) is summed
  raw, with gzip and with Brotli, and the build fails past BYTES with gzip.

Usage: web/finish-page.py [--budget-gzip BYTES] PAGE_DIR FILE...
       web/finish-page.py --again [--budget-gzip BYTES] PAGE_DIR
FILE: the files the worker keeps, relative to PAGE_DIR, the html first. --again finishes
a finished page anew, after its files were changed under their versioned names.
"""

import argparse
import base64
import gzip
import hashlib
import json
import re
import sys
from pathlib import Path

import brotli

WORKER = 'service-worker.js'
LIST = 'page-files.js'
NAME_DIGEST_CHARACTERS = 10
VERSIONED = re.compile(r'^(?P<stem>.+)\.(?P<digest>[0-9a-f]{%d})(?P<ext>\.[^./]+)$' % NAME_DIGEST_CHARACTERS)
TEXT = {'.html', '.js', '.mjs', '.css', '.webmanifest', '.json', '.svg'}
# What a first opening loads; the worker's list and the icons come later or not at all.
OPENING = {'.html', '.css', '.js', '.mjs', '.wasm', '.woff2', '.woff', '.ttf', '.otf', '.webmanifest'}
FONTS = {'.woff2', '.woff', '.ttf', '.otf'}
COMPRESSED = ('.gz', '.br')
# Heads the preloads this step adds, and only those: a page finished again drops them.
PRELOADS_NOTE = "<!-- The program's files, asked for at once (web/finish-page.py). -->"
OWN_PRELOADS = re.compile(re.escape(PRELOADS_NOTE) + r'\n(<link [^>]*>\n)*')
GZIP_LEVEL = 9
BROTLI_QUALITY = 11


def reference(name):
    """A file's path as a whole word in a text: './views.js' and "views.js" but not 'myviews.js'."""
    return re.compile(r'(?<![\w.-])' + re.escape(name) + r'(?![\w-])')


def versioned_name(name, content):
    path = Path(name)
    digest = hashlib.sha256(content).hexdigest()[:NAME_DIGEST_CHARACTERS]
    return str(path.with_name(f'{path.stem}.{digest}{path.suffix}'))


def integrity(content):
    return 'sha256-' + base64.b64encode(hashlib.sha256(content).digest()).decode()


def is_text(name):
    return Path(name).suffix in TEXT


def rewritten(text, renames):
    for old, new in renames.items():
        text = reference(old).sub(new, text)
    return text


def in_dependency_order(names, contents):
    """The versioned files, each after every one that it names."""
    needs = {name: {other for other in names if other != name and is_text(name)
                    and reference(other).search(contents[name].decode('utf-8'))} for name in names}
    ordered, done = [], set()

    def visit(name, path):
        if name in done:
            return
        if name in path:
            sys.exit(f'finish-page: {" -> ".join(path + [name])}: files that name each other cannot carry their digests')
        for other in sorted(needs[name]):
            visit(other, path + [name])
        done.add(name)
        ordered.append(name)

    for name in sorted(names):
        visit(name, [])
    return ordered


def module_graph(html, contents):
    """The modules the html loads and every module they import, by their final names."""
    found, todo = [], re.findall(r'<script\b[^>]*\btype="module"[^>]*\bsrc="([^"]+)"', html)
    while todo:
        name = todo.pop()
        if name in found or name not in contents:
            continue
        found.append(name)
        text = contents[name].decode('utf-8')
        for imported in re.findall(r'''\bimport\b[^'"();]*?['"](\.{1,2}/[^'"]+)['"]''', text):
            todo.append(str(Path(Path(name).parent, imported).as_posix()).removeprefix('./'))
    return found


def is_module(text):
    return re.search(r'^\s*(export|import)\b[\s{*]', text, re.MULTILINE) is not None


def preloads(html, kept, contents):
    """The links that fetch the program's files at once: the largest, the wasm, first."""
    entries = set(re.findall(r'<script\b[^>]*\bsrc="([^"]+)"', html))
    # What the html preloads itself.
    entries |= set(re.findall(r'<link\b[^>]*\brel="(?:module)?preload"[^>]*\bhref="([^"]+)"', html))
    modules = module_graph(html, contents)
    programs, scripts, fonts = [], [], []
    for name in kept:
        suffix = Path(name).suffix
        if name in modules or name in entries:
            continue
        if suffix in ('.js', '.mjs'):
            module = is_module(contents[name].decode('utf-8'))
            scripts.append(f'<link rel="modulepreload" href="{name}">' if module
                           else f'<link rel="preload" href="{name}" as="script">')
        elif suffix == '.wasm':
            programs.append(f'<link rel="preload" href="{name}" as="fetch" type="application/wasm" crossorigin>')
        elif suffix in FONTS:
            fonts.append(f'<link rel="preload" href="{name}" as="font" crossorigin>')
    own = [f'<link rel="modulepreload" href="{name}">' for name in modules if name not in entries]
    return programs + fonts + own + scripts


def with_preloads(html, links):
    at = html.find('<script')
    if at < 0:
        at = html.find('</head>')
    if at < 0:
        sys.exit('finish-page: the html has neither a script nor a head to preload from')
    return html[:at] + PRELOADS_NOTE + '\n' + ''.join(link + '\n' for link in links) + html[at:]


def read_list(page_dir):
    worker = (page_dir / WORKER).read_text(encoding='utf-8')
    found = re.search(r'''importScripts\(['"]([^'"]+)['"]\)''', worker)
    if not found:
        sys.exit(f'finish-page: {WORKER} imports no list of files')
    text = (page_dir / found.group(1)).read_text(encoding='utf-8')
    return found.group(1), json.loads(text[text.index('{'):text.rindex('}') + 1])


def unfinish(page_dir):
    """Takes a finished page back to the names it was assembled with; returns its kept files."""
    for path in page_dir.rglob('*'):
        if path.suffix in COMPRESSED:
            path.unlink()
    list_name, page = read_list(page_dir)
    (page_dir / list_name).unlink()
    renames = {}
    for entry in page['files']:
        match = VERSIONED.match(entry['url'])
        if match:
            renames[entry['url']] = f'{match["stem"]}{match["ext"]}'
    renames[list_name] = LIST
    for old, new in renames.items():
        if old != list_name:
            (page_dir / old).rename(page_dir / new)
    kept = [renames.get(entry['url'], entry['url']) for entry in page['files']]
    for name in kept + [WORKER]:
        if is_text(name):
            path = page_dir / name
            text = path.read_text(encoding='utf-8')
            text = OWN_PRELOADS.sub('', text)
            path.write_text(rewritten(text, renames), encoding='utf-8')
    html = kept[0]
    return [html] + [name for name in kept if name != html]


def finish(page_dir, kept):
    html_name = kept[0]
    fixed = {html_name} | {name for name in kept if name.endswith('.webmanifest')}
    contents = {name: (page_dir / name).read_bytes() for name in kept}
    renames = {}
    for name in in_dependency_order([n for n in kept if n not in fixed], contents):
        content = contents.pop(name)
        if is_text(name):
            content = rewritten(content.decode('utf-8'), renames).encode('utf-8')
        final = versioned_name(name, content)
        (page_dir / name).unlink()
        (page_dir / final).write_bytes(content)
        renames[name] = final
        contents[final] = content
    final_kept = [renames.get(name, name) for name in kept]
    for name in fixed:
        text = rewritten(contents[name].decode('utf-8'), renames)
        if name == html_name:
            text = with_preloads(text, preloads(text, final_kept, contents))
        contents[name] = text.encode('utf-8')
        (page_dir / name).write_bytes(contents[name])

    files = [{'url': name, 'integrity': integrity(contents[name])} for name in final_kept]
    digest = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
    opening = [name for name in final_kept if Path(name).suffix in OPENING]
    page = {'build': digest, 'files': files, 'opening': opening}
    list_text = f'self.tapedrillPage = {json.dumps(page, indent=1)};\n'.encode('utf-8')
    list_name = versioned_name(LIST, list_text)
    (page_dir / list_name).write_bytes(list_text)
    worker = page_dir / WORKER
    worker_text = worker.read_text(encoding='utf-8')
    if not reference(LIST).search(worker_text):
        sys.exit(f'finish-page: {WORKER} does not import {LIST}')
    worker.write_text(rewritten(worker_text, {LIST: list_name}), encoding='utf-8')
    return opening, contents


def compress_all(page_dir):
    sizes = {}
    for path in sorted(p for p in page_dir.rglob('*') if p.is_file() and p.suffix not in COMPRESSED):
        content = path.read_bytes()
        zipped = gzip.compress(content, compresslevel=GZIP_LEVEL, mtime=0)
        squeezed = brotli.compress(content, quality=BROTLI_QUALITY)
        path.with_name(path.name + '.gz').write_bytes(zipped)
        path.with_name(path.name + '.br').write_bytes(squeezed)
        sizes[path.relative_to(page_dir).as_posix()] = (len(content), len(zipped), len(squeezed))
    return sizes


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--budget-gzip', type=int, default=None, metavar='BYTES')
    parser.add_argument('--again', action='store_true')
    parser.add_argument('page_dir', type=Path)
    parser.add_argument('files', nargs='*')
    options = parser.parse_args()
    if options.again == bool(options.files):
        parser.error('give the kept files, the html first, or --again for a finished page')
    kept = unfinish(options.page_dir) if options.again else options.files
    opening, _ = finish(options.page_dir, kept)
    sizes = compress_all(options.page_dir)
    raw, zipped, squeezed = (sum(sizes[name][i] for name in opening) for i in range(3))
    print(f'page: a first opening loads {len(opening)} files: raw {raw:,} bytes, '
          f'gzip {zipped:,}, Brotli {squeezed:,}'
          + (f' (at most {options.budget_gzip:,} with gzip)' if options.budget_gzip is not None else ''))
    if options.budget_gzip is not None and zipped > options.budget_gzip:
        for name in sorted(opening, key=lambda n: -sizes[n][1]):
            print(f'  {name}: raw {sizes[name][0]:,}, gzip {sizes[name][1]:,}, Brotli {sizes[name][2]:,}')
        sys.exit(f'finish-page: the page is {zipped - options.budget_gzip:,} bytes over its budget with gzip')


if __name__ == '__main__':
    main()
