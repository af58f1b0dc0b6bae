// SPDX-License-Identifier: GPL-3.0-or-later
// What a first opening of the page loads and its size as the test's server sends it,
// raw and with either compression a server may use. Its budgets are goals of the
// report (bench/goals.json); being the same on every machine, the test holds them too.
import { readFileSync } from 'node:fs';

// Of the files the page keeps: the html, its style and scripts, the program. The
// worker's cache adds the manifest and the icons.
const ENTRY_FILE = /\.(html|css|m?js|wasm)$/;
const GOALS = new URL('../../bench/goals.json', import.meta.url);

// { gzip, brotli }: bytes at most.
export const PAGE_BUDGET_BYTES = JSON.parse(readFileSync(GOALS, 'utf8')).pageBytes;

// { files, raw, gzip, brotli } of a server from server.mjs.
export function pageSizes(server) {
    const files = server.build().files.filter((file) => ENTRY_FILE.test(file));
    const total = (encoding) => files.reduce((sum, f) => sum + server.files.get(f)[encoding].length, 0);
    return { files, raw: total('identity'), gzip: total('gzip'), brotli: total('br') };
}
