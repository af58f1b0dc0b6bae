// SPDX-License-Identifier: GPL-3.0-or-later
// The report's own parts that need nothing built: judging a figure by its goal, the
// table, and reading back the desktop benchmark's table.
//   node --test tests/bench/report.test.mjs
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { benchRows, formatted, judged, judgedAtLeast, median, notBuilt, notTaken, table, verdict } from '../../bench/rows.mjs';

test('a figure is judged against its goal of at most, or of at least', () => {
    const cases = {
        'under the goal': [judged('m', 640.4, 700, 'ms'), '640 ms', '<= 700 ms', 'met'],
        'at the goal': [judged('m', 3900000, 3900000, 'bytes'), '3,900,000 bytes', '<= 3,900,000 bytes', 'met'],
        'over the goal': [judged('m', 12000001, 12000000, 'bytes'), '12,000,001 bytes', '<= 12,000,000 bytes', 'MISSED'],
        'no goal': [judged('m', 999, undefined, 'bytes'), '999 bytes', '', '-'],
        'not taken': [judged('m', null, 700, 'ms', 'the browser did not start'), null, '<= 700 ms', 'NOT TAKEN'],
        'nothing taken': [notTaken('m', 'no display'), null, '', 'NOT TAKEN'],
        'not built': [notBuilt('m', 'build-win/tapedrill.exe'), 'not built', '', '-'],
        'at least, under': [judgedAtLeast('m', 94, 95, 'points'), '94 points', '>= 95 points', 'MISSED'],
        'at least, at': [judgedAtLeast('m', 95, 95, 'points'), '95 points', '>= 95 points', 'met'],
        'at least, not taken': [judgedAtLeast('m', null, 95, 'points'), null, '>= 95 points', 'NOT TAKEN'],
        'over, rounding alike': [judged('m', 120.4, 119.8, 'ms'), '120.4 ms', '<= 119.8 ms', 'MISSED'],
        'under, rounding alike': [judged('m', 119.8, 120.4, 'ms'), '119.8 ms', '<= 120.4 ms', 'met'],
        'at least, rounding alike': [judgedAtLeast('m', 94.6, 94.8, 'points'), '94.6 points', '>= 94.8 points', 'MISSED'],
    };
    for (const [name, [row, figure, goal, judgement]] of Object.entries(cases)) {
        assert.equal(row.figure, figure, name);
        assert.equal(row.goal, goal, name);
        assert.equal(verdict(row), judgement, name);
    }
    assert.equal(formatted(1000, 'bytes'), '1,000 bytes');
    assert.equal(median([5, 1, 4]), 4);
    assert.equal(median([4, 1, 3, 2]), 2.5);
});

test('the table lines its columns up under their headings', () => {
    const lines = table([
        judged('chromium: first dot, median of 5', 812, 700, 'ms', 'openings: 900, 812, 640, 820, 700 ms'),
        notTaken('webkit: first dot', 'no MiniBrowser'),
    ]).split('\n');
    assert.equal(lines.length, 4);
    const starts = ['figure', 'goal', 'verdict', 'details'].map((h) => lines[0].indexOf(h));
    assert.deepEqual(starts.map((at) => lines[2].slice(at).split('  ')[0]), ['812 ms', '<= 700 ms', 'MISSED', 'openings: 900, 812, 640, 820, 700 ms']);
    assert.deepEqual(starts.map((at) => lines[3].slice(at).split('  ')[0]), ['-', '-', 'NOT TAKEN', 'no MiniBrowser']);
});

// As tapedrill-bench prints it: columns padded in bytes, so that a cell with a character
// of two bytes ("µ") shows one column short.
const BENCH_OUTPUT = `tapedrill benchmarks
machine: 2 cores, Some CPU; Qt 6.4.2 on Xvfb :5

measure                                result             reference                             goal                   verdict
-------------------------------------  -----------------  ------------------------------------  ---------------------  -------
Start-up to first dot, median of 7     812.4 ms (1.16 x)  bare window 700.1 ms, floor 530.2 ms  <= 1.20 x bare window  met
Instructions to first dot (callgrind)  104.3 M (1.61 x)   bare window 64.9 M, floor 26.4 M      <= 1.50 x bare window  MISSED
Peak resident memory (VmHWM)           48.1 MiB (1.02 x)  bare window 47.2 µs, floor 30.1 MiB  <= 1.15 x bare window  met
Pause overshoot                        not measured                                             <= 1 ms                -
`;

test('the desktop benchmark\'s table is read back cell by cell', () => {
    assert.deepEqual(benchRows(BENCH_OUTPUT), [
        {
            measure: 'desktop: start-up to first dot, median of 7', figure: '812.4 ms (1.16 x)',
            goal: '<= 1.20 x bare window', met: true, details: 'bare window 700.1 ms, floor 530.2 ms',
        },
        {
            measure: 'desktop: instructions to first dot (callgrind)', figure: '104.3 M (1.61 x)',
            goal: '<= 1.50 x bare window', met: false, details: 'bare window 64.9 M, floor 26.4 M',
        },
        {
            measure: 'desktop: peak resident memory (VmHWM)', figure: '48.1 MiB (1.02 x)',
            goal: '<= 1.15 x bare window', met: true, details: 'bare window 47.2 µs, floor 30.1 MiB',
        },
        {
            measure: 'desktop: pause overshoot', figure: null, goal: '<= 1 ms', met: null,
            details: 'the benchmark could not take it',
        },
    ]);
    assert.deepEqual(benchRows('tapedrill-bench: cannot start Xvfb\n'), []);
});
