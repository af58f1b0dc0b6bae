// SPDX-License-Identifier: GPL-3.0-or-later
// A learner with a keyboard alone, from the page's opening on: no click and no tap. Tab
// walks the window's controls in the window's own order (the host build's facts) and
// Space presses the button in focus, as on the desktop. The first answer is typed into
// the entry box, Next is pressed, and the second answer is keyed on the keypad, after クリア.
import { LAST_DOT, changed, nextTape, readQuestion, waitForDot } from './drill-steps.mjs';
import { patch, readMark, tapeFaults } from './picture.mjs';

export async function keyboardOnly(drill, digits, t) {
    const w = drill.window;
    await drill.open();
    await waitForDot(drill, LAST_DOT);
    let at = 0; // the focus starts on the first of the Tab order
    const tabTo = async (what) => {
        const stop = w.tabStop(what);
        if (stop < 0)
            throw new Error(`Tab never reaches ${what}`);
        await drill.type(Array((stop - at + w.tabStops) % w.tabStops).fill('Tab'));
        at = stop;
    };
    // Presses Input for question `number` and reads the mark it gets.
    const input = async (number, what) => {
        const cell = w.resultCell(number);
        const before = patch(await drill.shot(), cell);
        await tabTo('input');
        await drill.type([' ']);
        const judged = await changed(drill, cell, before);
        t.save(`keyboard-${number}`, judged.png);
        return t.check(readMark(judged, cell) === '○', `keyboard: ${what}, 入力 by Space: marked ${readMark(judged, cell)}`);
    };

    const [start, end] = await readQuestion(drill, digits);
    if (!t.check(start !== null && end !== null, `keyboard: the question reads "${start}番目と${end}番目"`))
        return;
    await tabTo('entry');
    await drill.type([...String(30 * (start + end))]);
    if (!await input(1, `${30 * (start + end)} typed into the entry box`))
        return;

    await tabTo('next');
    await drill.type([' ']);
    const second = await nextTape(drill);
    t.check(tapeFaults(second, w.tape).length === 0, 'keyboard: 次 by Space drew the next question');
    const [start2, end2] = await readQuestion(drill, digits);
    if (!t.check(start2 !== null && end2 !== null, `keyboard: the next question reads "${start2}番目と${end2}番目"`))
        return;
    const answer = String(30 * (start2 + end2));
    for (const key of ['clear', ...answer]) {
        await tabTo(key === 'clear' ? key : Number(key));
        await drill.type([' ']);
    }
    await input(2, `${answer} keyed on the keypad by Tab and Space`);
}
