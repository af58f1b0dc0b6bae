// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's web page in Chromium, Firefox and WebKit, served from 127.0.0.1:
//   node tests/web/browser-test.mjs PAGE_DIR OUT_DIR [--facts FILE] [chromium|firefox|webkit ...]
// The window's layout comes from the host build's window-facts.json (facts.mjs). In
// each engine one drive through the drill (drill-steps.mjs), and the page opened again without a network and then under a
// new build (offline.mjs), and the drill by keyboard alone (keyboard.mjs). Besides, where engines.mjs says so: the page without WebGL
// and without WebAssembly, a program that cannot be downloaded, installability, touch
// and the window fitted to phones and tablets (page-cases.mjs), and the window as a
// screen reader meets it (accessible.mjs). Any error the page gives fails the test,
// unless it is one of the expected and explained ones below. Screenshots and what each page said go to
// OUT_DIR. Exit status 0 when all holds.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import { screenReader } from './accessible.mjs';
import { waitFor } from './common.mjs';
import { DrillPage } from './drill-page.mjs';
import { driveDrill } from './drill-steps.mjs';
import { ENGINES, startXvfb } from './engines.mjs';
import { factsPath, readWindow } from './facts.mjs';
import { keyboardOnly } from './keyboard.mjs';
import { monkey } from './monkey.mjs';
import { offline } from './offline.mjs';
import { PAGE_BUDGET_BYTES, pageSizes } from './page-size.mjs';
import { drawsWithoutWebGl, failedDownload, fitsScreens, installable, saysCannotRun, touch } from './page-cases.mjs';
import { followsRules, readRules } from './rules.mjs';
import { PAGE, PROBE, startServer } from './server.mjs';

const MARGIN = 100; // room around the window on every side of the viewport
const HEARD_TIMEOUT_MS = 5000;
// The errors that are expected, each where the test itself brings it about.
const HEARD = { pattern: /tapedrill-heard/, why: 'raised by the test to show that errors are heard' };
const WORKER_KEPT_AWAY = { pattern: /404\b.*fetching the script/, why: 'the server keeps the worker away for the first opening' };
const PROGRAM_REFUSED = { pattern: /404|tapedrill\.wasm|Aborted\(|prepare wasm/, why: 'the server refuses the program on purpose' };

function usage(problem) {
    console.error(`${problem}\nusage: browser-test.mjs PAGE_DIR OUT_DIR [--facts FILE] [--rules AXE_JS] [${Object.keys(ENGINES).join('|')} ...]`);
    process.exit(2);
}

let options;
try {
    options = parseArgs({ options: { facts: { type: 'string' }, rules: { type: 'string' } }, allowPositionals: true });
} catch (error) {
    usage(error.message);
}
const [pageDir, outDir, ...chosen] = options.positionals;
if (!pageDir || !outDir)
    usage('no page folder or no output folder');
for (const engine of chosen.filter((e) => !Object.hasOwn(ENGINES, e)))
    usage(`no engine named ${engine}`);
let layout;
let rules;
try {
    layout = readWindow(factsPath(options.values.facts));
    rules = readRules(options.values.rules);
} catch (error) {
    usage(error.message);
}
const viewport = { width: layout.width + 2 * MARGIN, height: layout.height + 2 * MARGIN };
const engines = chosen.length ? chosen : Object.keys(ENGINES);
mkdirSync(outDir, { recursive: true });
const failures = [];
const summary = [];

function tester(engine) {
    const check = (ok, what) => {
        console.log(`${ok ? 'ok  ' : 'FAIL'} ${engine}: ${what}`);
        if (!ok)
            failures.push(`${engine}: ${what}`);
        return ok;
    };
    const save = (name, png) => writeFileSync(join(outDir, `${engine}-${name}.png`), png);
    return { check, save };
}

// Runs one case of the test on a page of its own, and judges what the page said.
async function runCase(engine, driver, name, known, body) {
    const t = tester(engine);
    const drill = new DrillPage(driver, `${server.url}${PAGE}`, layout, known);
    let result;
    try {
        result = await body(drill, t);
    } catch (error) {
        t.check(false, `${name} stopped: ${error.stack || error.message}`);
    }
    await drill.finish().catch(() => {});
    const { heard, faults, known: explained } = drill.problems();
    writeFileSync(join(outDir, `${engine}-${name}-console.txt`), heard.map((m) => `${m.level}: ${m.text}`).join('\n') + '\n');
    const counts = new Map();
    explained.map((text) => text.split('\n')[0]).forEach((text) => counts.set(text, (counts.get(text) ?? 0) + 1));
    counts.forEach((count, text) => console.log(`     ${engine}: ${name}: known${count > 1 ? ` (${count} times)` : ''}: ${text}`));
    t.check(faults.length === 0, `${name}: no errors in the page${faults.length ? ':\n    ' + faults.join('\n    ') : ''}`);
    return result;
}

// The drive, with errors raised at its end that must be heard.
async function drive(drill, t, result) {
    await driveDrill(drill, { server, ...t, entryFiles, result });
    await drill.evaluate(`document.head.appendChild(Object.assign(document.createElement('script'), { src: '${PROBE}?raise' })) && true`);
    let count = 0;
    await waitFor(async () => {
        await drill.collect();
        count = drill.problems().known.filter((text) => HEARD.pattern.test(text)).length;
        return count >= 2;
    }, { timeoutMs: HEARD_TIMEOUT_MS, failure: () => '' }).catch(() => {});
    t.check(count >= 2, `an uncaught error and an unhandled rejection raised in the page are heard (${count} reports)`);
}

async function runEngine(engine, display) {
    const spec = ENGINES[engine];
    const driver = await spec.launch({ viewport, display });
    try {
        if (spec.refusedProgram)
            await runCase(engine, driver, 'failed-download', [PROGRAM_REFUSED], (drill, t) => failedDownload(drill, server, t, rules));
        const measured = {};
        await runCase(engine, driver, 'drive', [HEARD, WORKER_KEPT_AWAY], (drill, t) => drive(drill, t, measured));
        const { digits } = measured;
        if (spec.offers.includes('install'))
            await runCase(engine, driver, 'install', [], (drill, t) => installable(drill, server, t));
        if (!digits)
            return;
        await runCase(engine, driver, 'offline', [], (drill, t) => offline(drill, server, digits, spec.offers, t));
        await runCase(engine, driver, 'keyboard', [], (drill, t) => keyboardOnly(drill, digits, t));
        if (spec.offers.includes('touch'))
            await runCase(engine, driver, 'touch', [], (drill, t) => touch(drill, digits, t));
        if (spec.offers.includes('device'))
            await runCase(engine, driver, 'fit', [], (drill, t) => fitsScreens(drill, t));
        if (spec.offers.includes('accessibility')) {
            await runCase(engine, driver, 'screen-reader', [], async (drill, t) => {
                await screenReader(drill, digits, t);
                await followsRules(drill, rules, t);
            });
        }
        await runCase(engine, driver, 'monkey', [], (drill, t) => monkey(drill, digits, spec.offers, t));
    } finally {
        await driver.close();
    }
}

// The engine started without something the page may lack, on a page of its own.
async function runLacking(engine, launchOptions, name, body) {
    const driver = await ENGINES[engine].launch({ viewport, ...launchOptions });
    try {
        await runCase(engine, driver, name, [], body);
    } finally {
        await driver.close();
    }
}

async function runEngineLacking(engine, display) {
    const { withoutWebGl, withoutWebAssembly } = ENGINES[engine];
    if (withoutWebGl)
        await runLacking(engine, { display, ...withoutWebGl }, 'no-webgl', drawsWithoutWebGl);
    if (withoutWebAssembly) {
        await runLacking(engine, { display, ...withoutWebAssembly }, 'no-webassembly',
            (drill, t) => saysCannotRun(drill, 'webassembly', t, 'no-webassembly'));
    }
}

const server = await startServer(pageDir);
const sizes = pageSizes(server);
const entryFiles = sizes.files;
console.log(`page: ${entryFiles.join(', ')}: raw ${sizes.raw} bytes, gzip -9 ${sizes.gzip}, brotli -q 11 ${sizes.brotli}`);
for (const [encoding, budget] of Object.entries(PAGE_BUDGET_BYTES))
    tester('page').check(sizes[encoding] <= budget, `${sizes[encoding]} bytes with ${encoding} (budget ${budget})`);
const xvfb = engines.some((e) => ENGINES[e].onDisplay) ? await startXvfb() : null;
try {
    for (const engine of engines) {
        const began = performance.now();
        for (const part of [runEngine, runEngineLacking])
            await part(engine, xvfb?.display).catch((error) => tester(engine).check(false, `stopped: ${error.stack}`));
        summary.push(`${engine}: ${Math.round((performance.now() - began) / 1000)} s in all`);
    }
} finally {
    await xvfb?.close();
    await server.close();
}
console.log(summary.join('\n'));
console.log(failures.length ? `${failures.length} check(s) failed` : 'all checks passed');
process.exit(failures.length ? 1 : 0);
