// SPDX-License-Identifier: GPL-3.0-or-later
// A learner with a keyboard alone, from the page's opening on: no click and no tap. Tab
// walks the window's controls in the window's own order (the host build's facts) and
// Space presses the button in focus, as on the desktop. What the browser reports as
// focused, which is what a screen reader says, is the control that has the window's
// focus at every step: at the opening, after each Tab of a whole round and a Shift+Tab,
// and through a drill: the first answer typed into the entry box, Next pressed, and
// the second answer keyed on the keypad, after クリア.
import { waitFor } from './common.mjs';
import { answerQuestion, changed, lastDot, nextTape, waitForDot } from './drill-steps.mjs';
import { patch, tapeFaults } from './picture.mjs';

const FOCUS_TIMEOUT_MS = 5000;
const ROLES = { button: 'button', textbox: 'textbox' };

const shown = (node) => `${node.role ?? 'nothing'} 「${node.name}」${node.value === null ? '' : ` holding 「${node.value}」`}`;

export async function keyboardOnly(drill, t) {
    const w = drill.window;
    await drill.open();
    await waitForDot(drill, lastDot(drill));
    let at = 0; // the focus starts on the first of the Tab order

    // Waits for the browser to report the control at Tab stop `stop` as focused, with
    // `value` in it where given; returns what it reports and whether that is it.
    const focusedAt = async (stop, value = undefined) => {
        const control = w.spokenAtStop(stop);
        const want = { role: ROLES[control.kind], name: control.name };
        let node = null;
        const right = () => node.role === want.role && node.name === want.name && (value === undefined || node.value === value);
        await waitFor(async () => {
            node = await drill.driver.focused();
            return right();
        }, { timeoutMs: FOCUS_TIMEOUT_MS, failure: () => '' }).catch(() => {});
        return { node, right: right(), want: `${want.role} 「${want.name}」${value === undefined ? '' : ` holding 「${value}」`}` };
    };
    const checkFocus = async (what, stop, value = undefined) => {
        const { node, right, want } = await focusedAt(stop, value);
        return t.check(right, `keyboard: ${what}: focused ${shown(node)}${right ? '' : ` (expected ${want})`}`);
    };

    const tabTo = async (what) => {
        const stop = w.tabStop(what);
        if (stop < 0)
            throw new Error(`Tab never reaches ${what}`);
        await drill.type(Array((stop - at + w.tabStops) % w.tabStops).fill('Tab'));
        at = stop;
        await checkFocus(`Tab to ${w.spokenAtStop(stop).name}`, stop);
    };
    // Presses Input for question `number` and reads the mark it gets.
    const input = async (number, what) => {
        const cell = w.resultCell(number);
        const before = patch(await drill.shot(), cell);
        await tabTo('input');
        await drill.type([' ']);
        const judged = await changed(drill, cell, before);
        t.save(`keyboard-${number}`, judged.png);
        const mark = await drill.mark(number);
        return t.check(mark === '○', `keyboard: ${what}, 入力 by Space: marked ${mark}`);
    };

    // The opening, a whole round of Tabs back to the start, and one Shift+Tab back.
    const round = [];
    const wrong = [];
    for (let step = 0; step <= w.tabStops + 1; ++step) {
        const back = step === w.tabStops + 1;
        if (step > 0)
            await drill.type([back ? 'Shift+Tab' : 'Tab']);
        const stop = back ? w.tabStops - 1 : step % w.tabStops;
        const { node, right, want } = await focusedAt(stop);
        round.push(`${back ? 'Shift+Tab ' : ''}${shown(node)}`);
        if (!right)
            wrong.push(`${step === 0 ? 'at the opening' : `after ${back ? 'Shift+Tab' : `Tab ${step}`}`}: expected ${want}`);
    }
    if (!t.check(wrong.length === 0, `keyboard: focused at the opening and after each Tab: ${round.join(', ')}` +
        (wrong.length ? `; ${wrong.join('; ')}` : '')))
        return;
    at = w.tabStops - 1;

    const typedIn = await answerQuestion(drill, t, 'keyboard: the question', async (answer) => {
        const first = String(answer);
        await tabTo('entry');
        await drill.type([...first]);
        await checkFocus(`${first} typed`, w.tabStop('entry'), first);
        return input(1, `${first} typed into the entry box`);
    });
    if (!typedIn?.given)
        return;
    await checkFocus('after 入力', w.tabStop('input'));

    await tabTo('next');
    await drill.type([' ']);
    const second = await nextTape(drill);
    t.check(tapeFaults(second, w).length === 0, 'keyboard: 次 by Space drew the next question');
    await checkFocus('after 次', w.tabStop('next'));
    await answerQuestion(drill, t, 'keyboard: the next question', async (answer) => {
        const keyed = String(answer);
        for (const key of ['clear', ...keyed]) {
            await tabTo(key === 'clear' ? key : Number(key));
            await drill.type([' ']);
        }
        await checkFocus(`${keyed} keyed`, at);
        return input(2, `${keyed} keyed on the keypad by Tab and Space`);
    });
}
