// SPDX-License-Identifier: GPL-3.0-or-later
// A static file server on 127.0.0.1 that compresses as a production server would
// (gzip level 9, Brotli quality 11, chosen by the request's Accept-Encoding) and
// records what it sent. The page it serves has the test's probe (page-probe.js) put in
// first. Switches: `workerServed` (off: the service worker is not found, and the page
// is an uncached one at every opening), `refused` (paths answered 404) and `down`
// (every connection dropped, as by a network that has gone; `attempts` still lists
// what was asked for). `build()` is the page's build as its service worker knows it.
import { createServer } from 'node:http';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { extname, join, relative, sep } from 'node:path';
import { promisify } from 'node:util';
import { runInNewContext } from 'node:vm';
import { brotliCompress, constants, gzip } from 'node:zlib';

const TYPES = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm',
    '.ico': 'image/vnd.microsoft.icon', '.png': 'image/png',
    '.webmanifest': 'application/manifest+json', '.txt': 'text/plain; charset=utf-8', '.ttf': 'font/ttf',
};
export const PAGE = 'tapedrill.html';
export const WORKER = 'service-worker.js';
export const PROBE = 'page-probe.js';
// The build's name and the files its service worker keeps, as the worker imports them.
export const PAGE_FILES = 'page-files.js';
const GZIP_LEVEL = 9;
const BROTLI_QUALITY = 11;

function filesUnder(root, dir = root) {
    return readdirSync(dir).flatMap((name) => {
        const path = join(dir, name);
        return statSync(path).isDirectory() ? filesUnder(root, path) : [relative(root, path).split(sep).join('/')];
    });
}

// Runs the page's list of files as the worker does, in a scope of its own.
function readBuild(script) {
    const scope = { self: {} };
    runInNewContext(script.toString('utf8'), scope, { timeout: 1000 });
    const page = scope.self.tapedrillPage;
    if (typeof page?.build !== 'string' || !Array.isArray(page.files) || !page.files.every((f) => typeof f === 'string'))
        throw new Error(`${PAGE_FILES} names no build and files: ${JSON.stringify(page)}`);
    return { build: page.build, files: [...page.files] };
}

function withProbe(html) {
    const text = html.toString('utf8');
    const at = text.indexOf('<head>') + '<head>'.length;
    if (at < '<head>'.length)
        throw new Error(`${PAGE} has no <head>`);
    return Buffer.from(`${text.slice(0, at)}\n<script src="${PROBE}"></script>${text.slice(at)}`);
}

export async function startServer(root) {
    const sources = new Map(filesUnder(root).map((name) => [name, readFileSync(join(root, name))]));
    sources.set(PAGE, withProbe(sources.get(PAGE)));
    sources.set(PROBE, readFileSync(new URL(PROBE, import.meta.url)));
    const files = new Map();
    const put = async (name, identity) => {
        const [gz, br] = await Promise.all([
            promisify(gzip)(identity, { level: GZIP_LEVEL }),
            promisify(brotliCompress)(identity, {
                params: {
                    [constants.BROTLI_PARAM_QUALITY]: BROTLI_QUALITY,
                    [constants.BROTLI_PARAM_SIZE_HINT]: identity.length,
                },
            }),
        ]);
        files.set(name, { identity, gzip: gz, br });
    };
    await Promise.all([...sources].map(([name, identity]) => put(name, identity)));
    const sent = [];
    const switches = { workerServed: true, refused: new Set(), down: false, attempts: [] };
    const server = createServer((request, response) => {
        switches.attempts.push(request.url);
        if (switches.down) {
            request.socket.destroy();
            return;
        }
        const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname).slice(1);
        const file = files.get(path);
        if (request.method !== 'GET' || !file || switches.refused.has(path) || (path === WORKER && !switches.workerServed)) {
            response.writeHead(404).end();
            return;
        }
        const accepted = String(request.headers['accept-encoding'] || '').split(',').map((s) => s.trim().split(';')[0]);
        const encoding = accepted.includes('br') ? 'br' : accepted.includes('gzip') ? 'gzip' : 'identity';
        const body = file[encoding];
        const headers = {
            'Content-Type': TYPES[extname(path)] || 'application/octet-stream',
            'Content-Length': body.length, 'Cache-Control': 'no-store', Vary: 'Accept-Encoding',
        };
        if (encoding !== 'identity')
            headers['Content-Encoding'] = encoding;
        response.writeHead(200, headers).end(body);
        sent.push({ path, encoding, bytes: body.length });
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return Object.assign(switches, {
        url: `http://127.0.0.1:${server.address().port}/`,
        files, sent,
        build: () => readBuild(files.get(PAGE_FILES).identity),
        // Serves other content under a name from now on.
        replace: (name, content) => put(name, Buffer.from(content)),
        close: () => new Promise((resolve) => {
            server.closeAllConnections();
            server.close(resolve);
        }),
    });
}
