// SPDX-License-Identifier: GPL-3.0-or-later
// The report's rows, each a figure beside its goal, and the table they are printed in;
// and the rows of the desktop benchmark's own table, read back from what it prints.
//
// A row: { measure, figure, goal, met, details }. `figure` is text, or null where it
// could not be taken; `goal` is text, empty where there is none; `met` is true, false,
// or null where nothing is judged.

const HEADINGS = ['measure', 'figure', 'goal', 'verdict', 'details'];
// The desktop benchmark's columns, in its order (bench/Stats.cpp).
const BENCH_HEADINGS = ['measure', 'result', 'reference', 'goal', 'verdict'];
const BENCH_NOT_MEASURED = 'not measured';

export function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// "1,234,567 bytes", "640 ms"; "120.4 ms" with one decimal.
export function formatted(value, unit, decimals = 0) {
    const whole = decimals ? value.toFixed(decimals) : String(Math.round(value));
    return `${unit === 'bytes' ? whole.replace(/\B(?=(\d{3})+$)/g, ',') : whole} ${unit}`;
}

// A figure and its goal as shown: to a tenth where they differ but round alike, so that
// no verdict stands between two equal numbers.
function shown(value, goal, unit) {
    const decimals = value !== goal && formatted(value, unit) === formatted(goal, unit) ? 1 : 0;
    return [formatted(value, unit, decimals), formatted(goal, unit, decimals)];
}

// A figure judged against a goal of "at most"; with the goal undefined, only reported;
// with the value null, not taken (and `details` says why).
export function judged(measure, value, goal, unit, details = '') {
    if (goal === undefined || value === null) {
        return {
            measure, figure: value === null ? null : formatted(value, unit),
            goal: goal === undefined ? '' : `<= ${formatted(goal, unit)}`, met: null, details,
        };
    }
    const [figure, limit] = shown(value, goal, unit);
    return { measure, figure, goal: `<= ${limit}`, met: value <= goal, details };
}

// A figure judged against a goal of "at least".
export function judgedAtLeast(measure, value, goal, unit, details = '') {
    if (value === null)
        return { measure, figure: null, goal: `>= ${formatted(goal, unit)}`, met: null, details };
    const [figure, limit] = shown(value, goal, unit);
    return { measure, figure, goal: `>= ${limit}`, met: value >= goal, details };
}

export const notTaken = (measure, why) => ({ measure, figure: null, goal: '', met: null, details: why });

// A part of the program that has not been built here: nothing to measure, no fault.
export const notBuilt = (measure, path) => ({ measure, figure: 'not built', goal: '', met: null, details: `no ${path}` });

export function verdict({ figure, met }) {
    if (figure === null)
        return 'NOT TAKEN';
    return met === null ? '-' : met ? 'met' : 'MISSED';
}

// Fixed-width text, one row a line; the last column is not padded.
export function table(rows) {
    const lines = [HEADINGS, ...rows.map((r) => [r.measure, r.figure ?? '-', r.goal || '-', verdict(r), r.details])];
    const widths = HEADINGS.map((_, column) => Math.max(...lines.map((cells) => cells[column].length)));
    const format = (cells) => cells.map((cell, i) => (i + 1 < cells.length ? cell.padEnd(widths[i]) : cell)).join('  ').trimEnd();
    return [format(lines[0]), format(widths.map((w) => '-'.repeat(w))), ...lines.slice(1).map(format)].join('\n');
}

// The rows of the table that tapedrill-bench prints, as rows of the report. Its columns
// are padded in bytes to the widest cell, so each starts where its heading does; a cell
// may be empty.
export function benchRows(output) {
    const lines = output.split('\n');
    const header = lines.findIndex((line) => BENCH_HEADINGS.every((h) => new RegExp(`\\b${h}\\b`).test(line)));
    if (header < 0)
        return [];
    const starts = BENCH_HEADINGS.map((h) => Buffer.byteLength(lines[header].slice(0, lines[header].indexOf(h))));
    const rows = [];
    for (const line of lines.slice(header + 2)) {
        if (!line.trim())
            break;
        const bytes = Buffer.from(line);
        const [measure, result, reference, goal, mark] =
            starts.map((start, i) => bytes.subarray(start, starts[i + 1]).toString().trim());
        const taken = result !== BENCH_NOT_MEASURED;
        rows.push({
            measure: `desktop: ${measure.charAt(0).toLowerCase()}${measure.slice(1)}`,
            figure: taken ? result : null, goal, met: taken ? mark === 'met' : null,
            details: taken ? reference : 'the benchmark could not take it',
        });
    }
    return rows;
}
