// SPDX-License-Identifier: GPL-3.0-or-later
// A static file server on 127.0.0.1 that compresses as a production server would
// (gzip level 9, Brotli quality 11, chosen by the request's Accept-Encoding) and
// records what it sent.
import { createServer } from 'node:http';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { extname, join, relative, sep } from 'node:path';
import { promisify } from 'node:util';
import { brotliCompress, constants, gzip } from 'node:zlib';

const TYPES = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm', '.ico': 'image/vnd.microsoft.icon',
    '.txt': 'text/plain; charset=utf-8', '.ttf': 'font/ttf',
};
const GZIP_LEVEL = 9;
const BROTLI_QUALITY = 11;

function filesUnder(root, dir = root) {
    return readdirSync(dir).flatMap((name) => {
        const path = join(dir, name);
        return statSync(path).isDirectory() ? filesUnder(root, path) : [relative(root, path).split(sep).join('/')];
    });
}

export async function startServer(root) {
    const files = new Map();
    await Promise.all(filesUnder(root).map(async (name) => {
        const identity = readFileSync(join(root, name));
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
    }));
    const sent = [];
    const server = createServer((request, response) => {
        const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname).slice(1);
        const file = files.get(path);
        if (request.method !== 'GET' || !file) {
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
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        files, sent,
        close: () => new Promise((resolve) => server.close(resolve)),
    };
}
