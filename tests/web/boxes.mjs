// SPDX-License-Identifier: GPL-3.0-or-later
// Every box a learner can type into takes typed text, a paste and, where the driver
// can compose, an input method's composition, as the browser's own text boxes do; the
// boxes the program fills alone take nothing. Enter and Esc do nothing in the window:
// on a button they click nothing. `t` is { check, save }.
import { waitFor } from './common.mjs';
import { lastDot, waitForDot } from './drill-steps.mjs';

const TYPED_TIMEOUT_MS = 5000;
const TYPED = 'a1.';
const COMPOSED = '速さ';

export async function boxesTakeText(drill, t) {
    const w = drill.window;
    await drill.open();
    await waitForDot(drill, lastDot(drill));
    const boxes = await drill.evaluate(`[...document.querySelectorAll('#screen input')]
        .map((box) => ({ id: box.id, enabled: !box.disabled }))`);
    const text = (id) => drill.controlText(id);
    const place = (id) => w.controlPlace(id);
    const refused = [];
    for (const { id, enabled } of boxes) {
        const before = await text(id);
        if (!enabled) {
            await drill.click(place(id));
            await drill.type([...TYPED]);
            if (await text(id) !== before)
                refused.push(`${id} took typing though the program alone fills it`);
            continue;
        }
        await drill.click(place(id));
        await drill.type(['End', ...TYPED]);
        const typed = await waitFor(async () => (await text(id)) === before + TYPED, {
            timeoutMs: TYPED_TIMEOUT_MS, failure: () => '' }).catch(() => false);
        if (!typed)
            refused.push(`${id}: typing "${TYPED}" after 「${before}」 left 「${await text(id)}」`);
        const pasteRefused = await drill.evaluate(`(() => {
            const event = new ClipboardEvent('paste', { bubbles: true, cancelable: true, clipboardData: new DataTransfer() });
            return !document.getElementById(${JSON.stringify(id)}).dispatchEvent(event);
        })()`);
        if (pasteRefused)
            refused.push(`${id}: the page refuses a paste`);
        if (drill.driver.offers.includes('compose')) {
            await drill.driver.compose(COMPOSED);
            const composed = await waitFor(async () => (await text(id)) === before + TYPED + COMPOSED, {
                timeoutMs: TYPED_TIMEOUT_MS, failure: () => '' }).catch(() => false);
            if (!composed)
                refused.push(`${id}: composing 「${COMPOSED}」 left 「${await text(id)}」`);
        }
        await drill.type(['End', ...Array(TYPED.length + (drill.driver.offers.includes('compose') ? COMPOSED.length : 0)).fill('Backspace'), 'Tab']);
    }
    t.check(refused.length === 0, `boxes: ${boxes.filter((b) => b.enabled).map((b) => b.id).join(', ')} take typing, ` +
        `a paste${drill.driver.offers.includes('compose') ? ' and a composition' : ''}; ` +
        `${boxes.filter((b) => !b.enabled).length} the program fills take nothing${refused.length ? ': ' + refused.join('; ') : ''}`);

    // With an answer given, Enter and Esc on 次 (reached by Shift+Tab from the entry
    // box), then on a key clicked, then Space on that key: the key's two presses are all
    // that happened, the question the same.
    const question = await drill.question();
    const seven = w.keys[7];
    await drill.click(w.keys[1]);
    await drill.click(w.input);
    await waitFor(async () => (await drill.mark(1)) !== '', { timeoutMs: TYPED_TIMEOUT_MS, failure: () => 'no mark after 入力' });
    await drill.click(w.clear);
    await drill.click(w.entry);
    await drill.type(['Shift+Tab', 'Enter', 'Escape']);
    await drill.click(seven);
    const entryAfterClick = await waitFor(async () => (await text(w.names.entry)).trim() === '7' && text(w.names.entry), {
        timeoutMs: TYPED_TIMEOUT_MS, failure: () => '' }).catch(() => text(w.names.entry));
    await drill.type(['Enter', 'Escape', ' ']);
    const entry = await waitFor(async () => {
        const now = await text(w.names.entry);
        return now !== entryAfterClick && now;
    }, { timeoutMs: TYPED_TIMEOUT_MS, failure: () => '' }).catch(() => text(w.names.entry));
    const still = await drill.question();
    t.check(entry.replace(/ /g, '') === '77' && still.join() === question.join(),
        `keys: Enter and Esc on 次 and on ７ press nothing, Space presses ７ once: the entry 「${entry}」, ` +
        `the question ${still.join(', ')} (was ${question.join(', ')})`);
}
