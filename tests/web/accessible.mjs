// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a screen reader meets it in a browser: the page's controls, with the
// roles and names the browser's accessibility gives them, pressed as a screen reader
// presses them (a click), and what the page's live regions say, a sentence said twice
// heard twice. `t` is { check, save } as in drill-steps.mjs.
import { averageSpeed } from './average-speed.mjs';
import { waitFor } from './common.mjs';
import { lastDot, nextTape, waitForDot } from './drill-steps.mjs';

const LAYER = '#screen';
const WINDOW = LAYER;
const SAID_TIMEOUT_MS = 5000;
const CONTROL_ROLES = { window: 'group', button: 'button', textbox: 'textbox' };
const ANSWER = 90; // the answer pressed first: 9, 0, 入力
const RIGHT = '○';
const WRONG = '×';
// What the window says of a box: its spoken name, then what it holds; the parts of one
// announcement are joined by the Japanese comma.
const spokenBox = (name, text) => `${name} ${text}`;
const COMMA = '、';
// The correct answer as the program reveals it, with the blank of its sign's place.
const reveal = (answer) => `正解は ${answer}`;

// The controls as the window's facts say a screen reader should meet them.
function expectedRows(window) {
    return [
        { role: CONTROL_ROLES.window, name: window.title },
        ...window.spoken.filter((s) => s.kind !== 'label').map((s) => ({ role: CONTROL_ROLES[s.kind], name: s.name })),
    ];
}

// What of the expected controls the page lacks, what it has besides (controls no fact
// names, or unnamed), and the labels whose caption no reader gets.
export function compareRows(window, rows) {
    const left = [...rows];
    const missing = [];
    for (const want of expectedRows(window)) {
        const i = left.findIndex((r) => r.role === want.role && r.name === want.name);
        if (i < 0)
            missing.push(want);
        else
            left.splice(i, 1);
    }
    const controlRoles = Object.values(CONTROL_ROLES);
    const extra = left.filter((r) => controlRoles.includes(r.role));
    const texts = left.filter((r) => !controlRoles.includes(r.role)).map((r) => r.text);
    const unread = window.spoken.filter((s) => s.kind === 'label' && s.name && !texts.includes(s.name)).map((s) => s.name);
    return { missing, extra, unread };
}

const element = (tag, name) => `document.querySelector(${JSON.stringify(`${LAYER} ${tag}[aria-label="${name}"]`)})`;
const press = (drill, name) => drill.evaluate(`(${element('button', name)}.click(), true)`);
const valueOf = (drill, name) => drill.evaluate(`${element('input', name)}.value`);

// Notes every text the page's polite live regions are given from now on (not their
// emptying); whether it has any.
function listen(drill) {
    return drill.evaluate(`(() => {
        const regions = [...document.querySelectorAll('[aria-live=polite]')];
        window.tapedrillSaid = [];
        for (const live of regions) {
            new MutationObserver(() => live.textContent && window.tapedrillSaid.push(live.textContent))
                .observe(live, { childList: true, characterData: true, subtree: true });
        }
        return regions.length > 0;
    })()`);
}

// The page once it has drawn two more frames: the program has then handled every event
// that came before, and said all it says on them.
const NEXT_FRAMES = 'new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => resolve(true))))';

// Everything the live region said since the last look, once it has said `parts` (in
// any order, one announcement) and the page has drawn on. What is said twice or
// besides on the same event is heard with it; what comes later, at the next look.
async function said(drill, parts) {
    const heard = [];
    const hear = async () => heard.push(...await drill.evaluate('window.tapedrillSaid.splice(0)'));
    const whole = (text) => text.split(COMMA).sort().join(COMMA) === [...parts].sort().join(COMMA);
    await waitFor(async () => {
        await hear();
        return heard.some(whole);
    }, { timeoutMs: SAID_TIMEOUT_MS, failure: () => '' }).catch(() => {});
    await drill.evaluate(NEXT_FRAMES);
    await hear();
    return { heard, once: heard.length === 1 && whole(heard[0]) };
}

const quoted = (heard) => heard.map((text) => `「${text}」`).join(', ') || 'nothing';

// Keys in the entry with the keypad by name, one at a time as a reader
// presses them: a press is a button's animated click, and a second one on the same
// key while the first is still down is lost.
async function keyIn(drill, value) {
    const w = drill.window;
    const entry = w.nameOf('entry');
    for (const key of ['clear', ...[...String(value)].map(Number)]) {
        const before = await valueOf(drill, entry);
        await press(drill, w.nameOf(key));
        await waitFor(async () => {
            const now = await valueOf(drill, entry);
            return key === 'clear' ? now === '' : now !== before;
        }, { timeoutMs: SAID_TIMEOUT_MS, failure: () => `${w.nameOf(key)} did not reach the entry` });
    }
}

// Keys in `value` and presses 入力, then waits for the first result cell, found by its
// spoken name, to hold a mark other than `before`; returns the mark, the cell's text
// as the page's element holds it, and the window.
async function answerByReader(drill, value, before) {
    await keyIn(drill, value);
    await press(drill, drill.window.nameOf('input'));
    const mark = await waitFor(async () => {
        const now = await valueOf(drill, drill.window.resultCellName(1));
        return now !== before && now;
    }, { timeoutMs: SAID_TIMEOUT_MS, failure: () => 'the first result never changed' });
    return { mark, shown: await drill.mark(1), shot: await drill.shot() };
}

// The controls' roles and names; a question answered by name alone; what
// the live region says on a mark, on the correct answer shown, on the score and on a
// new question.
export async function screenReader(drill, { check, save }) {
    const w = drill.window;
    await drill.open();
    await waitForDot(drill, lastDot(drill));
    const rows = await drill.driver.accessibility(`${WINDOW}, ${WINDOW} *`);
    const { missing, extra, unread } = compareRows(w, rows);
    const count = (role) => rows.filter((r) => r.role === role).length;
    const labelRoles = [...new Set(rows.map((r) => r.role ?? 'none (hidden)')
        .filter((role) => !Object.values(CONTROL_ROLES).includes(role)))];
    check(missing.length === 0 && extra.length === 0 && unread.length === 0,
        `screen reader: ${rows.length} elements: ${count('group')} group "${rows[0]?.name}", ${count('button')} buttons, ` +
        `${count('textbox')} text boxes, labels as ${labelRoles.join(', ')}, named as the window's controls` +
        (missing.length ? `; missing ${JSON.stringify(missing)}` : '') +
        (extra.length ? `; besides ${JSON.stringify(extra)}` : '') +
        (unread.length ? `; labels not read: ${unread.join(', ')}` : ''));

    // The window tells readers what its picture shows, as the desktop's window does.
    const described = await drill.evaluate(`(() => {
        const ids = document.querySelector('${WINDOW}').getAttribute('aria-describedby') ?? '';
        return ids.split(' ').map((id) => document.getElementById(id)?.textContent ?? '').join(' ').trim();
    })()`);
    check(!!w.description && described === w.description,
        `screen reader: the window is described as 「${described}」 (the desktop's: 「${w.description}」)`);

    // Outside the window, no control of the page is met without a name; a box clicked
    // into has the page's focus as a named text box.
    const unnamed = () => drill.evaluate(`[...document.querySelectorAll('input, textarea, button, select')]
        .filter((e) => !e.closest('${LAYER}, [aria-hidden=true], [hidden]') && getComputedStyle(e).display !== 'none' &&
            !e.getAttribute('aria-label') && !e.labels?.length && !e.textContent.trim())
        .map((e) => e.outerHTML.slice(0, 80))`);
    const unnamedAtStart = await unnamed();
    await drill.click(w.answer);
    const answerName = w.nameOf('answer');
    let focused = null;
    await waitFor(async () => {
        focused = await drill.driver.focused();
        return focused.role === 'textbox' && focused.name === answerName;
    }, { timeoutMs: SAID_TIMEOUT_MS, failure: () => '' }).catch(() => {});
    const unnamedInBox = await unnamed();
    check(unnamedAtStart.length === 0 && unnamedInBox.length === 0 && focused.role === 'textbox' && focused.name === answerName,
        `screen reader: no unnamed control outside the window (${[...unnamedAtStart, ...unnamedInBox].join(', ') || 'none'}); ` +
        `the answer box clicked into is focused as ${focused.role} 「${focused.name}」 (expected textbox 「${answerName}」)`);
    await drill.type(['Tab']);

    if (!check(await listen(drill), 'screen reader: the page has a polite live region'))
        return;
    // The question as its two boxes, found by their spoken names, hold it.
    const question = async () => [
        Number(await valueOf(drill, w.nameOf('firstDot'))), Number(await valueOf(drill, w.nameOf('secondDot'))),
    ];
    const [start, end] = await question();
    const right = averageSpeed(start, end);
    const marked = (mark) => spokenBox(w.resultCellName(1), mark);
    const scored = spokenBox(w.nameOf('score'), w.pointsPerRightAnswer);

    // 9, 0, 入力 pressed by name, as a screen reader's activation does: marked as the
    // keypad would mark it.
    const first = await answerByReader(drill, ANSWER, '');
    const firstMark = ANSWER === right ? RIGHT : WRONG;
    save('screen-reader', first.shot?.png ?? (await drill.shot()).png);
    check(first.mark === firstMark && first.shown === firstMark,
        `screen reader: ${ANSWER} for "${start}番目と${end}番目" pressed by name is marked ` +
        `${first.mark} (screen ${first.shown}; expected ${firstMark})`);
    const onFirst = ANSWER === right ? [marked(RIGHT), scored] : [marked(WRONG), reveal(right)];
    const firstSaid = await said(drill, onFirst);
    check(firstSaid.once, `screen reader: after the mark the live region says ${quoted(firstSaid.heard)} ` +
        `(expected 「${onFirst.join(COMMA)}」 once)`);

    // The right answer after a wrong one: the mark turns and the score comes. A wrong
    // one again first: the same sentence, said again.
    if (firstMark === WRONG) {
        await press(drill, w.nameOf('input'));
        const againSaid = await said(drill, onFirst);
        check(againSaid.once, `screen reader: the same wrong answer again: the live region says ${quoted(againSaid.heard)} ` +
            `(expected 「${onFirst.join(COMMA)}」 once more)`);
        const second = await answerByReader(drill, right, WRONG);
        check(second.mark === RIGHT && second.shown === RIGHT,
            `screen reader: ${right} then is marked ${second.mark} (screen ${second.shown})`);
        const onRight = [marked(RIGHT), scored];
        const rightSaid = await said(drill, onRight);
        check(rightSaid.once, `screen reader: the live region then says ${quoted(rightSaid.heard)} ` +
            `(expected 「${onRight.join(COMMA)}」 once)`);
    }

    // A new question: its dot numbers are said, as the boxes the window has there show
    // them (the boxes found by their spoken names are the window's Text3 and Text4).
    await press(drill, w.nameOf('next'));
    await nextTape(drill);
    const next = await question();
    const onScreen = await drill.question();
    check(next.join() === onScreen.join(), `screen reader: ${w.nameOf('next')} posed "${next[0]}番目と${next[1]}番目" ` +
        `(the window's boxes: "${onScreen[0]}番目と${onScreen[1]}番目")`);
    const onNext = [spokenBox(w.nameOf('firstDot'), next[0]), spokenBox(w.nameOf('secondDot'), next[1])];
    const nextSaid = await said(drill, onNext);
    check(nextSaid.once, `screen reader: on the new question the live region says ${quoted(nextSaid.heard)} ` +
        `(expected 「${onNext.join(COMMA)}」 once)`);
}
