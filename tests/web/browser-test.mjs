// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's web page in Chromium, Firefox and WebKit, served from 127.0.0.1:
//   node tests/web/browser-test.mjs PAGE_DIR OUT_DIR [--facts FILE] [--picture PAM] [--only CASE,...] [chromium|firefox|webkit ...]
// The window's layout comes from the host build's window-facts.json (facts.mjs). In
// each engine one drive through the drill (drill-steps.mjs), and the page opened again
// without a network and then under a new build (offline.mjs), the drill by keyboard
// alone (keyboard.mjs) and a random user (monkey.mjs). Besides, where the engine's
// driver offers it or engines.mjs says so: the page without WebGL and without
// WebAssembly, a program that cannot be downloaded, installability, touch and the
// window fitted to phones and tablets (page-cases.mjs), and the window as a screen
// reader meets it (accessible.mjs), and the faults a school's network and server can
// bring (faults.mjs). Any error the page gives fails the test,
// unless it is one of the expected and explained ones below. Screenshots and what each page said go to
// OUT_DIR. Exit status 0 when all holds.
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { parseArgs } from 'node:util';
import { screenReader } from './accessible.mjs';
import { waitFor } from './common.mjs';
import { DrillPage } from './drill-page.mjs';
import { driveDrill } from './drill-steps.mjs';
import { boxesTakeText } from './boxes.mjs';
import { questionsFollowClock } from './clock.mjs';
import { ENGINES, SCREEN, startXvfb } from './engines.mjs';
import { factsPath, readWindow } from './facts.mjs';
import { readPam } from './picture.mjs';
import { keyboardOnly } from './keyboard.mjs';
import { monkey } from './monkey.mjs';
import { offline } from './offline.mjs';
import { PAGE_BUDGET_BYTES, pageSizes } from './page-size.mjs';
import { drawsWithoutWebGl, failedDownload, fitsScreens, installable, saysCannotRun, touch } from './page-cases.mjs';
import { brokenInOfflineCache, cutDuringInstall, cutProgram, newBuildUncached, quotaTooSmall, stalledDownload } from './faults.mjs';
import { followsRules, readRules } from './rules.mjs';
import { PAGE, PROBE, startServer } from './server.mjs';

const MARGIN = 100; // room around the window on every side of the viewport
const HEARD_TIMEOUT_MS = 5000;
// The errors that are expected, each where the test itself brings it about.
const HEARD = { pattern: /tapedrill-heard/, why: 'raised by the test to show that errors are heard' };
const WORKER_KEPT_AWAY = { pattern: /404\b.*fetching the script/, why: 'the server keeps the worker away for the first opening' };
const PROGRAM_BROKEN = { pattern: /CompileError|Aborted\(|prepare wasm|tapedrill\.(\w+\.)?wasm/, why: 'the test breaks the program on purpose' };
const STALL_GIVEN_UP = { pattern: /AbortError|aborted/, why: 'the stalled download is given up as the page reloads' };
const PROGRAM_REFUSED = { pattern: /404|tapedrill\.(\w+\.)?wasm|Aborted\(|prepare wasm/, why: 'the server refuses the program on purpose' };

function usage(problem) {
    console.error(`${problem}\nusage: browser-test.mjs PAGE_DIR OUT_DIR [--facts FILE] [--picture PAM] [--rules AXE_JS] [--only CASE,...] [${Object.keys(ENGINES).join('|')} ...]`);
    process.exit(2);
}

let options;
try {
    options = parseArgs({
        options: { facts: { type: 'string' }, picture: { type: 'string' }, rules: { type: 'string' }, only: { type: 'string' } },
        allowPositionals: true,
    });
} catch (error) {
    usage(error.message);
}
const [pageDir, outDir, ...chosen] = options.positionals;
// The cases to run, by name; all by default.
const only = options.values.only?.split(',');
const chosenCase = (name) => !only || only.includes(name);
if (!pageDir || !outDir)
    usage('no page folder or no output folder');
for (const engine of chosen.filter((e) => !Object.hasOwn(ENGINES, e)))
    usage(`no engine named ${engine}`);
let layout;
let picture;
let rules;
try {
    layout = readWindow(factsPath(options.values.facts));
    // The program's picture, beside the facts unless named.
    picture = readPam(options.values.picture ?? join(dirname(factsPath(options.values.facts)), 'window-picture.pam'));
    rules = readRules(options.values.rules);
} catch (error) {
    usage(error.message);
}
const viewport = { width: layout.width + 2 * MARGIN, height: layout.height + 2 * MARGIN };
const engines = chosen.length ? chosen : Object.keys(ENGINES);
const onDisplay = engines.some((e) => ENGINES[e].onDisplay);
if (onDisplay && (viewport.width > SCREEN.width || viewport.height > SCREEN.height))
    usage(`a ${viewport.width} x ${viewport.height} viewport does not fit the ${SCREEN.width} x ${SCREEN.height} screen`);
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
    // What the test found without judging it.
    const note = (what) => console.log(`     ${engine}: ${what}`);
    return { check, save, note };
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
    await driveDrill(drill, { server, ...t, entryFiles, picture, result });
    await drill.evaluate(`document.head.appendChild(Object.assign(document.createElement('script'), { src: '${PROBE}?raise' })) && true`);
    let count = 0;
    await waitFor(async () => {
        await drill.collect();
        count = drill.problems().known.filter((text) => HEARD.pattern.test(text)).length;
        return count >= 2;
    }, { timeoutMs: HEARD_TIMEOUT_MS, failure: () => '' }).catch(() => {});
    t.check(count >= 2, `an uncaught error and an unhandled rejection raised in the page are heard (${count} reports)`);
}

// The cases run in each engine's browser, in order, each on a page of its own: its name,
// the one engine it is run in or what the engine's driver must offer (driver.mjs), the
// messages expected of the page, and its body. The cases The cases
// marked `afterDrive` run only then.
const CASES = [
    // The page's message for a program it cannot download is the page's own handling:
    // one engine is enough.
    { name: 'failed-download', engine: 'chromium', known: [PROGRAM_REFUSED], run: (drill, t) => failedDownload(drill, server, t, rules) },
    { name: 'drive', known: [HEARD, WORKER_KEPT_AWAY], run: (drill, t, found) => drive(drill, t, found) },
    { name: 'install', offer: 'install', run: (drill, t) => installable(drill, server, t) },
    {
        name: 'offline', afterDrive: true,
        run: (drill, t) => offline(drill, server, drill.driver.offers, t),
    },
    { name: 'keyboard', afterDrive: true, run: (drill, t) => keyboardOnly(drill, t) },
    { name: 'boxes', afterDrive: true, run: (drill, t) => boxesTakeText(drill, t) },
    { name: 'clock', afterDrive: true, run: (drill, t) => questionsFollowClock(drill, t) },
    { name: 'touch', offer: 'touch', afterDrive: true, run: (drill, t) => touch(drill, t) },
    { name: 'fit', offer: 'device', afterDrive: true, run: (drill, t) => fitsScreens(drill, t) },
    {
        name: 'screen-reader', offer: 'accessibility', afterDrive: true,
        run: async (drill, t) => {
            await screenReader(drill, t);
            await followsRules(drill, rules, t);
        },
    },
    { name: 'monkey', afterDrive: true, run: (drill, t) => monkey(drill, t) },
    // What a school's network and server can do to the page (faults.mjs); a stalled
    // download besides, in a browser of its own (runEngineLacking).
    { name: 'new-build-uncached', known: [WORKER_KEPT_AWAY], run: (drill, t) => newBuildUncached(drill, server, t) },
    { name: 'cut-during-install', known: [WORKER_KEPT_AWAY], run: (drill, t) => cutDuringInstall(drill, server, t) },
    { name: 'broken-offline-copy', known: [WORKER_KEPT_AWAY, PROGRAM_BROKEN], run: (drill, t) => brokenInOfflineCache(drill, server, t) },
    {
        name: 'small-quota', offer: 'quota', known: [WORKER_KEPT_AWAY],
        run: (drill, t) => quotaTooSmall(drill, server, drill.driver.offers, t),
    },
    // Last: it leaves the page's files in the HTTP cache for good, as the server lets it.
    { name: 'cut-program', known: [WORKER_KEPT_AWAY, PROGRAM_BROKEN], run: (drill, t) => cutProgram(drill, server, t) },
];

async function runEngine(engine, display) {
    const driver = await ENGINES[engine].launch({ viewport, display });
    const found = {};
    const runs = (c) => chosenCase(c.name) && (c.engine ?? engine) === engine && (!c.offer || driver.offers.includes(c.offer)) &&
        (!c.afterDrive || found.drove);
    try {
        for (const c of CASES) {
            if (runs(c))
                await runCase(engine, driver, c.name, c.known ?? [], (drill, t) => c.run(drill, t, found));
        }
    } finally {
        await driver.close();
    }
}

// The engine started anew (without something the page may lack, or with an empty HTTP
// cache), on a page of its own.
async function runLacking(engine, launchOptions, name, body, known = []) {
    const driver = await ENGINES[engine].launch({ viewport, ...launchOptions });
    try {
        await runCase(engine, driver, name, known, body);
    } finally {
        await driver.close();
    }
}

async function runEngineLacking(engine, display) {
    // A download the HTTP cache cannot answer, and a stall that cannot hold up the cases
    // after it.
    if (chosenCase('stalled-download')) {
        await runLacking(engine, { display }, 'stalled-download', (drill, t) => stalledDownload(drill, server, t),
            [WORKER_KEPT_AWAY, STALL_GIVEN_UP]);
    }
    const { withoutWebGl, withoutWebAssembly } = ENGINES[engine];
    if (withoutWebGl && chosenCase('no-webgl'))
        await runLacking(engine, { display, ...withoutWebGl }, 'no-webgl', drawsWithoutWebGl);
    if (withoutWebAssembly && chosenCase('no-webassembly')) {
        await runLacking(engine, { display, ...withoutWebAssembly }, 'no-webassembly',
            (drill, t) => saysCannotRun(drill, 'webassembly', t, 'no-webassembly'));
    }
}

const server = await startServer(pageDir);
const sizes = pageSizes(server);
// The browser asks for the manifest only when it needs it, as to install the page.
const entryFiles = sizes.files.filter((file) => !file.endsWith('.webmanifest'));
console.log(`page: ${entryFiles.join(', ')}: raw ${sizes.raw} bytes, gzip -9 ${sizes.gzip}, brotli -q 11 ${sizes.brotli}`);
for (const [encoding, budget] of Object.entries(PAGE_BUDGET_BYTES))
    tester('page').check(sizes[encoding] <= budget, `${sizes[encoding]} bytes with ${encoding} (budget ${budget})`);
const xvfb = onDisplay ? await startXvfb() : null;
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
