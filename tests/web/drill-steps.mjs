// SPDX-License-Identifier: GPL-3.0-or-later
// One drive through the drill, the same in every engine: the time from opening the page
// to the first dot, the tape after the dots, an answer on the keypad, a Next while the
// dots appear, a second right answer given twice, Quit and the end with its result,
// starting again, and the end by Next after question 10. Each step waits for what it
// changes to show on the screen.
import { CONTROLS, END_TEXT, WINDOW } from './drill-page.mjs';
import { YELLOW, colourCount, difference, dotX, inkCount, inside, lastDigit, near, patch, readDigit, readMark, sameText, tapeFaults } from './picture.mjs';

const DOT_TIMEOUT_MS = 30000;
const CHANGE_TIMEOUT_MS = 5000;
const END_TIMEOUT_MS = 5000;
const LAST_DOT = 9;

const dotSpot = (i) => ({ x: dotX(i) - 1, y: 189, width: 3, height: 3 });
const dotShown = (shot, i) => near(shot.rgb(dotX(i), 190), YELLOW);

// Polls dot i until it is shown (or gone); the time it was seen, to within one screenshot.
export async function waitForDot(drill, i, shown = true, since = performance.now()) {
    for (const deadline = since + DOT_TIMEOUT_MS; performance.now() < deadline;) {
        const shot = await drill.shot(dotSpot(i));
        if (dotShown(shot, i) === shown)
            return performance.now();
    }
    throw new Error(`dot ${i} never ${shown ? 'appeared' : 'went'}`);
}

export async function timeToFirstDot(drill, started) {
    return await waitForDot(drill, 0, true, started) - started;
}

// The window once a new question's tape is drawn in full: the last dot gone, then back.
export async function nextTape(drill) {
    await waitForDot(drill, LAST_DOT, false);
    await waitForDot(drill, LAST_DOT, true);
    return drill.shot();
}

// The window once `area` shows something other than `before` (grey levels) and has held
// still for one more look, so that a repaint under way is not caught half done.
export async function changed(drill, area, before) {
    let last = null;
    for (const deadline = performance.now() + CHANGE_TIMEOUT_MS; performance.now() < deadline;) {
        const shot = await drill.shot();
        const now = patch(shot, area);
        if (difference(now, before) > 0 && last && difference(now, last) === 0)
            return shot;
        last = now;
    }
    throw new Error(`nothing changed at (${area.x}, ${area.y}) in ${CHANGE_TIMEOUT_MS} ms`);
}

export async function answerOn(drill, value, press = 'click') {
    for (const digit of String(value))
        await drill[press](CONTROLS.keypad[Number(digit)]);
    await drill[press](CONTROLS.Input);
}

// Answers question `number` and returns the window once its mark shows.
export async function answerAndMark(drill, number, value, press = 'click') {
    const cell = CONTROLS.resultCell(number);
    const before = patch(await drill.shot(), cell);
    await answerOn(drill, value, press);
    return changed(drill, cell, before);
}

// The end message once it shows, or the view that shows instead.
export async function endMessage(drill) {
    const view = await drill.waitForView(['ended'], END_TIMEOUT_MS).catch(() => null);
    return view ? drill.evaluate(`document.querySelector('#ended p').innerText.replace(/\\s+/g, ' ').trim()`)
        : `(no end message; the page shows ${await drill.view()})`;
}

export const endSays = (score, right) => `${END_TEXT}。得点 ${score}点 正解 ${right}問`;

// Types into a box and returns the window once the box shows it.
async function typed(drill, box, text) {
    const before = patch(await drill.shot(), inside(box));
    await drill.typeInto(box, text);
    return changed(drill, inside(box), before);
}

// Renderings of the digits 0-9 in the question boxes' face, typed into the answer box
// (same face, same alignment, same height), which is then emptied again.
async function digitTemplates(drill) {
    const templates = [];
    for (let digit = 0; digit <= 9; ++digit)
        templates.push(patch(await typed(drill, CONTROLS.Text5, String(digit)), lastDigit(CONTROLS.Text5)));
    await typed(drill, CONTROLS.Text5, '');
    return templates;
}

// The openings come first, with the service worker kept away so that each one loads
// the page from the server; returns the times to the first dot, in order.
async function openings(drill, server, loads) {
    const firstDots = [];
    server.workerServed = false;
    server.sent.length = 0;
    for (let load = 0; load < loads; ++load)
        firstDots.push(await timeToFirstDot(drill, await drill.open()));
    server.workerServed = true;
    return firstDots;
}

// check(ok, what), save(name, png); returns the times to the first dot and the digits'
// renderings (null when the question could not be read).
export async function driveDrill(drill, { server, check, save, loads, entryFiles }) {
    const firstDots = await openings(drill, server, loads);
    const fetched = new Set(server.sent.map((s) => s.path));
    check(entryFiles.every((f) => fetched.has(f)), `the page loaded ${entryFiles.join(', ')}` +
        ` (missing: ${entryFiles.filter((f) => !fetched.has(f)).join(', ') || 'none'})`);
    check(Math.round(drill.screenRect.width) === WINDOW.width && Math.round(drill.screenRect.height) === WINDOW.height,
        `window area ${drill.screenRect.width} x ${drill.screenRect.height} at (${drill.origin.x}, ${drill.origin.y})`);
    const title = await drill.evaluate('document.title');
    check(/練習問題/.test(title), `page title "${title}"`);

    // The tape once the dots are drawn.
    await waitForDot(drill, LAST_DOT);
    const tape = await drill.shot();
    save('tape', tape.png);
    const faults = tapeFaults(tape);
    check(faults.length === 0, `tape after the dots${faults.length ? ':\n    ' + faults.join('\n    ') : ''}`);

    // Reading the question from pixels. Typing into a box shows text as the program
    // does; the score box typed back to "0" must look as the program left it.
    const scoreShown = patch(tape, inside(CONTROLS.Text8));
    const digits = await digitTemplates(drill);
    const scoreTen = patch(await typed(drill, CONTROLS.Text8, '10'), inside(CONTROLS.Text8));
    const question = await typed(drill, CONTROLS.Text8, '0');
    check(sameText(patch(question, inside(CONTROLS.Text8)), scoreShown), 'typed text renders as the program\'s own');
    const start = readDigit(question, CONTROLS.Text3, digits);
    const end = readDigit(question, CONTROLS.Text4, digits);
    if (!check(start !== null && end !== null && start < end, `question reads "${start}番目と${end}番目"`))
        return { firstDots, digits: null };

    // One answer on the keypad: the average speed is 30 (start + end) cm/s.
    const answer = 30 * (start + end);
    const judged = await answerAndMark(drill, 1, answer);
    save('answered', judged.png);
    check(readMark(judged, CONTROLS.resultCell(1)) === '○', `answer ${answer} marked ○`);
    check(sameText(patch(judged, inside(CONTROLS.Text8)), scoreTen), 'score shows 10');
    check(colourCount(judged, CONTROLS.Label8, YELLOW) === 0, 'no correct answer revealed');

    // Next, then an answer and Next again while the new question's dots appear: the
    // page stays alive and the third question ends up drawn in full and answerable.
    await drill.click(CONTROLS.Next);
    await waitForDot(drill, LAST_DOT, false);
    await answerOn(drill, 1);
    const lastDot = await drill.shot(dotSpot(LAST_DOT));
    check(!dotShown(lastDot, LAST_DOT), 'the second Next comes while the dots appear');
    await drill.click(CONTROLS.Next);
    const nested = await nextTape(drill);
    save('next-during-dots', nested.png);
    const nestedFaults = tapeFaults(nested);
    check(nestedFaults.length === 0, `tape after a Next during the dots${nestedFaults.length ? ':\n    ' + nestedFaults.join('\n    ') : ''}`);
    check(readMark(nested, CONTROLS.resultCell(2)) === '×', 'the answer given during the dots is marked ×');
    check(inkCount(nested, inside(CONTROLS.Text5)) === 0 && colourCount(nested, CONTROLS.Label8, YELLOW) === 0,
        'Next emptied the answer and hid the correct answer');
    const start3 = readDigit(nested, CONTROLS.Text3, digits);
    const end3 = readDigit(nested, CONTROLS.Text4, digits);
    const reached = { score: 10, right: 1 };
    if (check(start3 !== null && end3 !== null, `third question reads "${start3}番目と${end3}番目"`)) {
        const third = await answerAndMark(drill, 3, 30 * (start3 + end3));
        if (check(readMark(third, CONTROLS.resultCell(3)) === '○', 'third question answered ○')) {
            // Input again judges again: the points come twice, the question counts once.
            const scoreBefore = patch(third, inside(CONTROLS.Text8));
            await drill.click(CONTROLS.Input);
            await changed(drill, inside(CONTROLS.Text8), scoreBefore);
            reached.score += 20;
            reached.right += 1;
        }
    }

    // Typing and Quit while the next question's dots appear: each runs while a wait of
    // the drawing is set aside. The window goes and the page says that the drill has
    // ended, and its result.
    await drill.click(CONTROLS.Next);
    await waitForDot(drill, LAST_DOT, false);
    await drill.click(CONTROLS.Text7);
    await drill.key('5');
    const beforeQuit = await drill.shot(dotSpot(LAST_DOT));
    check(!dotShown(beforeQuit, LAST_DOT), 'typing and Quit come while the dots appear');
    await drill.click(CONTROLS.Quit);
    const quitSays = await endMessage(drill);
    const expected = endSays(reached.score, reached.right);
    check(quitSays === expected, `Quit: the page says "${quitSays}" (expected "${expected}")`);
    save('ended', await drill.pageShot());

    // Starting again reloads the page: question 1 and no points. Then ten questions,
    // each answered wrong and left with Next while its dots appear, end it too.
    await drill.markLeaving();
    await drill.evaluate(`document.getElementById('again').click()`);
    await drill.open({ navigate: false });
    await waitForDot(drill, 0);
    for (let q = 1; q <= 10; ++q) {
        await answerOn(drill, 1);
        await drill.click(CONTROLS.Next);
    }
    const nextSays = await endMessage(drill);
    check(nextSays === endSays(0, 0), `Next after question 10: the page says "${nextSays}" (from a new start: ${endSays(0, 0)})`);
    return { firstDots, digits };
}
