// SPDX-License-Identifier: GPL-3.0-or-later
// A static file server on 127.0.0.1 that sends the build's precompressed copies, as a
// production server would (chosen by the request's Accept-Encoding; what it changes
// itself it compresses at gzip level 9 and Brotli quality 11), and records what it sent. The page it serves has the test's probe (page-probe.js) put in
// first, and the html's digest in the worker's list made the probed page's. Switches:
// `workerServed` (off: the service worker is not found, and the page is an uncached
// one at every opening), `refused` (paths answered 404), `down` (every connection
// dropped, as by a network that has gone; `attempts` still lists what was asked for),
// `caching` (what it says of caching: 'no-store'; 'documented', as docs/web.md has a
// server say it; 'none', no Cache-Control at all and the files dated two days back, as
// `python3 -m http.server` serves a build put up then), `cuts` (downloads sent in part,
// without a Content-Length, and the connection closed as if that were all) and
// `stalled` (paths whose download sends its first bytes and then nothing more, until
// `release()` sends the rest). `build()` is the page's build as its service worker knows it; `serve(dir)`
// serves another build from then on.
import { createServer } from 'node:http';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { basename, extname, join, relative, sep } from 'node:path';
import { createHash } from 'node:crypto';
import { promisify } from 'node:util';
import { runInNewContext } from 'node:vm';
import { brotliCompress, constants, gzip } from 'node:zlib';

const TYPES = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm',
    '.ico': 'image/vnd.microsoft.icon', '.png': 'image/png',
    '.webmanifest': 'application/manifest+json', '.txt': 'text/plain; charset=utf-8', '.ttf': 'font/ttf',
    '.woff2': 'font/woff2',
};
export const PAGE = 'tapedrill.html';
export const WORKER = 'service-worker.js';
export const PROBE = 'page-probe.js';
const GZIP_LEVEL = 9;
const BROTLI_QUALITY = 11;
// A name that carries its content's digest (web/finish-page.py).
const VERSIONED = /^(.+)\.[0-9a-f]{10}(\.[^./]+)$/;
const STALL_BYTES = 1024;
const TWO_DAYS_MS = 2 * 24 * 3600 * 1000;
// The served name of a file as the page was assembled with it: page.css for page.3f2a9c01bd.css.
export const assembledName = (name) => name.replace(VERSIONED, '$1$2');

function filesUnder(root, dir = root) {
    return readdirSync(dir).flatMap((name) => {
        const path = join(dir, name);
        return statSync(path).isDirectory() ? filesUnder(root, path) : [relative(root, path).split(sep).join('/')];
    });
}

// The name of the worker's list of files, as the worker imports it.
export function listName(worker) {
    const found = /importScripts\(['"]([^'"]+)['"]\)/.exec(worker.toString('utf8'));
    if (!found)
        throw new Error(`${WORKER} imports no list of files`);
    return found[1];
}

// Runs the page's list of files as the worker does, in a scope of its own.
function readList(script) {
    const scope = { self: {} };
    runInNewContext(script.toString('utf8'), scope, { timeout: 1000 });
    const page = scope.self.tapedrillPage;
    if (typeof page?.build !== 'string' || !Array.isArray(page.files) ||
        !page.files.every((f) => typeof f.url === 'string' && /^sha256-/.test(f.integrity)) || !Array.isArray(page.opening))
        throw new Error(`the worker's list names no build and files: ${JSON.stringify(page)}`);
    return page;
}

function withProbe(html) {
    const text = html.toString('utf8');
    const at = text.indexOf('<head>') + '<head>'.length;
    if (at < '<head>'.length)
        throw new Error(`${PAGE} has no <head>`);
    return Buffer.from(`${text.slice(0, at)}\n<script src="${PROBE}"></script>${text.slice(at)}`);
}

// The page's files as this server sends them: the probe in, and the list's digest of
// the html the probed one's.
function servedSources(root) {
    const all = new Set(filesUnder(root));
    const sources = new Map([...all].filter((name) => !/\.(gz|br)$/.test(name))
        .map((name) => [name, { identity: readFileSync(join(root, name)), ...precompressed(root, all, name) }]));
    const change = (name, identity) => sources.set(name, { identity });
    change(PAGE, withProbe(sources.get(PAGE).identity));
    change(PROBE, readFileSync(new URL(PROBE, import.meta.url)));
    const list = listName(sources.get(WORKER).identity);
    const digest = `sha256-${createHash('sha256').update(sources.get(PAGE).identity).digest('base64')}`;
    const page = readList(sources.get(list).identity);
    const original = page.files.find((f) => f.url === PAGE).integrity;
    change(list, Buffer.from(sources.get(list).identity.toString('utf8').replace(original, digest)));
    return sources;
}

// The build's own compressed copies of a file, where it made them.
function precompressed(root, all, name) {
    return all.has(`${name}.gz`) && all.has(`${name}.br`)
        ? { gzip: readFileSync(join(root, `${name}.gz`)), br: readFileSync(join(root, `${name}.br`)) } : {};
}

async function compressed({ identity, gzip: gz, br }) {
    if (gz && br)
        return { identity, gzip: gz, br };
    [gz, br] = await Promise.all([
        promisify(gzip)(identity, { level: GZIP_LEVEL }),
        promisify(brotliCompress)(identity, {
            params: { [constants.BROTLI_PARAM_QUALITY]: BROTLI_QUALITY, [constants.BROTLI_PARAM_SIZE_HINT]: identity.length },
        }),
    ]);
    return { identity, gzip: gz, br };
}

// What the server says of caching a file, in each of its ways.
function cachingHeaders(caching, path, modified) {
    if (caching === 'none')
        return { 'Last-Modified': new Date(modified).toUTCString() };
    if (caching === 'documented')
        return { 'Cache-Control': VERSIONED.test(basename(path)) ? 'public, max-age=31536000, immutable' : 'no-cache' };
    return { 'Cache-Control': 'no-store' };
}

export async function startServer(root) {
    const files = new Map();
    const modified = new Map();
    const put = async (name, source, when) => {
        files.set(name, await compressed(source));
        modified.set(name, when);
    };
    const load = async (dir, when) => {
        const sources = servedSources(dir);
        files.clear();
        await Promise.all([...sources].map(([name, identity]) => put(name, identity, when)));
    };
    await load(root, Date.now() - TWO_DAYS_MS);
    const sent = [];
    const held = new Set();
    const switches = {
        workerServed: true, refused: new Set(), down: false, attempts: [], caching: 'no-store',
        // { path, bytes, when(request) }: the next download of path that `when` takes is cut
        // after `bytes`; the cut is used up then.
        cuts: [], stalled: new Set(), requests: [],
    };
    const server = createServer((request, response) => {
        switches.attempts.push(request.url);
        if (switches.down) {
            request.socket.destroy();
            return;
        }
        const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname).slice(1);
        switches.requests.push({ path, headers: request.headers });
        const file = files.get(path);
        if (request.method !== 'GET' && request.method !== 'HEAD' || !file || switches.refused.has(path) ||
            (path === WORKER && !switches.workerServed)) {
            response.writeHead(404).end();
            return;
        }
        const type = TYPES[extname(path)] || 'application/octet-stream';
        const caching = cachingHeaders(switches.caching, path, modified.get(path));
        const since = Date.parse(request.headers['if-modified-since'] ?? '');
        if (switches.caching === 'none' && since >= Math.floor(modified.get(path) / 1000) * 1000) {
            response.writeHead(304, caching).end();
            return;
        }
        const cut = switches.cuts.findIndex((c) => c.path === path && (!c.when || c.when(request)));
        if (cut >= 0) {
            const [{ bytes, encoding = null }] = switches.cuts.splice(cut, 1);
            const coded = encoding ? `Content-Encoding: ${encoding === 'br' ? 'br' : 'gzip'}\r\n` : '';
            // Delimited by the connection's end alone: a client cannot tell it from the whole.
            request.socket.write(`HTTP/1.1 200 OK\r\nContent-Type: ${type}\r\nConnection: close\r\n${coded}` +
                Object.entries(caching).map(([k, v]) => `${k}: ${v}\r\n`).join('') + '\r\n');
            request.socket.end(file[encoding ?? 'identity'].subarray(0, bytes));
            sent.push({ path, encoding: encoding ?? 'identity', bytes, cut: true });
            return;
        }
        if (switches.stalled.has(path)) {
            response.writeHead(200, { 'Content-Type': type, ...caching });
            response.write(file.identity.subarray(0, STALL_BYTES));
            const stall = { response, rest: file.identity.subarray(STALL_BYTES) };
            held.add(stall);
            response.on('close', () => held.delete(stall));
            return;
        }
        const accepted = String(request.headers['accept-encoding'] || '').split(',').map((s) => s.trim().split(';')[0]);
        const encoding = accepted.includes('br') ? 'br' : accepted.includes('gzip') ? 'gzip' : 'identity';
        const body = file[encoding];
        const headers = { 'Content-Type': type, 'Content-Length': body.length, ...caching, Vary: 'Accept-Encoding' };
        if (encoding !== 'identity')
            headers['Content-Encoding'] = encoding;
        response.writeHead(200, headers).end(request.method === 'HEAD' ? undefined : body);
        sent.push({ path, encoding, bytes: body.length });
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const build = () => {
        const page = readList(files.get(listName(files.get(WORKER).identity)).identity);
        return { build: page.build, files: page.files.map((f) => f.url), opening: page.opening };
    };
    return Object.assign(switches, {
        url: `http://127.0.0.1:${server.address().port}/`,
        root, files, sent, build,
        // The served name of a file the page was assembled with (tapedrill.wasm).
        named: (assembled) => {
            const found = build().files.find((name) => assembledName(name) === assembled);
            if (!found)
                throw new Error(`the page keeps no ${assembled}`);
            return found;
        },
        // Serves the finished page in `dir` from now on, put up now.
        serve: (dir) => load(dir, Date.now()),
        // The stalled downloads sent to their end, and none stalled from now on.
        release: () => {
            switches.stalled.clear();
            for (const { response, rest } of held)
                response.end(rest);
        },
        close: () => new Promise((resolve) => {
            for (const { response } of held)
                response.destroy();
            server.closeAllConnections();
            server.close(resolve);
        }),
    });
}
