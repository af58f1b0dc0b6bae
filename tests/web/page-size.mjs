// SPDX-License-Identifier: GPL-3.0-or-later
// What a first opening of the page loads, as the build's finishing step lists it
// (web/finish-page.py, which also holds the page to its budget), and its size as the
// test's server sends it, raw and with either compression a server may use. The budget
// is a goal of the report (bench/goals.json).
import { readFileSync } from 'node:fs';

const GOALS = new URL('../../bench/goals.json', import.meta.url);

// { gzip }: bytes at most; TAPEDRILL_PAGE_BUDGET_GZIP, the build's own parameter, sets
// another one as it does for the build.
const budget = Number(process.env.TAPEDRILL_PAGE_BUDGET_GZIP);
export const PAGE_BUDGET_BYTES = budget ? { gzip: budget } : JSON.parse(readFileSync(GOALS, 'utf8')).pageBytes;

// { files, raw, gzip, brotli } of a server from server.mjs.
export function pageSizes(server) {
    const files = server.build().opening;
    const total = (encoding) => files.reduce((sum, f) => sum + server.files.get(f)[encoding].length, 0);
    return { files, raw: total('identity'), gzip: total('gzip'), brotli: total('br') };
}
