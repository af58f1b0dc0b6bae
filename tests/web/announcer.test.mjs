// SPDX-License-Identifier: GPL-3.0-or-later
// The page's announcer (web/announcer.js): a sentence said again reaches a reader again,
// and nothing said while the page is still loading is lost.
// Readers hear a live region's text change; the same text written twice into one region
// is no change, so each sentence must land in a region that does not hold it already.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { announcer } from '../../web/announcer.js';

// Live regions that keep every text they are given, in order.
function regions(count) {
    const all = Array.from({ length: count }, () => {
        const region = { heard: [], text: '' };
        Object.defineProperty(region, 'textContent', {
            get: () => region.text,
            set: (value) => {
                if (value !== region.text && value)
                    region.heard.push(value);
                region.text = value;
            },
        });
        return region;
    });
    return { all, container: { querySelectorAll: (selector) => (selector === '[aria-live]' ? all : []) } };
}

const heard = (all) => all.flatMap((r) => r.heard);
const settle = () => new Promise((resolve) => setImmediate(resolve));

test('a sentence said twice in a row is a change both times, and only the latest stays', async () => {
    const { all, container } = regions(4);
    const say = announcer(container, Promise.resolve());
    await settle();
    const wrong = '第1問の結果 ×、正解は 150';
    say(wrong);
    say(wrong);
    assert.deepEqual(heard(all), [wrong, wrong]);
    assert.deepEqual(all.map((r) => r.text), ['', wrong, '', '']);
});

test('sentences keep coming round the regions, each a change', async () => {
    const { all, container } = regions(2);
    const say = announcer(container, Promise.resolve());
    await settle();
    const question = 'はじめの点の番号 2、おわりの点の番号 3';
    for (let i = 0; i < 5; ++i)
        say(question);
    assert.deepEqual(heard(all), Array(5).fill(question));
});

test('what is said before the page has settled is held, then said in order', async () => {
    const { all, container } = regions(4);
    let settled;
    const say = announcer(container, new Promise((resolve) => { settled = resolve; }));
    say('はじめの点の番号 5、おわりの点の番号 7');
    say('第1問の結果 ○、得点 10');
    await settle();
    assert.deepEqual(heard(all), []);
    settled();
    await settle();
    assert.deepEqual(heard(all), ['はじめの点の番号 5、おわりの点の番号 7', '第1問の結果 ○、得点 10']);
    say('第1問の結果 ○、得点 20');
    assert.deepEqual(all.map((r) => r.text).filter(Boolean), ['第1問の結果 ○、得点 20']);
});
