// SPDX-License-Identifier: GPL-3.0-or-later
// The page served as docs/web.md tells a school to serve it, through Debian's nginx
// (nginx.mjs): every file of the page with its type, its caching and the build's own
// compressed copy for each encoding a browser may take, byte for byte; then the page
// opened in Chromium from that server, its worker keeping every file (each matches its
// digest as nginx sends it).
//   node tests/web/serving-test.mjs PAGE_DIR
// Exit status 0 when all holds.
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { get } from 'node:http';
import { extname, join, relative, sep } from 'node:path';
import { Chromium } from './cdp.mjs';
import { startNginx } from './nginx.mjs';
import { waitForBuild } from './offline.mjs';
import { listName, PAGE } from './server.mjs';

const TYPES = {
    '.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript', '.mjs': 'text/javascript',
    '.json': 'application/json', '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
    '.png': 'image/png', '.ico': 'image/vnd.microsoft.icon', '.ttf': 'font/ttf', '.woff2': 'font/woff2',
    '.txt': 'text/plain',
};
const TEXT = /^text\/|json$/;
const VERSIONED = /\.[0-9a-f]{10}\.[a-z0-9]+$/;
const FOREVER = 'public, max-age=31536000, immutable';
const VIEWPORT = { width: 1000, height: 800 };

const [pageDir] = process.argv.slice(2);
if (!pageDir) {
    console.error('usage: serving-test.mjs PAGE_DIR');
    process.exit(2);
}
const failures = [];
function check(ok, what) {
    console.log(`${ok ? 'ok  ' : 'FAIL'} nginx: ${what}`);
    if (!ok)
        failures.push(what);
    return ok;
}

function filesUnder(dir) {
    return readdirSync(dir).flatMap((name) => {
        const path = join(dir, name);
        return statSync(path).isDirectory() ? filesUnder(path) : [path];
    });
}

// The response as sent, undecoded: { status, headers, body }.
function fetchRaw(url, acceptEncoding) {
    return new Promise((resolve, reject) => {
        get(url, { headers: acceptEncoding ? { 'Accept-Encoding': acceptEncoding } : {} }, (response) => {
            const chunks = [];
            response.on('data', (chunk) => chunks.push(chunk));
            response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
            response.on('error', reject);
        }).on('error', reject);
    });
}

// Each way a browser may ask: the copy that must come, and its Content-Encoding.
const ASKED = [
    { accept: 'gzip, deflate, br', suffix: '.br', encoding: 'br' },
    { accept: 'gzip, deflate', suffix: '.gz', encoding: 'gzip' },
    { accept: null, suffix: '', encoding: undefined },
];

async function checkFiles(url) {
    const names = filesUnder(pageDir).map((p) => relative(pageDir, p).split(sep).join('/')).filter((n) => !/\.(gz|br)$/.test(n));
    const wrong = [];
    const sent = { br: 0, gzip: 0, identity: 0 };
    const opening = new Set(pageList().opening);
    for (const name of names) {
        const type = TYPES[extname(name)] ?? 'application/octet-stream';
        const caching = VERSIONED.test(name) ? FOREVER : 'no-cache';
        for (const { accept, suffix, encoding } of ASKED) {
            const response = await fetchRaw(`${url}${name}`, accept);
            const expected = readFileSync(join(pageDir, name + suffix));
            const [mediaType, parameter] = String(response.headers['content-type']).split(/;\s*/);
            const faults = [
                response.status !== 200 && `status ${response.status}`,
                mediaType !== type && `type ${response.headers['content-type']}, not ${type}`,
                TEXT.test(type) && parameter !== 'charset=utf-8' && `no charset=utf-8 (${response.headers['content-type']})`,
                response.headers['content-encoding'] !== encoding && `encoding ${response.headers['content-encoding']}, not ${encoding}`,
                encoding && !/Accept-Encoding/i.test(response.headers.vary ?? '') && 'no Vary: Accept-Encoding',
                response.headers['cache-control'] !== caching && `Cache-Control ${response.headers['cache-control']}, not ${caching}`,
                !response.body.equals(expected) && `${response.body.length} bytes, not the ${expected.length} of ${name}${suffix}`,
            ].filter(Boolean);
            if (faults.length)
                wrong.push(`${name} (Accept-Encoding: ${accept ?? 'none'}): ${faults.join(', ')}`);
            if (opening.has(name))
                sent[encoding ?? 'identity'] += response.body.length;
        }
    }
    check(wrong.length === 0, `${names.length} files, each asked for with Brotli, gzip and neither: ` +
        `the build's own copy, type, encoding and caching${wrong.length ? ':\n    ' + wrong.join('\n    ') : ''}`);
    check(sent.gzip > 0, `a first opening sends ${sent.br} bytes with Brotli, ${sent.gzip} with gzip, ${sent.identity} raw`);
    const index = await fetchRaw(url, 'br');
    check(index.status === 200 && index.body.equals(readFileSync(join(pageDir, `${PAGE}.br`))), `/ serves ${PAGE}`);
}

// The worker's list: the build, its files, and what a first opening loads.
function pageList() {
    const list = readFileSync(join(pageDir, listName(readFileSync(join(pageDir, 'service-worker.js')))), 'utf8');
    const page = JSON.parse(list.slice(list.indexOf('{'), list.lastIndexOf('}') + 1));
    return { build: page.build, files: page.files.map((f) => f.url), opening: page.opening };
}

async function checkInBrowser(url) {
    const browser = await Chromium.launch({ executable: process.env.CHROMIUM || 'chromium', viewport: VIEWPORT });
    try {
        await browser.open(`${url}${PAGE}`);
        const build = pageList();
        const kept = await waitForBuild(browser, build).then((name) => name, (error) => error.message);
        check(kept === `tapedrill-${build.build}`, `in Chromium the worker keeps all ${build.files.length} files as nginx sends them (${kept})`);
    } finally {
        await browser.close();
    }
}

const nginx = await startNginx(pageDir);
try {
    await checkFiles(nginx.url);
    await checkInBrowser(nginx.url);
} catch (error) {
    check(false, `stopped: ${error.stack}`);
} finally {
    await nginx.close();
}
console.log(failures.length ? `${failures.length} check(s) failed` : 'all checks passed');
process.exit(failures.length ? 1 : 0);
