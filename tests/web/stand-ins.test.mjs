// SPDX-License-Identifier: GPL-3.0-or-later
// The page's stand-ins for the window's controls (web/stand-ins.js) on a fake page:
// what a reader finds, where the page's focus is, where keys and presses go.
//   node --test tests/web/stand-ins.test.mjs
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { StandIns } from '../../web/stand-ins.js';
import { FakeDocument, FakeEvent } from './fake-dom.mjs';

const node = (id, kind, name, more = {}) => ({
    id, kind, name, value: '', description: '', left: 10 * id, top: 5, width: 40, height: 20,
    hidden: false, readOnly: false, ...more,
});
const WINDOW = node(0, 'window', 'ドリル', { description: 'テープの図' });
const NEXT = node(1, 'button', '次の問題');
const ANSWER = node(2, 'textbox', '答え', { value: '15' });
const SCORE = node(3, 'textbox', '得点', { value: '0', readOnly: true });
const REVEAL = node(4, 'text', '正解は 150', { description: '正しい答えの表示', hidden: true });

// A page with a main landmark holding the layer, Qt's keyboard field in the body, and a
// window element that records the keys it gets and takes those `takes` says; `posed`:
// the program has posed its first question.
function page({ takes = () => true, posed = true } = {}) {
    const document = new FakeDocument();
    const main = document.createElement('main');
    const layer = document.createElement('div');
    const field = document.createElement('input');
    const bridge = document.createElement('button');
    const qtWindow = document.createElement('div');
    main.append(layer);
    document.body.append(main, field, qtWindow);
    const keys = [];
    for (const type of ['keydown', 'keyup']) {
        qtWindow.addEventListener(type, (event) => {
            keys.push(`${event.type} ${event.key}${event.ctrlKey ? ' ctrl' : ''}`);
            if (takes(event))
                event.preventDefault();
        });
    }
    const calls = [];
    const program = {
        press: (id) => calls.push(`press ${id}`),
        input: (id, text) => calls.push(`input ${id} ${text}`),
        focus: (id) => calls.push(`focus ${id}`),
    };
    const standIns = new StandIns(layer, {
        keyTarget: () => qtWindow, keyboardField: () => field, bridgeButtons: () => [bridge],
    });
    standIns.connect(program);
    if (posed)
        standIns.announce('はじめの点の番号 1、おわりの点の番号 4');
    const element = (id) => standIns.elements.get(id);
    const press = (target) => target.dispatchEvent(new FakeEvent('pointerdown', { bubbles: true }));
    return { document, main, layer, field, bridge, standIns, keys, calls, element, qtWindow, press };
}

// The stand-ins as a reader meets them: [role or tag, name, value] in document order.
function read(layer) {
    const window = layer.firstChild;
    return [window, ...window.childNodes].map((e) => [
        e.getAttribute('role') ?? e.tagName.toLowerCase(),
        e.getAttribute('aria-label') ?? e.textContent,
        e.tagName === 'INPUT' ? e.value : null,
        e.hidden,
    ]);
}

test('the window and its controls, with roles, names, values and places', () => {
    const p = page();
    p.standIns.show([WINDOW, NEXT, ANSWER, SCORE, REVEAL]);
    assert.deepEqual(read(p.layer), [
        ['group', 'ドリル', null, false], ['button', '次の問題', null, false], ['input', '答え', '15', false],
        ['input', '得点', '0', false], ['div', '正解は 150', null, true],
    ]);
    assert.equal(p.element(0).getAttribute('aria-description'), 'テープの図');
    assert.equal(p.element(4).getAttribute('aria-description'), '正しい答えの表示');
    assert.deepEqual([p.element(2).readOnly, p.element(3).readOnly], [false, true]);
    assert.deepEqual(p.element(2).style, { left: '20px', top: '5px', width: '40px', height: '20px' });
    assert.ok([...p.layer.all()].every((e) => e === p.layer || e.tabIndex === -1), 'nothing in the Tab order');
    // Qt's own bridge is replaced, and its text field kept out of the readers' way.
    assert.deepEqual([p.bridge.style.display, p.bridge.getAttribute('aria-hidden')], ['none', 'true']);
    assert.deepEqual([p.field.parentNode.parentNode, p.field.parentNode.className, p.field.tabIndex,
        p.field.getAttribute('aria-hidden')], [p.main, 'keyboard-field', -1, 'true']);
});

test('changes, controls that come later and controls that go are followed in place', () => {
    const p = page();
    p.standIns.show([WINDOW, NEXT, ANSWER]);
    const next = p.element(1);
    p.standIns.show([WINDOW, { ...ANSWER, value: '150' }, NEXT, { ...REVEAL, hidden: false }, SCORE]);
    assert.deepEqual(read(p.layer), [
        ['group', 'ドリル', null, false], ['input', '答え', '150', false], ['button', '次の問題', null, false],
        ['div', '正解は 150', null, false], ['input', '得点', '0', false],
    ]);
    assert.equal(p.element(1), next, 'a control shown again keeps its element');
    p.standIns.show([WINDOW, NEXT]);
    assert.deepEqual(read(p.layer).map((r) => r[1]), ['ドリル', '次の問題']);
    assert.equal(p.element(2), undefined);
});

test('the focused control\'s stand-in has the page\'s focus, and only it is in the Tab order', async () => {
    const p = page();
    p.standIns.show([WINDOW, NEXT, ANSWER, SCORE]);
    p.document.activeElement = p.field; // Qt's field had it
    for (const id of [1, 2, 3, 1]) {
        p.standIns.focus(id);
        assert.equal(p.document.activeElement, p.element(id), `focus on ${id}`);
        assert.deepEqual([1, 2, 3].map((i) => p.element(i).tabIndex), [1, 2, 3].map((i) => (i === id ? 0 : -1)));
    }
    assert.deepEqual(p.calls, [], 'the window hears nothing of focus it moved itself');


    // A stand-in made anew while it has the window's focus gets the page's focus too.
    p.standIns.show([WINDOW, node(1, 'textbox', '次の問題')]);
    assert.equal(p.document.activeElement, p.element(1));

    // Qt's text field takes the page's focus as a box is typed into: it goes back at
    // the program's next look, as it does from nowhere, but not from elsewhere.
    for (const [elsewhere, back] of [[p.field, true], [p.document.body, true], [p.main, false]]) {
        p.document.activeElement = elsewhere;
        p.standIns.focus(1);
        assert.equal(p.document.activeElement === p.element(1), back, elsewhere.tagName);
    }

    // Qt's field taking the focus after a press on the window gives it back once that
    // event is over.
    p.press(p.qtWindow);
    p.field.focus();
    assert.equal(p.document.activeElement, p.field);
    await new Promise((resolve) => setTimeout(resolve));
    assert.equal(p.document.activeElement, p.element(1));

    // A hidden control cannot have the page's focus.
    p.standIns.show([WINDOW, NEXT, { ...ANSWER, hidden: true }]);
    p.standIns.focus(2);
    assert.notEqual(p.document.activeElement, p.element(2));
});

test('the page\'s focus goes into the window once the first question is posed', () => {
    const p = page({ posed: false });
    p.standIns.show([WINDOW, NEXT, ANSWER]);
    p.standIns.focus(2);
    p.standIns.focus(1);
    assert.equal(p.document.activeElement, p.document.body);
    p.standIns.announce('はじめの点の番号 2、おわりの点の番号 5');
    assert.equal(p.document.activeElement, p.element(1));
});

test('what is announced while the page still loads is said, and the focus given, once it has loaded', () => {
    const p = page({ posed: false });
    const live = [...p.layer.all()].find((e) => e.getAttribute('aria-live') === 'polite');
    p.document.readyState = 'interactive';
    p.standIns.show([WINDOW, NEXT, ANSWER]);
    p.standIns.focus(1);
    p.standIns.announce('はじめの点の番号 2、おわりの点の番号 5');
    assert.deepEqual([live.textContent, p.document.activeElement], ['', p.document.body]);
    p.document.readyState = 'complete';
    p.document.defaultView.dispatchEvent(new FakeEvent('load'));
    assert.deepEqual([live.textContent, p.document.activeElement], ['はじめの点の番号 2、おわりの点の番号 5', p.element(1)]);
});

test('Qt\'s text field takes the page\'s focus only after a press on the window', () => {
    const cases = [
        // what the learner did last, and whether the field may then take the focus
        ['nothing yet', () => {}, false],
        ['pressed the window', (p) => p.press(p.qtWindow), true],
        ['pressed the window, then a key', (p) => {
            p.press(p.qtWindow);
            p.element(1).key('Tab');
        }, false],
        ['activated a stand-in through a reader', (p) => p.press(p.element(2)), false],
    ];
    for (const [what, did, taken] of cases) {
        const p = page();
        p.standIns.show([WINDOW, NEXT, ANSWER]);
        p.standIns.focus(1);
        did(p);
        p.field.focus();
        assert.equal(p.document.activeElement === p.field, taken, what);
    }
});

test('a focus the page moves (a reader) moves the window\'s focus', () => {
    const p = page();
    p.standIns.show([WINDOW, NEXT, ANSWER]);
    p.standIns.focus(1);
    p.element(2).focus();
    p.element(2).focus();
    assert.deepEqual(p.calls, ['focus 2']);
});

test('keys on a stand-in go to the window; what it takes does nothing more', () => {
    const cases = [
        // key, modifiers, does the window take it, is the page's own action left to happen
        ['Tab', {}, true, false],
        ['Tab', { shiftKey: true }, true, false],
        ['Unidentified', { shiftKey: true, code: 'Tab' }, true, false],
        [' ', {}, true, false],
        ['7', {}, true, false],
        ['Backspace', {}, true, false],
        // The window's keys stay the window's even where it does nothing with them: a
        // button's Enter, for one, presses nothing on the desktop.
        ['Enter', {}, false, false],
        ['x', {}, false, false],
        // The browser's and the reader's own keys go on where the window leaves them.
        ['r', { ctrlKey: true }, false, true],
        ['F5', {}, false, true],
        ['c', { ctrlKey: true }, true, false],
    ];
    for (const [key, modifiers, taken, left] of cases) {
        const p = page({ takes: () => taken });
        p.standIns.show([WINDOW, NEXT, ANSWER]);
        p.standIns.focus(2);
        const passedOn = p.element(2).key(key, modifiers);
        const what = `${JSON.stringify(key)} ${JSON.stringify(modifiers)}`;
        const named = modifiers.code === 'Tab' ? 'Tab' : key;
        assert.deepEqual(p.keys, [`keydown ${named}${modifiers.ctrlKey ? ' ctrl' : ''}`, `keyup ${named}${modifiers.ctrlKey ? ' ctrl' : ''}`], what);
        assert.deepEqual(passedOn, [left, left], what);
    }
});

test('the window\'s element is looked up at each key: a key before it exists goes nowhere', () => {
    const p = page();
    let target = null;
    p.standIns.qt.keyTarget = () => target;
    p.standIns.show([WINDOW, NEXT]);
    assert.deepEqual(p.element(1).key('Tab'), [true, true]);
    target = p.document.createElement('div');
    const got = [];
    target.addEventListener('keydown', (event) => got.push(event.key));
    p.element(1).key('Tab');
    assert.deepEqual(got, ['Tab']);
});

test('a reader\'s press and typing reach the window', () => {
    const p = page();
    p.standIns.show([WINDOW, NEXT, ANSWER]);
    p.element(1).dispatchEvent(new FakeEvent('click', { bubbles: true }));
    p.element(2).value = '150';
    p.element(2).dispatchEvent(new FakeEvent('input', { bubbles: true }));
    assert.deepEqual(p.calls, ['press 1', 'input 2 150']);
});

test('what the window announces is said in a polite live region outside the window', () => {
    const p = page();
    const live = [...p.layer.all()].find((e) => e.getAttribute('aria-live') === 'polite');
    assert.deepEqual([live.getAttribute('aria-atomic'), live.getAttribute('role')], ['true', null], 'said whole, and no status bar');
    p.standIns.show([WINDOW, NEXT]);
    assert.equal(p.layer.childNodes.at(-1), live);
    p.standIns.announce('第1問の結果 ×、正解は 150');
    assert.equal(live.textContent, '第1問の結果 ×、正解は 150');
});
