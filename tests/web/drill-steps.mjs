// SPDX-License-Identifier: GPL-3.0-or-later
// One drive through the drill, the same in every engine: the tape after the dots, a
// long number typed, an answer on the keypad, a Next while the dots appear, a second
// right answer given twice, Quit and the end with its result, starting again, and the
// end by Next after the last question. Each step waits for what it changes to show on
// the screen; the question, the marks and the score are read from the page's controls. Besides, the time from opening the page to its first dot, as the report of
// timings takes it (bench/).
import { averageSpeed } from './average-speed.mjs';
import { waitFor } from './common.mjs';
import { END_TEXT } from './drill-page.mjs';
import {
    YELLOW, colourCount, difference, inkCount, inside, near, patch, sameText, tapeFaults,
} from './picture.mjs';

const DOT_TIMEOUT_MS = 30000;
const CHANGE_TIMEOUT_MS = 5000;
const END_TIMEOUT_MS = 5000;
// The number of the tape's last dot, the one drawn last.
export const lastDot = (drill) => drill.window.dots.length - 1;

// Dot i: the pixels around its centre, and whether a screenshot shows it.
function dot(drill, i) {
    const { x, y } = drill.window.dots[i];
    return { spot: { x: x - 1, y: y - 1, width: 3, height: 3 }, shownIn: (shot) => near(shot.rgb(x, y), YELLOW) };
}

// Looks at dot i until it is shown (or gone); the time it was seen, to within one
// screenshot.
export function waitForDot(drill, i, shown = true, since = performance.now()) {
    const { spot, shownIn } = dot(drill, i);
    return waitFor(async () => shownIn(await drill.shot(spot)) === shown && performance.now(), {
        timeoutMs: DOT_TIMEOUT_MS, pollMs: 0, since,
        failure: () => `dot ${i} never ${shown ? 'appeared' : 'went'}`,
    });
}

export async function timeToFirstDot(drill, started) {
    return await waitForDot(drill, 0, true, started) - started;
}

// The window once a new question's tape is drawn in full: the last dot gone, then back.
export async function nextTape(drill) {
    await waitForDot(drill, lastDot(drill), false);
    await waitForDot(drill, lastDot(drill), true);
    return drill.shot();
}

// The window once `area` shows something other than `before` (grey levels) and has held
// still for one more look, so that a repaint under way is not caught half done.
export async function changed(drill, area, before) {
    let last = null;
    return waitFor(async () => {
        const shot = await drill.shot();
        const now = patch(shot, area);
        const settled = difference(now, before) > 0 && last && difference(now, last) === 0;
        last = now;
        return settled && shot;
    }, {
        timeoutMs: CHANGE_TIMEOUT_MS, pollMs: 0,
        failure: () => `nothing changed at (${area.x}, ${area.y}) in ${CHANGE_TIMEOUT_MS} ms`,
    });
}

export async function answerOn(drill, value, press = 'click') {
    for (const digit of String(value))
        await drill[press](drill.window.keys[Number(digit)]);
    await drill[press](drill.window.input);
}

// Answers question `number` and returns the window once its mark shows.
export async function answerAndMark(drill, number, value, press = 'click') {
    const cell = drill.window.resultCell(number);
    const before = patch(await drill.shot(), cell);
    await answerOn(drill, value, press);
    return changed(drill, cell, before);
}

// Reads the question off the page's boxes and gives its answer, the average speed
// between its dots, by `give(answer)`. Returns the answer and what `give` returned;
// null where the question cannot be read, as `what` then fails.
export async function answerQuestion(drill, t, what, give) {
    const [start, end] = await drill.question();
    if (!t.check(start !== null && end !== null && start < end, `${what} reads "${start}番目と${end}番目"`))
        return null;
    const answer = averageSpeed(start, end);
    return { answer, given: await give(answer) };
}

// Opens the page, waits for its dots, and answers the first question right by `press`;
// `prepare` comes first, once the program runs. Whether the answer was marked right.
export async function answerFirstQuestion(drill, press, t, what, prepare = async () => {}) {
    const opened = await drill.open();
    await prepare();
    await timeToFirstDot(drill, opened);
    await waitForDot(drill, lastDot(drill));
    const answered = await answerQuestion(drill, t, `${what}: the question`,
        (answer) => answerAndMark(drill, 1, answer, press));
    if (!answered)
        return false;
    const judged = answered.given;
    t.save(what, judged.png);
    const mark = await drill.mark(1);
    return t.check(mark === '○', `${what}: the answer is marked ${mark}`);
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

// A long number ends the score box's text past the window's right edge, and the box
// scrolls its text to the caret: the window stays where the learner's pointer finds it.
// The box is pressed into with `press` and keeps the text it had.
export async function typeLongNumber(drill, press, check, how) {
    const box = drill.window.score;
    const long = '9'.repeat(23);
    await press(box);
    await drill.type(['End', ...long, 'Tab']);
    const place = await drill.inPlace();
    check(place.ok, `${how} the score box, a ${long.length}-digit number leaves the window in place (${place.what})`);
    await press(box);
    await drill.type(['End', ...Array(long.length).fill('Backspace'), 'Tab']);
}

// The first opening, with the service worker kept away so that the page loads from
// the server.
async function firstOpening(drill, server) {
    server.workerServed = false;
    server.sent.length = 0;
    try {
        await drill.open();
    } finally {
        server.workerServed = true;
    }
}

// check(ok, what), save(name, png). Sets `result.drove` once the drive has gone
// through to its end.
export async function driveDrill(drill, { server, check, save, entryFiles, result }) {
    const w = drill.window;
    await firstOpening(drill, server);
    const fetched = new Set(server.sent.map((s) => s.path));
    check(entryFiles.every((f) => fetched.has(f)), `the page loaded ${entryFiles.join(', ')}` +
        ` (missing: ${entryFiles.filter((f) => !fetched.has(f)).join(', ') || 'none'})`);
    const { canvas, screen } = drill.area;
    const same = (a, b) => ['x', 'y', 'width', 'height'].every((k) => Math.round(a[k]) === Math.round(b[k]));
    check(same(canvas, { ...screen, width: w.width, height: w.height }),
        `window area ${canvas.width} x ${canvas.height} at (${canvas.x}, ${canvas.y}), ` +
        `filling the page's place for the ${w.width} x ${w.height} window at (${screen.x}, ${screen.y})`);
    const title = await drill.evaluate('document.title');
    check(title === w.title, `page title "${title}" (the window's: "${w.title}")`);

    // The tape once the dots are drawn.
    await waitForDot(drill, lastDot(drill));
    const tape = await drill.shot();
    save('tape', tape.png);
    const faults = tapeFaults(tape, w);
    check(faults.length === 0, `tape after the dots${faults.length ? ':\n    ' + faults.join('\n    ') : ''}`);

    // Typing into a box shows text as the program does; the score box typed back to
    // "0" must look as the program left it.
    const points = w.pointsPerRightAnswer;
    const scoreShown = patch(tape, inside(w.score));
    const scoreOfOne = patch(await typed(drill, w.score, String(points)), inside(w.score));
    await typeLongNumber(drill, (box) => drill.click(box), check, 'typed after a click into');
    const question = await typed(drill, w.score, '0');
    check(sameText(patch(question, inside(w.score)), scoreShown), 'typed text renders as the program\'s own');

    // One answer on the keypad.
    const first = await answerQuestion(drill, { check }, 'question', (answer) => answerAndMark(drill, 1, answer));
    if (!first)
        return;
    const { answer, given: judged } = first;
    save('answered', judged.png);
    check(await drill.mark(1) === '○', `answer ${answer} marked 「${await drill.mark(1)}」`);
    const score = await drill.controlText(w.names.score);
    check(score === `${points}` && sameText(patch(judged, inside(w.score)), scoreOfOne), `score shows 「${score}」 as ${points} typed does`);
    check(colourCount(judged, w.reveal, YELLOW) === 0, 'no correct answer revealed');

    // Next, then an answer and Next again while the new question's dots appear: the
    // page stays alive and the third question ends up drawn in full and answerable.
    const last = dot(drill, lastDot(drill));
    await drill.click(w.next);
    await waitForDot(drill, lastDot(drill), false);
    await answerOn(drill, 1);
    check(!last.shownIn(await drill.shot(last.spot)), 'the second Next comes while the dots appear');
    await drill.click(w.next);
    const nested = await nextTape(drill);
    save('next-during-dots', nested.png);
    const nestedFaults = tapeFaults(nested, w);
    check(nestedFaults.length === 0, `tape after a Next during the dots${nestedFaults.length ? ':\n    ' + nestedFaults.join('\n    ') : ''}`);
    check(await drill.mark(2) === '×', `the answer given during the dots is marked 「${await drill.mark(2)}」`);
    check(inkCount(nested, inside(w.answer)) === 0 && colourCount(nested, w.reveal, YELLOW) === 0,
        'Next emptied the answer and hid the correct answer');
    const reached = { score: points, right: 1 };
    const third = (await answerQuestion(drill, { check }, 'third question',
        (answer3) => answerAndMark(drill, 3, answer3)))?.given;
    if (third && check(await drill.mark(3) === '○', 'third question answered ○')) {
        // Input again judges again: the points come twice, the question counts once.
        const scoreBefore = patch(third, inside(w.score));
        await drill.click(w.input);
        await changed(drill, inside(w.score), scoreBefore);
        reached.score += 2 * points;
        reached.right += 1;
    }

    // Typing and Quit while the next question's dots appear: each runs while a wait of
    // the drawing is set aside. The window goes and the page says that the drill has
    // ended, and its result.
    await drill.click(w.next);
    await waitForDot(drill, lastDot(drill), false);
    await drill.click(w.entry);
    await drill.type(['5']);
    check(!last.shownIn(await drill.shot(last.spot)), 'typing and Quit come while the dots appear');
    await drill.click(w.quit);
    const quitSays = await endMessage(drill);
    const expected = endSays(reached.score, reached.right);
    check(quitSays === expected, `Quit: the page says "${quitSays}" (expected "${expected}")`);
    save('ended', await drill.pageShot());

    // Starting again starts in place, without loading the page again: question 1 and
    // no points. Then every question, each answered wrong and left with Next while its
    // dots appear, ends it too.
    await drill.evaluate(`(window.tapedrillBeforeAgain = true) && document.getElementById('again').click() || true`);
    await drill.open({ navigate: false });
    await waitForDot(drill, 0);
    check(await drill.evaluate('window.tapedrillBeforeAgain === true'), 'もう一度はじめる starts again in place, in the same document');
    check(await drill.controlText(w.names.score) === '0' && await drill.controlText(w.names.resultCell(1)) === '',
        `starting again leaves no points and no marks (score 「${await drill.controlText(w.names.score)}」)`);
    for (let q = 1; q <= w.questions; ++q) {
        await answerOn(drill, 1);
        await drill.click(w.next);
    }
    const nextSays = await endMessage(drill);
    check(nextSays === endSays(0, 0), `Next after question ${w.questions}: the page says "${nextSays}" (from a new start: ${endSays(0, 0)})`);
    result.drove = true;
}
