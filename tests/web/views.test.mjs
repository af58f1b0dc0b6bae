// SPDX-License-Identifier: GPL-3.0-or-later
// The page's views (web/views.js) on a fake page: the first failure is told, a reload's
// cut-off downloads are none and it waits for the page's files to be dropped, a slow
// download and a start again that cannot be are said in both languages.
//   node --test tests/web/views.test.mjs
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { FakeDocument, FakeEvent } from './fake-dom.mjs';

const IDS = ['frame', 'status', 'ended', 'failed', 'result', 'again', 'why-ja', 'why-en', 'detail', 'tries', 'reload'];

// A fresh page and a fresh copy of the views on it; `reloads` counts the page's reloads.
async function page() {
    const document = new FakeDocument();
    for (const id of IDS)
        document.body.append(Object.assign(document.createElement('div'), { id, hidden: true }));
    const state = { reloads: 0 };
    global.document = document;
    global.location = { reload: () => { state.reloads += 1; } };
    document.getElementById('ended').append(Object.assign(document.createElement('p'), { id: 'result-line' }));
    document.getElementById('result-line').append(document.getElementById('result'));
    const views = await import(`../../web/views.js?page=${Math.random()}`);
    const shown = () => IDS.slice(0, 4).filter((id) => !document.getElementById(id).hidden);
    return { document, views, state, shown };
}

const settled = () => new Promise((resolve) => setImmediate(resolve));
const JAPANESE = /[\u3040-\u30ff\u4e00-\u9fff]/;

test('the first failure is the one told', async () => {
    const { document, views, shown } = await page();
    views.showScreen();
    views.fail('load', 'tapedrill.js');
    views.fail('stopped', 'later');
    assert.deepEqual(shown(), ['failed']);
    assert.equal(document.getElementById('failed').dataset.kind, 'load');
    assert.equal(document.getElementById('detail').textContent, 'tapedrill.js');
    assert.match(document.getElementById('tries').textContent, /reload the page/);
});

test('a reload, asked by the page or by the learner, shows no failure for what it cuts off', async (t) => {
    for (const [name, reload] of [
        ['the page', (views) => views.reload()],
        ['the reload button', (views, document) => document.getElementById('reload').dispatchEvent(new FakeEvent('click'))],
        ['the start-again button', (views, document) => document.getElementById('again').dispatchEvent(new FakeEvent('click'))],
    ]) {
        await t.test(name, async () => {
            const { document, views, state, shown } = await page();
            views.offerReload(views.reload);
            views.showStatus();
            reload(views, document);
            views.fail('load', 'tapedrill.js');
            await settled();
            assert.equal(state.reloads, 1);
            assert.deepEqual(shown(), ['status']);
        });
    }
});

test('a reload waits until the broken copy of the page\'s files is dropped', async () => {
    const { views, state } = await page();
    let dropped;
    views.holdReloadFor(new Promise((resolve) => { dropped = resolve; }));
    views.reload();
    await settled();
    assert.equal(state.reloads, 0);
    dropped();
    await settled();
    assert.equal(state.reloads, 1);
});

test('a slow download is said once, in Japanese and English, with a Reload, only while loading', async () => {
    const { document, views, state } = await page();
    views.showScreen();
    views.showSlow();
    assert.equal(document.getElementById('slow'), null);
    views.showStatus();
    views.showSlow();
    views.showSlow();
    const notes = [...document.body.all()].filter((e) => e.id === 'slow');
    assert.equal(notes.length, 1);
    const [slow] = notes;
    assert.equal(slow.getAttribute('role'), 'alert');
    assert.match(slow.textContent, JAPANESE);
    assert.match([...slow.all()].find((e) => e.lang === 'en').textContent, /^[\x20-\x7e]+$/);
    const button = document.getElementById('slow-reload');
    assert.equal(button.parentNode, document.getElementById('status'));
    assert.match(button.textContent, /Reload/);
    button.dispatchEvent(new FakeEvent('click'));
    await settled();
    assert.equal(state.reloads, 1);
});

test('a start again that cannot be is said on the end page, which keeps its result', async () => {
    const { document, views } = await page();
    views.showEnd(30, 2);
    views.showCannotReopen();
    views.showCannotReopen();
    const notes = [...document.body.all()].filter((e) => e.id === 'cannot-reopen');
    assert.equal(notes.length, 1);
    assert.equal(notes[0].parentNode, document.getElementById('ended'));
    assert.match(notes[0].textContent, JAPANESE);
    assert.match(notes[0].textContent, /network/);
    assert.equal(document.getElementById('result').textContent, '得点 30点　正解 2問');
});
