// SPDX-License-Identifier: GPL-3.0-or-later
// The page's finishing step (web/finish-page.py) on a small page of its own: names with
// digests and every reference to them rewritten (and only them), preloads for what the
// program loads, the worker's list whose digests are the files' own, compressed copies
// that are the files, a budget that fails the build, and a page finished again after a
// change renaming only what changed.
//   node --test tests/web/finish-page.test.mjs
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { temporaryFolder } from './common.mjs';
import { listName } from './server.mjs';

const FINISHER = fileURLToPath(new URL('../../web/finish-page.py', import.meta.url));
const PYTHON = process.env.PYTHON || '/usr/bin/python3';

// The html first, then the rest of what the worker keeps.
const KEPT = ['index.html', 'site.webmanifest', 'page.css', 'page.js', 'views.js', 'program.js', 'program.wasm', 'icon.png'];
const FILES = {
    'index.html': '<!doctype html><html><head><link rel="manifest" href="site.webmanifest">' +
        '<link rel="stylesheet" href="page.css">\n<link rel="modulepreload" href="views.js">\n' +
        '<script type="module" src="page.js"></script></head><body></body></html>',
    'site.webmanifest': '{"start_url": "index.html", "icons": [{"src": "icon.png"}]}',
    'page.css': 'body { background: url("icon.png"); }',
    // mypage.js is not page.js, nor is views.json views.js.
    'page.js': "import { show } from './views.js';\nconst other = 'mypage.js views.json';\nshow();\n",
    'views.js': "export function show() { return 'views'; }\n",
    'program.js': "var wasmFile = 'program.wasm';\n",
    'program.wasm': Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]),
    'icon.png': Buffer.from('not really a picture'),
    'service-worker.js': "importScripts('page-files.js');\n",
    'LICENSE.txt': 'free',
};

function makePage(files = FILES) {
    const folder = temporaryFolder('finish');
    mkdirSync(folder.dir, { recursive: true });
    for (const [name, content] of Object.entries(files))
        writeFileSync(join(folder.dir, name), content);
    return folder;
}

const read = (dir, name) => readFileSync(join(dir, name), 'utf8');
const served = (dir) => readdirSync(dir).filter((n) => !/\.(gz|br)$/.test(n)).sort();

function pageList(dir) {
    const text = read(dir, listName(read(dir, 'service-worker.js')));
    return JSON.parse(text.slice(text.indexOf('{'), text.lastIndexOf('}') + 1));
}

const named = (dir, stem, ext) => served(dir).find((n) => new RegExp(`^${stem}\\.[0-9a-f]{10}\\.${ext}$`).test(n));

test('names carry digests, what names them is rewritten, and nothing else is', () => {
    const page = makePage();
    try {
        assert.notEqual(spawnSync(PYTHON, [FINISHER, page.dir]).status, 0, 'no kept files given: refused');
        const done = spawnSync(PYTHON, [FINISHER, page.dir, ...KEPT], { encoding: 'utf8' });
        assert.equal(done.status, 0, done.stderr);
        const [pageJs, views, css, icon, wasm] = [['page', 'js'], ['views', 'js'], ['page', 'css'], ['icon', 'png'], ['program', 'wasm']]
            .map(([stem, ext]) => named(page.dir, stem, ext));
        for (const name of [pageJs, views, css, icon, wasm])
            assert.ok(name, `a versioned name among ${served(page.dir).join(', ')}`);
        for (const fixed of ['index.html', 'site.webmanifest', 'service-worker.js', 'LICENSE.txt'])
            assert.ok(served(page.dir).includes(fixed), `${fixed} keeps its name`);
        const digest = (name) => createHash('sha256').update(readFileSync(join(page.dir, name))).digest('hex').slice(0, 10);
        assert.ok(pageJs.includes(digest(pageJs)), 'the name is the digest of the content as finished');
        assert.match(read(page.dir, pageJs), new RegExp(`from './${views.replace(/\./g, '\\.')}'`));
        assert.match(read(page.dir, pageJs), /'mypage\.js views\.json'/);
        assert.match(read(page.dir, css), new RegExp(icon.replace(/\./g, '\\.')));
        assert.match(read(page.dir, 'site.webmanifest'), new RegExp(`"src": "${icon.replace(/\./g, '\\.')}"`));
        const html = read(page.dir, 'index.html');
        assert.match(html, new RegExp(`<script type="module" src="${pageJs}">`));
        // The program's files asked for at once: the wasm, the imported module, the script.
        assert.match(html, new RegExp(`<link rel="preload" href="${wasm}" as="fetch" type="application/wasm" crossorigin>`));
        assert.match(html, new RegExp(`<link rel="modulepreload" href="${views}">`));
        assert.match(html, new RegExp(`<link rel="preload" href="${named(page.dir, 'program', 'js')}" as="script">`));
        assert.doesNotMatch(html, /modulepreload" href="page\./, 'the entry module is not preloaded');
        assert.equal(html.split(`href="${views}"`).length, 2, 'what the html preloads itself is not preloaded twice');
    } finally {
        page.remove();
    }
});

test('the worker\'s list holds each kept file\'s digest, and the copies are the files', () => {
    const page = makePage();
    try {
        assert.equal(spawnSync(PYTHON, [FINISHER, page.dir, ...KEPT]).status, 0);
        const list = pageList(page.dir);
        assert.equal(list.files.length, KEPT.length);
        assert.equal(list.files[0].url, 'index.html');
        for (const { url, integrity } of list.files) {
            const bytes = readFileSync(join(page.dir, url));
            assert.equal(integrity, `sha256-${createHash('sha256').update(bytes).digest('base64')}`, url);
        }
        assert.deepEqual(list.opening.map((n) => n.replace(/\.[0-9a-f]{10}\./, '.')).sort(),
            ['index.html', 'page.css', 'page.js', 'program.js', 'program.wasm', 'site.webmanifest', 'views.js']);
        for (const name of served(page.dir)) {
            const bytes = readFileSync(join(page.dir, name));
            assert.ok(gunzipSync(readFileSync(join(page.dir, `${name}.gz`))).equals(bytes), `${name}.gz`);
            assert.ok(brotliDecompressSync(readFileSync(join(page.dir, `${name}.br`))).equals(bytes), `${name}.br`);
        }
    } finally {
        page.remove();
    }
});

test('over its budget with gzip the build fails, and says by how much', () => {
    const page = makePage();
    try {
        const run = spawnSync(PYTHON, [FINISHER, '--budget-gzip', '100', page.dir, ...KEPT], { encoding: 'utf8' });
        assert.notEqual(run.status, 0);
        assert.match(run.stdout, /raw [\d,]+ bytes, gzip [\d,]+, Brotli [\d,]+ \(at most 100 with gzip\)/);
        assert.match(run.stderr, /[\d,]+ bytes over its budget with gzip/);
        const within = makePage();
        try {
            assert.equal(spawnSync(PYTHON, [FINISHER, '--budget-gzip', '100000', within.dir, ...KEPT]).status, 0);
        } finally {
            within.remove();
        }
    } finally {
        page.remove();
    }
});

test('files that name each other cannot carry digests: refused', () => {
    const page = makePage({ ...FILES, 'views.js': "import './page.js';\nexport function show() {}\n" });
    try {
        const run = spawnSync(PYTHON, [FINISHER, page.dir, ...KEPT], { encoding: 'utf8' });
        assert.notEqual(run.status, 0);
        assert.match(run.stderr, /page\.js -> views\.js -> page\.js|views\.js -> page\.js -> views\.js/);
    } finally {
        page.remove();
    }
});

test('finished again after a change, only what changed and what names it is renamed', () => {
    const page = makePage();
    try {
        assert.equal(spawnSync(PYTHON, [FINISHER, page.dir, ...KEPT]).status, 0);
        const before = served(page.dir);
        const build = pageList(page.dir).build;
        const again = spawnSync(PYTHON, [FINISHER, '--again', page.dir], { encoding: 'utf8' });
        assert.equal(again.status, 0, again.stderr);
        assert.deepEqual(served(page.dir), before, 'unchanged, finished again: the same names');
        const html = read(page.dir, 'index.html');
        assert.equal(html.split('rel="modulepreload"').length, 2, `the html's own preload kept, once: ${html}`);
        assert.equal(html.split('rel="preload"').length, 3, `the added preloads once each: ${html}`);
        assert.equal(pageList(page.dir).build, build);
        writeFileSync(join(page.dir, named(page.dir, 'views', 'js')), "export function show() { return 'new'; }\n");
        assert.equal(spawnSync(PYTHON, [FINISHER, '--again', page.dir]).status, 0);
        const after = served(page.dir);
        const changed = before.filter((n) => !after.includes(n)).map((n) => n.replace(/\.[0-9a-f]{10}\./, '.')).sort();
        assert.deepEqual(changed, ['page-files.js', 'page.js', 'views.js']);
        assert.notEqual(pageList(page.dir).build, build);
        assert.match(read(page.dir, 'service-worker.js'), new RegExp(listName(read(page.dir, 'service-worker.js')).replace(/\./g, '\\.')));
    } finally {
        page.remove();
    }
});
