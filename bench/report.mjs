// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's timings and sizes beside their goals, in one table:
//   node bench/report.mjs [--desktop PROGRAM] [--page DIR] [--facts FILE] [--exe FILE] [ENGINE ...]
// The desktop start-up against a bare window (tapedrill-bench --only=startup, which
// judges it by its own goals), the page's size and its time to the first dot in each
// engine and on a slow phone network (page-bench.mjs), Lighthouse's mobile scores of the
// page served by nginx (lighthouse.mjs), and the size of the Windows program, judged by
// goals.json.
// By default each is taken from where the build scripts leave it; one that is not
// built here is listed as such. A missed goal is a finding, printed as one: the
// status is 1 only when a figure could not be taken.
import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync, statSync } from 'node:fs';
import { cpus, loadavg } from 'node:os';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { ENGINES } from '../tests/web/engines.mjs';
import { factsPath, readWindow } from '../tests/web/facts.mjs';
import { PAGE } from '../tests/web/server.mjs';
import { lighthouseRows } from './lighthouse.mjs';
import { pageRows } from './page-bench.mjs';
import { benchRows, judged, notBuilt, notTaken, table, verdict } from './rows.mjs';

const inTree = (path) => fileURLToPath(new URL(`../${path}`, import.meta.url));
const GOALS = JSON.parse(readFileSync(inTree('bench/goals.json'), 'utf8'));
const DEFAULTS = {
    desktop: inTree('build/bench/tapedrill-bench'),
    page: inTree('build-web/page'),
    exe: inTree('build-win/tapedrill.exe'),
};
// A path as given from here, or whole where it lies outside.
const shown = (path) => (relative(process.cwd(), path).startsWith('..') ? path : relative(process.cwd(), path));
const RUNS = 5; // openings of the page in each engine, uncached and cached each
const DESKTOP_TIMEOUT_MS = 10 * 60 * 1000;

function usage(problem) {
    console.error(`${problem}\nusage: report.mjs [--desktop PROGRAM] [--page DIR] [--facts FILE] [--exe FILE] ` +
        `[${Object.keys(ENGINES).join('|')} ...]`);
    process.exit(2);
}

function desktopRows(program) {
    const measure = 'desktop: start-up';
    if (!existsSync(program))
        return [notBuilt(measure, shown(program))];
    const run = spawnSync(program, ['--only=startup'], { encoding: 'utf8', timeout: DESKTOP_TIMEOUT_MS });
    const rows = benchRows(run.stdout ?? '');
    if (rows.length === 0)
        return [notTaken(measure, run.error?.message ?? (run.stderr.trim() || `exit status ${run.status}`))];
    return rows;
}

async function webRows(pageDir, facts, engines) {
    if (!existsSync(join(pageDir, PAGE)))
        return [notBuilt('page', shown(join(pageDir, PAGE)))];
    try {
        return await pageRows({ pageDir, layout: readWindow(factsPath(facts)), engines, runs: RUNS, goals: GOALS });
    } catch (error) {
        return [notTaken('page', error.message)];
    }
}

async function auditRows(pageDir) {
    if (!existsSync(join(pageDir, PAGE)))
        return [notBuilt('Lighthouse mobile', shown(join(pageDir, PAGE)))];
    return lighthouseRows({ pageDir, goal: GOALS.lighthouseScore });
}

function exeRows(path) {
    const measure = 'windows: tapedrill.exe';
    return existsSync(path) ? [judged(measure, statSync(path).size, GOALS.exeBytes, 'bytes')] : [notBuilt(measure, shown(path))];
}

let options;
try {
    options = parseArgs({
        options: { desktop: { type: 'string' }, page: { type: 'string' }, facts: { type: 'string' }, exe: { type: 'string' } },
        allowPositionals: true,
    });
} catch (error) {
    usage(error.message);
}
const chosen = options.positionals;
for (const engine of chosen.filter((e) => !Object.hasOwn(ENGINES, e)))
    usage(`no engine named ${engine}`);
const { desktop, page, facts, exe } = { ...DEFAULTS, ...options.values };

const [load] = loadavg();
console.log(`tapedrill report: ${cpus().length} cores, ${cpus()[0]?.model ?? 'unknown CPU'}; load ${load.toFixed(2)} at the start`);
// One part at a time, so that none times another's load.
const rows = [
    ...desktopRows(desktop),
    ...await webRows(page, facts, chosen.length ? chosen : Object.keys(ENGINES)),
    ...await auditRows(page),
    ...exeRows(exe),
];
console.log(`\n${table(rows)}\n`);
const missed = rows.filter((r) => verdict(r) === 'MISSED').map((r) => r.measure);
const notTakenRows = rows.filter((r) => r.figure === null).map((r) => r.measure);
console.log(missed.length ? `goals missed: ${missed.join('; ')}` : 'no goal missed');
if (notTakenRows.length)
    console.log(`not taken: ${notTakenRows.join('; ')}`);
process.exit(notTakenRows.length ? 1 : 0);
