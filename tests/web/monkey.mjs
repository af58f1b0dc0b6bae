// SPDX-License-Identifier: GPL-3.0-or-later
// A random user on the page, from a seed: clicks and taps on the keypad, Input and Next
// (Next often while the dots appear), clicks anywhere else in the window, and typing
// into the three boxes a learner can type into, for a bounded time. Then the drill must
// still answer: the next tape is drawn in full as always, and its question, answered
// on the keypad, is marked ○. An error in the page fails the case as everywhere.
// TAPEDRILL_MONKEY_SEED=<n> replays one run.
import { answerOn, answerQuestion, changed, nextTape, waitForDot } from './drill-steps.mjs';
import { difference, patch, tapeFaults } from './picture.mjs';

const MONKEY_MS = 15000;
const TYPED = ['0', '7', '12.5', '.', ' ', '', 'abc', '-3', '1e5', '99999999999999999999999', '0.0000001'];

// mulberry32: small, fast, and the same sequence in every engine's test run.
function randomFrom(seed) {
    let a = seed >>> 0;
    return () => {
        a = (a + 0x6d2b79f5) >>> 0;
        let t = a;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

const within = (p, r) => p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;

export async function monkey(drill, t) {
    const w = drill.window;
    // Next after the last question ends the drill: the random user leaves room for one
    // more, from question 1.
    const mostNexts = w.questions - 2;
    const seed = Number(process.env.TAPEDRILL_MONKEY_SEED ?? Math.floor(Math.random() * 2 ** 31));
    const random = randomFrom(seed);
    const pick = (list) => list[Math.floor(random() * list.length)];
    const keypad = [...w.keys, w.clear, w.point, w.input];
    const touch = drill.driver.offers.includes('touch');
    if (touch)
        await drill.driver.setTouchScreen(true);
    const counts = { presses: 0, nexts: 0, clicks: 0, typings: 0 };
    const what = () => `monkey (seed ${seed}, ${counts.presses} presses, ${counts.nexts} Nexts, ` +
        `${counts.clicks} clicks elsewhere, ${counts.typings} typings)`;
    try {
        await drill.open();
        await waitForDot(drill, 0);
        const press = (rect) => (touch && random() < 0.5 ? drill.tap(rect) : drill.click(rect));
        const until = performance.now() + MONKEY_MS;
        while (performance.now() < until) {
            const roll = random();
            if (roll < 0.5) {
                await press(pick(keypad));
                counts.presses += 1;
            } else if (roll < 0.6 && counts.nexts < mostNexts) {
                await press(w.next);
                counts.nexts += 1;
            } else if (roll < 0.8) {
                // Anywhere but 終了 and 次, which would end the drill uncounted.
                const spot = { x: Math.floor(random() * w.width), y: Math.floor(random() * w.height), width: 1, height: 1 };
                if (within(spot, w.quit) || within(spot, w.next))
                    continue;
                await drill.click(spot);
                counts.clicks += 1;
            } else {
                await drill.typeInto(pick([w.answer, w.entry, w.score]), pick(TYPED));
                counts.typings += 1;
            }
        }

        const place = await drill.inPlace();
        t.check(place.ok, `${what()}: the window in place (${place.what})`);

        // The drill still answers: a new question, drawn in full, answered right. Next
        // moves on only from a question with an answer in its box, so the question
        // reached is found by its mark, in the one result cell that changes.
        await drill.typeInto(w.answer, '1');
        await drill.click(w.next);
        const tape = await nextTape(drill);
        t.save('monkey', tape.png);
        const faults = tapeFaults(tape, w);
        t.check(faults.length === 0, `${what()}: the next tape${faults.length ? ':\n    ' + faults.join('\n    ') : ' is drawn in full'}`);
        const cells = Array.from({ length: w.questions }, (_, i) => w.resultCell(i + 1));
        const last = cells.at(-1);
        const row = { x: cells[0].x, y: cells[0].y, width: last.x + last.width - cells[0].x, height: last.height };
        const judged = (await answerQuestion(drill, t, 'monkey: the question', async (answer) => {
            await drill.click(w.clear);
            await answerOn(drill, answer);
            return changed(drill, row, patch(tape, row));
        }))?.given;
        if (!judged)
            return;
        t.save('monkey-answered', judged.png);
        const marked = cells.map((cell, i) => difference(patch(judged, cell), patch(tape, cell)) > 0 && i + 1).filter(Boolean);
        const mark = marked.length === 1 ? await drill.mark(marked[0]) : null;
        t.check(mark === '○', `monkey: the answer on the keypad marks question ${marked.join(', ')} with ${mark}`);
    } catch (error) {
        // What the random user did, and the window as it was left, to replay and see it.
        const shot = await drill.shot().catch(() => null);
        if (shot)
            t.save('monkey-stopped', shot.png);
        throw new Error(`${what()}: ${error.message} (the page shows ${await drill.view().catch(() => '?')})`);
    } finally {
        if (touch)
            await drill.driver.setTouchScreen(false);
    }
}
