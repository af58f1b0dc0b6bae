// SPDX-License-Identifier: GPL-3.0-or-later
// The page beyond one drive: what it says when it cannot run, the window drawn without
// WebGL, its installability as an app, a drill done by touch, and the window fitted to
// phones and tablets (its use without a network: offline.mjs). `t` is
// { check, save } as in drill-steps.mjs.
import { answerFirstQuestion, endMessage, endSays, lastDot, nextTape, typeLongNumber, waitForDot } from './drill-steps.mjs';
import { WINDOW_VIEW } from './drill-page.mjs';
import { decodePng } from './png.mjs';
import { tapeFaults } from './picture.mjs';
import { waitFor } from './common.mjs';
import { checkRules } from './rules.mjs';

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
export async function failedDownload(drill, server, t, rules) {
    server.refused.add(server.named('tapedrill.wasm'));
    try {
        await saysCannotRun(drill, 'load', t, 'failed-download');
        await checkRules(drill, rules, t, 'the message that the program could not be loaded');
    } finally {
        server.refused.clear();
    }
}

// The window needs no WebGL: its tape is drawn all the same.
export async function drawsWithoutWebGl(drill, t) {
    await drill.open();
    await waitForDot(drill, lastDot(drill));
    const shot = await drill.shot();
    t.save('no-webgl', shot.png);
    const faults = tapeFaults(shot, drill.window);
    t.check(faults.length === 0, `without WebGL, the tape after the dots${faults.length ? ':\n    ' + faults.join('\n    ') : ''}`);
}

// Installable as an app, with its icons at the sizes the manifest says.
export async function installable(drill, server, t) {
    await drill.open();
    const { errors, manifestErrors } = await drill.driver.installability();
    t.check(errors.length === 0, `installable: ${errors.length ? errors.join(', ') : 'no installability error'}`);
    t.check(manifestErrors.length === 0, `the manifest parses${manifestErrors.length ? ': ' + manifestErrors.join(', ') : ''}`);
    for (const size of [192, 512]) {
        const icon = decodePng(server.files.get(server.named(`icon-${size}.png`)).identity);
        t.check(icon.width === size && icon.height === size, `icon-${size}.png is ${icon.width} x ${icon.height}`);
    }
}

// A touch screen and no mouse: taps on the keypad, 入力, 次 and 終了. The page notes the
// kinds of pointer that reached the window: a finger's only.
export async function touch(drill, t) {
    const w = drill.window;
    await drill.driver.setTouchScreen(true);
    try {
        const notePointers = () => drill.evaluate(`(window.pointerKinds = new Set(),
            document.addEventListener('pointerdown', (e) => window.pointerKinds.add(e.pointerType), true), true)`);
        if (!await answerFirstQuestion(drill, 'tap', t, 'touch', notePointers))
            return;
        await drill.tap(w.next);
        const second = await nextTape(drill);
        t.check(tapeFaults(second, w).length === 0 && await drill.mark(1) === '○',
            'touch: 次 drew the second question');
        await typeLongNumber(drill, (box) => drill.tap(box), t.check, 'touch: typed after a tap into');
        await drill.tap(w.quit);
        const kinds = await drill.evaluate('[...window.pointerKinds]');
        const says = await endMessage(drill);
        t.check(says === endSays(w.pointsPerRightAnswer, 1), `touch: 終了 ended the drill: "${says}"`);
        t.check(kinds.join() === 'touch', `touch: only fingers reached the page (pointers: ${kinds.join(', ')})`);
    } finally {
        await drill.driver.setTouchScreen(false);
    }
}

// Phones and tablets, in the order they are tried on one page: each turned from the one
// before is fitted again without a reload.
const DEVICES = [
    { name: 'tablet-upright', width: 768, height: 1024, deviceScaleFactor: 2 },
    { name: 'phone-upright', width: 390, height: 844, deviceScaleFactor: 3 },
    { name: 'phone-turned', width: 844, height: 390, deviceScaleFactor: 3 },
    { name: 'tablet-turned', width: 1024, height: 768, deviceScaleFactor: 2 },
];
const FIT_TIMEOUT_MS = 5000;
const FIT_SLACK = 0.5; // CSS pixels the scaled window's edges may round by
const PIXEL_SLACK = 2; // device pixels the drawing buffer's sides may round by
const LAYER = '#screen';

// Where the window's canvas shows on the screen, in the device's independent pixels: its
// place in the page's layout through the scale at which the browser shows the page
// (pageScale).
async function shownCanvas(drill) {
    const canvas = (await drill.places())?.canvas;
    const view = await drill.evaluate('(({ offsetLeft, offsetTop, scale } = window.visualViewport) => ({ offsetLeft, offsetTop, scale }))()');
    return canvas && {
        x: (canvas.x - view.offsetLeft) * view.scale, y: (canvas.y - view.offsetTop) * view.scale,
        width: canvas.width * view.scale, height: canvas.height * view.scale, pageScale: view.scale, pixels: canvas.pixels,
    };
}

// On each screen the whole window shows, in its own shape, as large as the screen lets
// it up to its own size; a tap on a key lands on that key whatever the scale.
export async function fitsScreens(drill, t) {
    const w = drill.window;
    const five = w.keys[5];
    const fiveName = w.nameOf(5);
    const entryBox = JSON.stringify(`${LAYER} input[aria-label="${w.nameOf('entry')}"]`);
    const entry = () => drill.evaluate(`document.querySelector(${entryBox}).value.replace(/ /g, '')`);
    try {
        for (const [i, device] of DEVICES.entries()) {
            await drill.driver.setDevice(device);
            if (i === 0)
                await drill.open();
            const scale = Math.min(1, device.width / w.width, device.height / w.height);
            const fits = (r) => r.x >= -FIT_SLACK && r.y >= -FIT_SLACK && r.x + r.width <= device.width + FIT_SLACK &&
                r.y + r.height <= device.height + FIT_SLACK && Math.abs(r.width - w.width * scale) <= FIT_SLACK &&
                Math.abs(r.height - w.height * scale) <= FIT_SLACK;
            // Drawn at the screen's own pixels, not scaled from more or fewer.
            const wanted = (r) => [r.width, r.height].map((side) => side * device.deviceScaleFactor);
            const sharp = (r) => r.pixels.every((side, j) => Math.abs(side - wanted(r)[j]) <= PIXEL_SLACK);
            let canvas = null;
            await waitFor(async () => {
                canvas = await shownCanvas(drill).catch(() => null);
                return canvas && fits(canvas) && sharp(canvas);
            }, { timeoutMs: FIT_TIMEOUT_MS, failure: () => '' }).catch(() => {});
            const what = `fit: ${device.width} x ${device.height} at ${device.deviceScaleFactor}x`;
            const round = (v) => Math.round(v * 10) / 10;
            t.save(`fit-${device.name}`, await drill.pageShot());
            if (!t.check(canvas && fits(canvas), `${what}: the window ${round(canvas?.width)} x ${round(canvas?.height)} at ` +
                `(${round(canvas?.x)}, ${round(canvas?.y)}), scale ${(canvas?.width / w.width).toFixed(3)} ` +
                `(expected ${round(w.width * scale)} x ${round(w.height * scale)} inside the screen)`))
                continue;
            t.check(sharp(canvas), `${what}: the window drawn in ${canvas.pixels.join(' x ')} pixels ` +
                `(expected ${wanted(canvas).map(Math.round).join(' x ')})`);
            // A finger on the screen's point reaches the driver as that point in the CSS
            // pixels of what the screen shows.
            const shown = canvas.width / w.width;
            const tapKey = (key) => drill.driver.tap((canvas.x + (key.x + key.width / 2) * shown) / canvas.pageScale,
                (canvas.y + (key.y + key.height / 2) * shown) / canvas.pageScale);
            // The key's button lies where the window has the key, as the screen shows it.
            const standIn = await drill.evaluate(`(() => {
                const r = document.querySelector(${JSON.stringify(`${LAYER} button[aria-label="${fiveName}"]`)})?.getBoundingClientRect();
                const v = window.visualViewport;
                return r && [(r.x - v.offsetLeft) * v.scale, (r.y - v.offsetTop) * v.scale, r.width * v.scale, r.height * v.scale];
            })()`);
            const fiveShown = [canvas.x + five.x * shown, canvas.y + five.y * shown, five.width * shown, five.height * shown];
            t.check(standIn?.every((v, j) => Math.abs(v - fiveShown[j]) <= FIT_SLACK + shown), `${what}: the button ${fiveName} at ` +
                `${standIn?.map(round).join(', ')} (expected ${fiveShown.map(round).join(', ')})`);
            const before = await entry();
            await tapKey(five);
            const after = await waitFor(async () => (await entry()) === `${before}5` && `${before}5`,
                { timeoutMs: FIT_TIMEOUT_MS, failure: () => '' }).catch(entry);
            t.check(after === `${before}5`, `${what}: ${fiveName} tapped turns the entry "${before}" into "${after}"`);
        }
    } finally {
        await drill.driver.setDevice(null);
    }
}
