// SPDX-License-Identifier: GPL-3.0-or-later
// The page beyond one drive: what it says when it cannot run, its files kept for use
// without a network and replaced by a new build's, its installability as an app, and
// a drill done by touch. `t` is { check, save } as in drill-steps.mjs.
import { CONTROLS } from './drill-page.mjs';
import { answerAndMark, endMessage, endSays, nextTape, timeToFirstDot, waitForDot } from './drill-steps.mjs';
import { decodePng } from './png.mjs';
import { readDigit, readMark, tapeFaults } from './picture.mjs';
import { PROBE, WORKER } from './server.mjs';
import { waitFor } from './webdriver.mjs';

const WORKER_TIMEOUT_MS = 30000;
const FAILURE_TIMEOUT_MS = 30000;
const JAPANESE = /[\u3040-\u30ff\u4e00-\u9fff]/;
// What each failure must name for the user to try, in both languages.
const TRIES = {
    webgl: [/ハードウェア アクセラレーション/, /hardware acceleration/, /別のブラウザー/, /another browser/],
    load: [/ネットワーク/, /network/, /別のブラウザー/, /another browser/],
};

// The page shows its failure of `kind` in place of the window, in Japanese and English.
export async function saysCannotRun(drill, kind, { check, save }, name) {
    await drill.markLeaving();
    await drill.driver.navigate(drill.url);
    const view = await drill.waitForView(['failed', 'screen'], FAILURE_TIMEOUT_MS).catch((error) => error.message);
    save(name, await drill.pageShot());
    const said = await drill.evaluate(`({
        kind: document.getElementById('failed').dataset.kind,
        ja: document.getElementById('why-ja').textContent,
        en: document.getElementById('why-en').textContent,
        tries: document.getElementById('tries').innerText,
        shown: !!document.getElementById('failed').getClientRects().length })`);
    check(view === 'failed' && said.kind === kind && said.shown,
        `${name}: the page shows the "${kind}" failure (shows ${view}, failure "${said.kind}")`);
    const lacking = TRIES[kind].filter((pattern) => !pattern.test(said.tries));
    check(JAPANESE.test(said.ja) && /^[\x20-\x7e]+$/.test(said.en) && lacking.length === 0,
        `${name}: "${said.ja}" / "${said.en}"; to try: ${said.tries.replace(/\s+/g, ' ')}` +
        (lacking.length ? ` (lacks ${lacking.join(', ')})` : ''));
}

// The program's file cannot be downloaded (the server answers 404 for it): the page
// says so in place of the window.
export async function failedDownload(drill, server, t) {
    server.refused.add('tapedrill.wasm');
    try {
        await saysCannotRun(drill, 'load', t, 'failed-download');
    } finally {
        server.refused.clear();
    }
}

async function readQuestion(drill, digits) {
    const shot = await drill.shot();
    return [readDigit(shot, CONTROLS.Text3, digits), readDigit(shot, CONTROLS.Text4, digits)];
}

// Opens the page, waits for its dots, and answers the first question right by `press`;
// `prepare` comes first, once the program runs.
async function answerFirstQuestion(drill, digits, press, t, what, prepare = async () => {}) {
    const opened = await drill.open();
    await prepare();
    await timeToFirstDot(drill, opened);
    await waitForDot(drill, 9);
    const [start, end] = await readQuestion(drill, digits);
    if (!t.check(start !== null && end !== null, `${what}: question reads "${start}番目と${end}番目"`))
        return false;
    const judged = await answerAndMark(drill, 1, 30 * (start + end), press);
    t.save(what, judged.png);
    return t.check(readMark(judged, CONTROLS.resultCell(1)) === '○', `${what}: the answer is marked ○`);
}

// The service worker and what it keeps: the page's caches and how many of `files` each
// holds, once the page is under a worker's control. Looked up by name, never opened: to
// open a cache that the worker has just deleted would make it anew.
function keptFiles(drill, files) {
    return drill.evaluate(`(async () => {
        if (!navigator.serviceWorker.controller) return null;
        const names = await caches.keys();
        const entries = await Promise.all(names.map(async (cacheName) =>
            (await Promise.all(${JSON.stringify(files)}.map((f) => caches.match(f, { cacheName })))).filter(Boolean).length));
        return { names, entries };
    })()`);
}

function workerFacts(server) {
    const text = server.files.get(WORKER).identity.toString('utf8');
    return { text, cache: /const CACHE = CACHE_PREFIX \+ '([0-9a-f]+)'/.exec(text)[1], files: JSON.parse(/const FILES = (\[.*\]);/.exec(text)[1]) };
}

async function waitForCache(drill, name, files) {
    let kept = null;
    return waitFor(async () => {
        kept = await keptFiles(drill, files).catch((error) => error.message);
        return kept?.names?.length === 1 && kept.names[0] === name && kept.entries[0] === files.length && kept;
    }, WORKER_TIMEOUT_MS, () => `the page's files were not kept in ${name} alone (kept: ${JSON.stringify(kept)})`);
}

// The page once opened comes again without a network (the server gone; in Chromium the
// network emulated offline as well), from the worker's cache; then a new build's worker
// replaces the kept files at once.
export async function offline(drill, server, digits, t) {
    const worker = workerFacts(server);
    await drill.open();
    const kept = await waitForCache(drill, `tapedrill-${worker.cache}`, worker.files).catch((e) => e.message);
    if (!t.check(typeof kept === 'object', `the worker keeps the ${worker.files.length} files in tapedrill-${worker.cache}` +
        (typeof kept === 'string' ? `: ${kept}` : '')))
        return;
    // The test's probe is none of the page's files; kept beside them, it still loads.
    await drill.evaluate(`caches.open('tapedrill-${worker.cache}').then((cache) => cache.add('${PROBE}')).then(() => true)`);

    const network = async (offline) => drill.driver.page?.('Network.emulateNetworkConditions',
        { offline, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await network(true);
    server.down = true;
    server.sent.length = 0;
    server.attempts.length = 0;
    try {
        if (await answerFirstQuestion(drill, digits, 'click', t, 'offline')) {
            t.check(server.sent.length === 0, `offline: nothing came from the server (asked for and refused: ${
                [...new Set(server.attempts)].join(', ') || 'nothing'})`);
        }
    } finally {
        server.down = false;
        await network(false);
    }

    // A new build: another worker, whose cache has another name. The page opened once
    // more brings it in; it takes over and the old build's files go.
    const next = worker.cache.replace(/./, (c) => (c === '0' ? '1' : '0'));
    await server.replace(WORKER, worker.text.replace(`'${worker.cache}'`, `'${next}'`));
    try {
        await drill.open();
        const replaced = await waitForCache(drill, `tapedrill-${next}`, worker.files).catch((e) => e.message);
        t.check(typeof replaced === 'object', `a new build's worker replaced the kept files: ${JSON.stringify(replaced)}`);
        await timeToFirstDot(drill, await drill.open());
        t.check(true, 'the page opens under the new build\'s worker');
    } finally {
        await server.replace(WORKER, worker.text);
    }
}

// Chromium: installable as an app, with its icons at the sizes the manifest says.
export async function installable(drill, server, t) {
    await drill.open();
    const { installabilityErrors } = await drill.driver.page('Page.getInstallabilityErrors');
    t.check(installabilityErrors.length === 0, `installable: ${installabilityErrors.length ? JSON.stringify(installabilityErrors) : 'no installability error'}`);
    const { errors } = await drill.driver.page('Page.getAppManifest');
    t.check(errors.length === 0, `the manifest parses${errors.length ? ': ' + JSON.stringify(errors) : ''}`);
    for (const size of [192, 512]) {
        const icon = decodePng(server.files.get(`icon-${size}.png`).identity);
        t.check(icon.width === size && icon.height === size, `icon-${size}.png is ${icon.width} x ${icon.height}`);
    }
}

// Chromium with a touch screen and no mouse: taps on the keypad, 入力, 次 and 終了. The
// page notes the kinds of pointer that reached the window: a finger's only.
export async function touch(drill, digits, t) {
    await drill.driver.page('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    try {
        const notePointers = () => drill.evaluate(`(window.pointerKinds = new Set(),
            document.addEventListener('pointerdown', (e) => window.pointerKinds.add(e.pointerType), true), true)`);
        if (!await answerFirstQuestion(drill, digits, 'tap', t, 'touch', notePointers))
            return;
        await drill.tap(CONTROLS.Next);
        const second = await nextTape(drill);
        t.check(tapeFaults(second).length === 0 && readMark(second, CONTROLS.resultCell(1)) === '○',
            'touch: 次 drew the second question');
        await drill.tap(CONTROLS.Quit);
        const kinds = await drill.evaluate('[...window.pointerKinds]');
        const says = await endMessage(drill);
        t.check(says === endSays(10, 1), `touch: 終了 ended the drill: "${says}"`);
        t.check(kinds.join() === 'touch', `touch: only fingers reached the page (pointers: ${kinds.join(', ')})`);
    } finally {
        await drill.driver.page('Emulation.setTouchEmulationEnabled', { enabled: false });
    }
}
