// SPDX-License-Identifier: GPL-3.0-or-later
// The page's views (web/views.js) on a fake page: the first failure is told, and a
// reload's cut-off downloads are none.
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
    const views = await import(`../../web/views.js?page=${Math.random()}`);
    const shown = () => IDS.slice(0, 4).filter((id) => !document.getElementById(id).hidden);
    return { document, views, state, shown };
}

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
            views.offerReload();
            views.showStatus();
            reload(views, document);
            views.fail('load', 'tapedrill.js');
            assert.equal(state.reloads, 1);
            assert.deepEqual(shown(), ['status']);
        });
    }
});
