// SPDX-License-Identifier: GPL-3.0-or-later
// The window as the program lays it out, from the facts that the host build writes
// (window-facts.json): its title, its client size, the tape's place with its dots'
// centres and the dimension diagram's rows, the controls' places, keyed by objectName,
// in pixels of the client area, and their spoken names; the number of questions and
// the points a right answer earns. The test clicks and reads the window only where
// these say.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const DEFAULT_PATH = fileURLToPath(new URL('../../build/window-facts.json', import.meta.url));

// The controls the test uses, by what they do.
const ROLES = {
    quit: 'Command1',
    input: 'Command3',
    next: 'Command5',
    firstDot: 'Text3',  // the question's first dot number
    secondDot: 'Text4', // and its second
    answer: 'Text5',
    entry: 'Text7',     // the box above the keypad
    score: 'Text8',
    reveal: 'Label8',   // the correct answer, shown after a wrong one
};
// The kind of each control, by its name: push buttons, line edits and labels.
const KINDS = [[/^Command/, 'button'], [/^Text/, 'textbox'], [/^Label/, 'label']];
const DIGITS = 10;
const keyName = (digit) => `Command2(${digit})`;
// The keypad's two other elements follow the digits: クリア, then the point.
const OTHER_KEYS = { clear: DIGITS, point: DIGITS + 1 };
const resultCellName = (question) => `Text2(${question})`;

// The file named on the command line, else by TAPEDRILL_FACTS, else the host build's.
export const factsPath = (argument) => argument || process.env.TAPEDRILL_FACTS || DEFAULT_PATH;

function place(value, what, client) {
    const fields = ['x', 'y', 'width', 'height'];
    if (!value || !fields.every((f) => Number.isInteger(value[f])) || value.width <= 0 || value.height <= 0)
        throw new Error(`${what} is not a place of whole pixels: ${JSON.stringify(value)}`);
    if (client && (value.x < 0 || value.y < 0 || value.x + value.width > client.width || value.y + value.height > client.height))
        throw new Error(`${what} ${JSON.stringify(value)} lies outside the ${client.width} x ${client.height} window`);
    const { x, y, width, height } = value;
    return { x, y, width, height };
}

function count(value, what) {
    if (!Number.isInteger(value) || value <= 0)
        throw new Error(`${what} is not a count: ${JSON.stringify(value)}`);
    return value;
}

// The dots' centres, each a whole disc inside the tape, from left to right.
function dotsOn(tape, facts) {
    const radius = count(facts.tape.dotRadius, 'the dots\' radius');
    const dots = facts.tape.dots;
    if (!Array.isArray(dots) || dots.length < 2)
        throw new Error(`no dots on the tape: ${JSON.stringify(dots)}`);
    for (const [i, dot] of dots.entries()) {
        if (!Number.isInteger(dot?.x) || !Number.isInteger(dot?.y) || dot.x - radius < tape.x || dot.y - radius < tape.y ||
            dot.x + radius >= tape.x + tape.width || dot.y + radius >= tape.y + tape.height || (i > 0 && dot.x <= dots[i - 1].x))
            throw new Error(`dot ${i} ${JSON.stringify(dot)} is not a centre inside the tape, right of the dot before`);
    }
    return { dots: dots.map(({ x, y }) => ({ x, y })), dotRadius: radius };
}

// The diagram's rows, from the top down inside the window: its extension lines' tops,
// its dimension line and the extension lines' feet.
function diagramRows(facts, client) {
    const rows = facts.diagram?.rows ?? {};
    const order = ['extensionTop', 'dimensionLine', 'extensionBottom'];
    if (!order.every((row, i) => Number.isInteger(rows[row]) && rows[row] >= 0 && rows[row] < client.height &&
        (i === 0 || rows[row] > rows[order[i - 1]])))
        throw new Error(`no diagram rows ${order.join(' < ')} inside the window: ${JSON.stringify(facts.diagram?.rows)}`);
    return Object.fromEntries(order.map((row) => [row, rows[row]]));
}

// The window from facts already read: throws, saying what is wrong, where a fact the
// test needs is missing or out of the window.
export function windowFrom(facts) {
    if (typeof facts?.title !== 'string' || !facts.title)
        throw new Error('no window title');
    const client = place({ x: 0, y: 0, ...facts.client }, 'the client area');
    const control = (name) => {
        if (!Object.hasOwn(facts.controls ?? {}, name))
            throw new Error(`no control named ${name}`);
        return place(facts.controls[name], name, client);
    };
    const tape = place(facts.tape, 'the tape', client);
    const questions = count(facts.questions, 'the number of questions');
    const roles = Object.fromEntries(Object.entries(ROLES).map(([role, name]) => [role, control(name)]));
    const keys = Array.from({ length: DIGITS }, (_, digit) => control(keyName(digit)));
    const [clear, point] = [OTHER_KEYS.clear, OTHER_KEYS.point].map((element) => control(keyName(element)));
    const cells = Array.from({ length: questions }, (_, i) => control(resultCellName(i + 1)));
    // What a screen reader is told of each control: its kind and its spoken name.
    const spoken = Object.entries(facts.controls).map(([name, { accessibleName }]) => {
        const kind = KINDS.find(([pattern]) => pattern.test(name))?.[1];
        if (!kind || typeof accessibleName !== 'string')
            throw new Error(`${name} has no known kind or no spoken name`);
        return { control: name, kind, name: accessibleName };
    });
    // The controls in the order Tab visits them, from the one focused at the start.
    const tabOrder = facts.tabOrder;
    if (!Array.isArray(tabOrder) || !tabOrder.length || tabOrder.some((name) => !Object.hasOwn(facts.controls, name)))
        throw new Error(`no Tab order of the window's controls: ${JSON.stringify(tabOrder)}`);
    // A control by its role, a digit, or the keypad's clear or point.
    const controlOf = (what) => ROLES[what] ?? keyName(OTHER_KEYS[what] ?? what);
    const spokenOf = (name) => spoken.find((s) => s.control === name);
    return {
        title: facts.title,
        // What the window tells readers of itself: the tape in words.
        description: facts.description,
        width: client.width,
        height: client.height,
        tape,
        ...dotsOn(tape, facts),
        diagram: diagramRows(facts, client),
        questions,
        pointsPerRightAnswer: count(facts.pointsPerRightAnswer, 'the points for a right answer'),
        ...roles,
        keys,
        clear,
        point,
        spoken,
        resultCell: (question) => cells[question - 1],
        // Where a control stands in the Tab order, by its role, a digit or the
        // keypad's clear or point; -1 where Tab never reaches it.
        tabStop: (what) => tabOrder.indexOf(controlOf(what)),
        tabStops: tabOrder.length,
        // What a screen reader is told of the control at a stop of the Tab order.
        spokenAtStop: (stop) => spokenOf(tabOrder[stop]),
        // The spoken name of a control, named as for tabStop, and of a result cell.
        nameOf: (what) => {
            const named = spokenOf(controlOf(what));
            if (!named?.name)
                throw new Error(`no spoken name of ${what} in the window's facts`);
            return named.name;
        },
        resultCellName: (question) => spokenOf(resultCellName(question)).name,
        // The place of any control, by its objectName; it may reach past the window's
        // edge, as the credit line does.
        controlPlace: (name) => place(facts.controls[name], name),
        // The objectNames, which are the page's element ids, by role, and of a result cell.
        names: { ...ROLES, resultCell: resultCellName },
    };
}

export function readWindow(path) {
    let text;
    try {
        text = readFileSync(path, 'utf8');
    } catch (error) {
        throw new Error(`cannot read the window's facts (${error.message}); the host build writes them`);
    }
    try {
        return windowFrom(JSON.parse(text));
    } catch (error) {
        throw new Error(`${path}: ${error.message}`);
    }
}
