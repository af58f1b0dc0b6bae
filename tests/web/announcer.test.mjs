// SPDX-License-Identifier: GPL-3.0-or-later
// The page's announcer (web/announcer.js): a sentence said again reaches a reader again.
// Readers hear a live region's text change; the same text written twice into one region
// is no change, so each sentence must land in a region that does not hold it already.
import assert from 'node:assert/strict';
import { mock, test } from 'node:test';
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

test('a sentence said twice in a row is a change both times, and every region is emptied again', () => {
    mock.timers.enable({ apis: ['setTimeout'] });
    try {
        const { all, container } = regions(4);
        const say = announcer(container);
        const wrong = '第1問の結果 ×、正解は 150';
        say(wrong);
        say(wrong);
        assert.equal(all.flatMap((r) => r.heard).filter((h) => h === wrong).length, 2);
        assert.deepEqual(all.map((r) => r.text).filter(Boolean), [wrong, wrong]);
        mock.timers.tick(200);
        assert.deepEqual(all.map((r) => r.text), ['', '', '', '']);
    } finally {
        mock.timers.reset();
    }
});

test('a region reused before its sentence is cleared keeps the newer sentence', () => {
    mock.timers.enable({ apis: ['setTimeout'] });
    try {
        const { all, container } = regions(1);
        const say = announcer(container);
        say('はじめの点の番号 2、おわりの点の番号 3');
        say('第1問の結果 ○、得点 10');
        mock.timers.tick(200);
        assert.deepEqual(all[0].heard, ['はじめの点の番号 2、おわりの点の番号 3', '第1問の結果 ○、得点 10']);
        assert.equal(all[0].text, '');
    } finally {
        mock.timers.reset();
    }
});
