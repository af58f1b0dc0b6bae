// SPDX-License-Identifier: GPL-3.0-or-later
// The page beyond one drive: what it says when it cannot run, the window drawn without
// WebGL, its installability as an app, and a drill done by touch (its use without a network: offline.mjs). `t` is
// { check, save } as in drill-steps.mjs.
import { LAST_DOT, answerFirstQuestion, endMessage, endSays, nextTape, waitForDot } from './drill-steps.mjs';
import { WINDOW_VIEW } from './drill-page.mjs';
import { decodePng } from './png.mjs';
import { readMark, tapeFaults } from './picture.mjs';

const FAILURE_TIMEOUT_MS = 30000;
const JAPANESE = /[\u3040-\u30ff\u4e00-\u9fff]/;
// What each failure must name for the user to try, in both languages.
const TRIES = {
    webassembly: [/別のブラウザー/, /another browser/],
    load: [/ネットワーク/, /network/, /別のブラウザー/, /another browser/],
};

// The page shows its failure of `kind` in place of the window, in Japanese and English.
export async function saysCannotRun(drill, kind, { check, save }, name) {
    await drill.markLeaving();
    await drill.driver.open(drill.url);
    const view = await drill.waitForView(['failed', WINDOW_VIEW], FAILURE_TIMEOUT_MS).catch((error) => error.message);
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

// The window needs no WebGL: its tape is drawn all the same.
export async function drawsWithoutWebGl(drill, t) {
    await drill.open();
    await waitForDot(drill, LAST_DOT);
    const shot = await drill.shot();
    t.save('no-webgl', shot.png);
    const faults = tapeFaults(shot, drill.window.tape);
    t.check(faults.length === 0, `without WebGL, the tape after the dots${faults.length ? ':\n    ' + faults.join('\n    ') : ''}`);
}

// Installable as an app, with its icons at the sizes the manifest says.
export async function installable(drill, server, t) {
    await drill.open();
    const { errors, manifestErrors } = await drill.driver.installability();
    t.check(errors.length === 0, `installable: ${errors.length ? errors.join(', ') : 'no installability error'}`);
    t.check(manifestErrors.length === 0, `the manifest parses${manifestErrors.length ? ': ' + manifestErrors.join(', ') : ''}`);
    for (const size of [192, 512]) {
        const icon = decodePng(server.files.get(`icon-${size}.png`).identity);
        t.check(icon.width === size && icon.height === size, `icon-${size}.png is ${icon.width} x ${icon.height}`);
    }
}

// A touch screen and no mouse: taps on the keypad, 入力, 次 and 終了. The page notes the
// kinds of pointer that reached the window: a finger's only.
export async function touch(drill, digits, t) {
    const w = drill.window;
    await drill.driver.setTouchScreen(true);
    try {
        const notePointers = () => drill.evaluate(`(window.pointerKinds = new Set(),
            document.addEventListener('pointerdown', (e) => window.pointerKinds.add(e.pointerType), true), true)`);
        if (!await answerFirstQuestion(drill, digits, 'tap', t, 'touch', notePointers))
            return;
        await drill.tap(w.next);
        const second = await nextTape(drill);
        t.check(tapeFaults(second, w.tape).length === 0 && readMark(second, w.resultCell(1)) === '○',
            'touch: 次 drew the second question');
        await drill.tap(w.quit);
        const kinds = await drill.evaluate('[...window.pointerKinds]');
        const says = await endMessage(drill);
        t.check(says === endSays(10, 1), `touch: 終了 ended the drill: "${says}"`);
        t.check(kinds.join() === 'touch', `touch: only fingers reached the page (pointers: ${kinds.join(', ')})`);
    } finally {
        await drill.driver.setTouchScreen(false);
    }
}
