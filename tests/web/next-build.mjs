// SPDX-License-Identifier: GPL-3.0-or-later
// The next build of the page, as a server would be given it: the page the server was
// started with, its style changed, finished anew by the build's own finishing step
// (web/finish-page.py), so that its names, its worker's list and its worker differ as a
// real new build's do.
import { spawnSync } from 'node:child_process';
import { appendFileSync, cpSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { temporaryFolder } from './common.mjs';
import { PAGE } from './server.mjs';

const FINISHER = fileURLToPath(new URL('../../web/finish-page.py', import.meta.url));
// Debian's Python, which has the Brotli module the finishing step needs.
const PYTHON = process.env.PYTHON || '/usr/bin/python3';
export const CHANGE = '\n/* the next build */\n';

// The page's style sheet, as its html names it.
export function styleOf(html) {
    const found = /<link rel="stylesheet" href="([^"]+)"/.exec(html.toString('utf8'));
    if (!found)
        throw new Error(`${PAGE} names no style sheet`);
    return found[1];
}

// Serves the next build while `body` runs, then the first one again, put up anew.
// body({ style }) is given the next build's style sheet.
export async function withNextBuild(server, body) {
    const folder = temporaryFolder('next-build');
    try {
        cpSync(server.root, folder.dir, { recursive: true });
        const style = styleOf(readFileSync(join(folder.dir, PAGE)));
        appendFileSync(join(folder.dir, style), CHANGE);
        const finished = spawnSync(PYTHON, [FINISHER, '--again', folder.dir], { encoding: 'utf8' });
        if (finished.status !== 0)
            throw new Error(`${FINISHER}: ${finished.error?.message ?? finished.stderr}`);
        await server.serve(folder.dir);
        const next = styleOf(readFileSync(join(folder.dir, PAGE)));
        return await body({ style: next, content: readFileSync(join(folder.dir, next), 'utf8') });
    } finally {
        await server.serve(server.root);
        folder.remove();
    }
}
