// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's web page in headless Chromium, served from 127.0.0.1:
//   node tests/web/browser-test.mjs PAGE_DIR OUT_DIR
// Checks the tape after the dots, an answer on the keypad, a Next while the dots
// appear, the end by Quit and by Next after question 10, and starting again; measures
// the time from opening the page to the first dot and what the page costs to transfer.
// Screenshots and the page's console go to OUT_DIR. Exit status 0 when all holds.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { Browser } from './cdp.mjs';
import { CONTROLS, DrillPage, sleep } from './drill-page.mjs';
import { YELLOW, colourCount, dotX, inkCount, inside, lastDigit, near, patch, readDigit, readMark, sameText, tapeFaults } from './picture.mjs';
import { startServer } from './server.mjs';

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) {
    console.error('usage: browser-test.mjs PAGE_DIR OUT_DIR');
    process.exit(2);
}
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const VIEWPORT = { width: 1000, height: 773 }; // room around the window on every side
const FIRST_DOT_BUDGET_MS = 2000;
const LOADS = 5;
const PAGE_BUDGET_BYTES = 8e6;
const DOTS_DONE_MS = 2400;     // ten dots 0.2 s apart, and a margin
const SETTLE_MS = 250;         // for a click's repaint to reach the screen
const DOT_POLL_TIMEOUT_MS = 30000;
const ENTRY_FILES = ['tapedrill.html', 'tapedrill.js', 'tapedrill.wasm', 'tapedrill.ico'];
const END_TEXT = 'ドリルは終わりました';

mkdirSync(outDir, { recursive: true });
const failures = [];
const check = (ok, what) => {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
    if (!ok)
        failures.push(what);
    return ok;
};

// Polls a few pixels at dot 0 until it is yellow; the time since navigation, to
// within one screenshot (some 50 ms).
async function timeToFirstDot(drill, started) {
    const spot = { x: dotX(0) - 1, y: 189, width: 3, height: 3 };
    for (const deadline = started + DOT_POLL_TIMEOUT_MS; performance.now() < deadline;) {
        const shot = await drill.shot(spot);
        const seenAt = performance.now();
        if (near(shot.rgb(dotX(0), 190), YELLOW))
            return seenAt - started;
    }
    throw new Error('dot 0 never appeared');
}

async function endShown(drill) {
    return drill.evaluate(`document.getElementById('screen').hidden
        && !document.getElementById('ended').hidden
        && document.getElementById('ended').innerText.includes('${END_TEXT}')`);
}

// Renderings of the digits 0-9 in the question boxes' face, typed into the answer box
// (same face, same alignment, same height), which is then emptied again.
async function digitTemplates(drill) {
    const templates = [];
    for (let digit = 0; digit <= 9; ++digit) {
        await drill.typeInto(CONTROLS.Text5, String(digit));
        await sleep(SETTLE_MS);
        templates.push(patch(await drill.shot(), lastDigit(CONTROLS.Text5)));
    }
    await drill.typeInto(CONTROLS.Text5, '');
    return templates;
}

async function answerOnKeypad(drill, value) {
    for (const digit of String(value))
        await drill.click(CONTROLS.keypad[Number(digit)]);
    await drill.click(CONTROLS.Input);
}

async function run(drill, server) {
    await drill.setUp(VIEWPORT);

    // Opening the page, uncached, a few times: the time to the first dot (the first
    // opening also starts the browser's renderer and graphics).
    const firstDots = [];
    const fetched = new Set();
    for (let load = 0; load < LOADS; ++load) {
        server.sent.length = 0;
        firstDots.push(await timeToFirstDot(drill, await drill.open()));
        server.sent.forEach((s) => fetched.add(s.path));
    }
    // The budget holds for the best opening: other work on a shared machine can only
    // make an opening slower, and the median is reported beside it.
    const sorted = [...firstDots].sort((a, b) => a - b);
    const firstDot = sorted[0];
    check(firstDot <= FIRST_DOT_BUDGET_MS, `first dot ${Math.round(firstDot)} ms after opening the page at best, ` +
        `median ${Math.round(sorted[Math.floor(LOADS / 2)])} of ${firstDots.map(Math.round).join(', ')} ms ` +
        `(budget ${FIRST_DOT_BUDGET_MS} ms)`);
    check(Math.round(drill.screenRect.width) === 792 && Math.round(drill.screenRect.height) === 573,
        `window area ${drill.screenRect.width} x ${drill.screenRect.height} at (${drill.origin.x}, ${drill.origin.y})`);
    const loaded = server.sent.filter((s) => ENTRY_FILES.includes(s.path));
    const total = (encoding) => ENTRY_FILES.reduce((sum, f) => sum + server.files.get(f)[encoding].length, 0);
    const sizes = { raw: total('identity'), gzip: total('gzip'), brotli: total('br') };
    console.log(`page: raw ${sizes.raw} bytes, gzip -9 ${sizes.gzip}, brotli -q 11 ${sizes.brotli}; ` +
        `sent to Chromium: ${loaded.map((s) => `${s.path} ${s.bytes} (${s.encoding})`).join(', ')}`);
    check(sizes.gzip <= PAGE_BUDGET_BYTES, `page ${sizes.gzip} bytes with gzip (budget ${PAGE_BUDGET_BYTES})`);
    check(ENTRY_FILES.every((f) => fetched.has(f)), 'the page loaded its script, program and icon');
    const title = await drill.evaluate('document.title');
    check(/練習問題/.test(title), `page title "${title}"`);

    // The tape once the dots are drawn.
    await sleep(DOTS_DONE_MS);
    const tape = await drill.shot();
    writeFileSync(join(outDir, 'web-shot.png'), tape.png);
    const faults = tapeFaults(tape);
    check(faults.length === 0, `tape after the dots${faults.length ? ':\n    ' + faults.join('\n    ') : ''}`);

    // Reading the question from pixels. Typing into a box shows text as the program
    // does; the score box typed back to "0" must look as the program left it.
    const scoreShown = patch(tape, inside(CONTROLS.Text8));
    const digits = await digitTemplates(drill);
    await drill.typeInto(CONTROLS.Text8, '10');
    await sleep(SETTLE_MS);
    const scoreTen = patch(await drill.shot(), inside(CONTROLS.Text8));
    await drill.typeInto(CONTROLS.Text8, '0');
    await sleep(SETTLE_MS);
    const question = await drill.shot();
    check(sameText(patch(question, inside(CONTROLS.Text8)), scoreShown), 'typed text renders as the program\'s own');
    const start = readDigit(question, CONTROLS.Text3, digits);
    const end = readDigit(question, CONTROLS.Text4, digits);
    if (!check(start !== null && end !== null && start < end, `question reads "${start}番目と${end}番目"`))
        return;

    // One answer on the keypad: the average speed is 30 (start + end) cm/s.
    const answer = 30 * (start + end);
    await answerOnKeypad(drill, answer);
    await sleep(SETTLE_MS);
    const judged = await drill.shot();
    writeFileSync(join(outDir, 'web-answered.png'), judged.png);
    check(readMark(judged, CONTROLS.resultCell(1)) === '○', `answer ${answer} marked ○`);
    check(sameText(patch(judged, inside(CONTROLS.Text8)), scoreTen), 'score shows 10');
    check(colourCount(judged, CONTROLS.Label8, YELLOW) === 0, 'no correct answer revealed');

    // Next, then an answer and Next again while the new question's dots appear: the
    // page stays alive and the third question ends up drawn in full and answerable.
    await drill.click(CONTROLS.Next);
    await sleep(400);
    await answerOnKeypad(drill, 1);
    await sleep(200);
    const lastDot = await drill.shot({ x: dotX(9) - 1, y: 189, width: 3, height: 3 });
    check(!near(lastDot.rgb(dotX(9), 190), YELLOW), 'the second Next comes while the dots appear');
    await drill.click(CONTROLS.Next);
    await sleep(DOTS_DONE_MS);
    const nested = await drill.shot();
    writeFileSync(join(outDir, 'web-next-during-dots.png'), nested.png);
    const nestedFaults = tapeFaults(nested);
    check(nestedFaults.length === 0, `tape after a Next during the dots${nestedFaults.length ? ':\n    ' + nestedFaults.join('\n    ') : ''}`);
    check(readMark(nested, CONTROLS.resultCell(2)) === '×', 'the answer given during the dots is marked ×');
    check(inkCount(nested, inside(CONTROLS.Text5)) === 0 && colourCount(nested, CONTROLS.Label8, YELLOW) === 0,
        'Next emptied the answer and hid the correct answer');
    const start3 = readDigit(nested, CONTROLS.Text3, digits);
    const end3 = readDigit(nested, CONTROLS.Text4, digits);
    if (check(start3 !== null && end3 !== null, `third question reads "${start3}番目と${end3}番目"`)) {
        await answerOnKeypad(drill, 30 * (start3 + end3));
        await sleep(SETTLE_MS);
        check(readMark(await drill.shot(), CONTROLS.resultCell(3)) === '○', 'third question answered ○');
    }

    // Quit: the window goes and the page says that the drill has ended.
    await drill.click(CONTROLS.Quit);
    await sleep(SETTLE_MS);
    check(await endShown(drill), 'Quit: the page says the drill has ended');
    writeFileSync(join(outDir, 'web-ended.png'), await drill.pageShot());

    // Starting again reloads the page; then ten questions, each answered and left with
    // Next while its dots appear, end it too.
    await drill.evaluate(`document.getElementById('again').click()`);
    await sleep(SETTLE_MS);
    await drill.open({ navigate: false });
    await timeToFirstDot(drill, performance.now());
    check(true, 'started again from the end message');
    for (let q = 1; q <= 10; ++q) {
        await answerOnKeypad(drill, 1);
        await sleep(100);
        await drill.click(CONTROLS.Next);
        await sleep(150);
    }
    await sleep(SETTLE_MS);
    check(await endShown(drill), 'Next after question 10: the page says the drill has ended');
}

const server = await startServer(pageDir);
const browser = await Browser.launch(CHROMIUM, VIEWPORT);
const drill = new DrillPage(browser, `${server.url}tapedrill.html`);
try {
    await run(drill, server);
} catch (error) {
    check(false, `test stopped: ${error.message}`);
} finally {
    writeFileSync(join(outDir, 'console.txt'), drill.console.join('\n') + '\n');
    check(drill.problems.length === 0, `no errors in the page${drill.problems.length ? ': ' + drill.problems.join('; ') : ''}`);
    await browser.close();
    await server.close();
}
console.log(failures.length ? `${failures.length} check(s) failed` : 'all checks passed');
process.exit(failures.length ? 1 : 0);
