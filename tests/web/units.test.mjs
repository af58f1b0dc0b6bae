// SPDX-License-Identifier: GPL-3.0-or-later
// The browser test's own parts that need no browser: the PNG codec it reads screenshots
// with, its reading of the window's facts, the answer it expects, and its one way of
// waiting.
//   node --test tests/web/units.test.mjs
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { deflateSync } from 'node:zlib';
import { averageSpeed } from './average-speed.mjs';
import { waitFor } from './common.mjs';
import { Driver } from './driver.mjs';
import { windowFrom } from './facts.mjs';
import { LIGHT_BLUE, WHITE, YELLOW, pictureFaults, tapeFaults } from './picture.mjs';
import { crc32, decodePng, encodePng } from './png.mjs';

test('CRC-32 as PNG chunks carry it', () => {
    for (const [text, crc] of [['', 0], ['123456789', 0xcbf43926], ['IEND', 0xae426082]])
        assert.equal(crc32(Buffer.from(text, 'latin1')), crc, text);
});

test('a PNG written is read back pixel for pixel', () => {
    const rgb = (x, y) => [x * 40, y * 50, (x * y * 37) & 0xff];
    const png = encodePng(6, 5, rgb);
    assert.deepEqual([...png.subarray(-4)], [0xae, 0x42, 0x60, 0x82], 'the CRC of IEND');
    const image = decodePng(png);
    assert.deepEqual([image.width, image.height], [6, 5]);
    for (let y = 0; y < 5; ++y)
        for (let x = 0; x < 6; ++x)
            assert.deepEqual(image.rgb(x, y), rgb(x, y), `(${x}, ${y})`);
});

// Rows filtered as encoders do (Sub, Up, Average, Paeth), each row by another filter:
// the decoder must undo every one.
test('every PNG row filter is undone', () => {
    const width = 4, height = 5, channels = 3;
    const pixel = (x, y) => [(x * 70 + y * 9) & 0xff, (y * 61 + 200) & 0xff, (x * y * 29 + 5) & 0xff];
    const at = (x, y, c) => (x < 0 || y < 0 ? 0 : pixel(x, y)[c]);
    const paeth = (a, b, c) => {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    };
    const predictors = [
        () => 0,
        (x, y, c) => at(x - 1, y, c),
        (x, y, c) => at(x, y - 1, c),
        (x, y, c) => (at(x - 1, y, c) + at(x, y - 1, c)) >> 1,
        (x, y, c) => paeth(at(x - 1, y, c), at(x, y - 1, c), at(x - 1, y - 1, c)),
    ];
    const raw = [];
    for (let y = 0; y < height; ++y) {
        raw.push(y);
        for (let x = 0; x < width; ++x)
            for (let c = 0; c < channels; ++c)
                raw.push((pixel(x, y)[c] - predictors[y](x, y, c)) & 0xff);
    }
    // The chunks of encodePng's output, with this image data in its place.
    const plain = encodePng(width, height, pixel);
    const idat = plain.indexOf('IDAT', 0, 'latin1') - 4;
    const iend = plain.indexOf('IEND', 0, 'latin1') - 4;
    const body = Buffer.concat([Buffer.from('IDAT', 'latin1'), deflateSync(Buffer.from(raw))]);
    const chunk = Buffer.alloc(body.length + 8);
    chunk.writeUInt32BE(body.length - 4, 0);
    body.copy(chunk, 4);
    chunk.writeUInt32BE(crc32(body), body.length + 4);
    const image = decodePng(Buffer.concat([plain.subarray(0, idat), chunk, plain.subarray(iend)]));
    for (let y = 0; y < height; ++y)
        for (let x = 0; x < width; ++x)
            assert.deepEqual(image.rgb(x, y), pixel(x, y), `filter ${y} at (${x}, ${y})`);
});

test('what is not a PNG of 8-bit RGB is refused', () => {
    const png = encodePng(2, 2, () => [1, 2, 3]);
    assert.throws(() => decodePng(Buffer.from('GIF89a')), /not a PNG/);
    const sixteenBit = Buffer.from(png);
    sixteenBit[8 + 8 + 8] = 16; // IHDR bit depth
    assert.throws(() => decodePng(sixteenBit), /unsupported PNG layout/);
});

// A window of ten questions with every control the test uses, in a row along the top,
// each named as a reader hears it by its objectName in braces, and a tape of ten dots
// 2 i^2 px apart.
function facts() {
    const names = ['Command1', 'Command3', 'Command5', 'Text3', 'Text4', 'Text5', 'Text7', 'Text8', 'Label8',
        ...Array.from({ length: 10 }, (_, i) => `Command2(${i})`), ...Array.from({ length: 10 }, (_, i) => `Text2(${i + 1})`),
        'Command2(10)', 'Command2(11)'];
    return {
        title: 'drill', appId: 'a.b', version: '1',
        client: { width: 800, height: 600 },
        tape: {
            x: 20, y: 150, width: 611, height: 83, dotRadius: 3,
            dots: Array.from({ length: 10 }, (_, i) => ({ x: 40 + 2 * i * i, y: 190 })),
        },
        diagram: { rows: { extensionTop: 245, dimensionLine: 370, extensionBottom: 385 } },
        questions: 10,
        pointsPerRightAnswer: 5,
        controls: Object.fromEntries(names.map((name, i) => [name, { x: 10 * i, y: 0, width: 10, height: 20, text: '', accessibleName: `{${name}}` }])),
        tabOrder: ['Command5', 'Text7', 'Command3', 'Command2(11)', 'Command2(0)', 'Command1'],
    };
}

test('the window read from its facts', () => {
    const window = windowFrom(facts());
    assert.deepEqual([window.title, window.width, window.height], ['drill', 800, 600]);
    assert.deepEqual(window.quit, { x: 0, y: 0, width: 10, height: 20 });
    assert.equal(window.keys[9].x, 180);
    assert.equal(window.resultCell(1).x, 190);
    assert.equal(window.resultCell(10).x, 280);
    assert.deepEqual([window.clear.x, window.point.x], [290, 300]);
    assert.deepEqual(window.tape, { x: 20, y: 150, width: 611, height: 83 });
    const kindOf = (name) => window.spoken.find((s) => s.control === name)?.kind;
    assert.deepEqual(['Command1', 'Text2(10)', 'Label8'].map(kindOf), ['button', 'textbox', 'label']);
    assert.deepEqual([window.tabStop('next'), window.tabStop('input'), window.tabStop('point'), window.tabStop(0),
        window.tabStop(5), window.tabStops], [0, 2, 3, 4, -1, 6]);
    assert.deepEqual([window.nameOf('answer'), window.nameOf('clear'), window.nameOf(7), window.resultCellName(3)],
        ['{Text5}', '{Command2(10)}', '{Command2(7)}', '{Text2(3)}']);
    assert.equal(window.spokenAtStop(1).name, '{Text7}');
    assert.deepEqual([window.dots.length, window.dots[0], window.dots[9], window.dotRadius], [10, { x: 40, y: 190 }, { x: 202, y: 190 }, 3]);
    assert.deepEqual(window.diagram, { extensionTop: 245, dimensionLine: 370, extensionBottom: 385 });
    assert.deepEqual([window.questions, window.pointsPerRightAnswer], [10, 5]);
});

test('as many result cells as questions', () => {
    const fewer = facts();
    fewer.questions = 3;
    delete fewer.controls['Text2(10)'];
    const window = windowFrom(fewer);
    assert.equal(window.resultCell(3).x, 210);
    assert.equal(window.resultCell(4), undefined);
});

test('facts the test cannot go by are refused, saying why', () => {
    const cases = [
        ['no title', (f) => delete f.title, /no window title/],
        ['a key missing', (f) => delete f.controls['Command2(7)'], /no control named Command2\(7\)/],
        ['a result cell missing', (f) => delete f.controls['Text2(10)'], /no control named Text2\(10\)/],
        ['a control past the right edge', (f) => { f.controls.Command5.x = 795; }, /Command5 .* outside the 800 x 600 window/],
        ['the tape below the window', (f) => { f.tape.y = 590; }, /the tape .* outside/],
        ['a place in fractions', (f) => { f.controls.Text7.width = 14.5; }, /Text7 is not a place of whole pixels/],
        ['an empty place', (f) => { f.controls.Label8.height = 0; }, /Label8 is not a place/],
        ['no client size', (f) => delete f.client, /client area is not a place/],
        ['a control of no known kind', (f) => { f.controls.Slider1 = { ...f.controls.Label8 }; }, /Slider1 has no known kind/],
        ['a control without a spoken name', (f) => delete f.controls.Command5.accessibleName, /Command5 has no known kind or no spoken name/],
        ['no Tab order', (f) => delete f.tabOrder, /no Tab order/],
        ['a Tab stop that is no control', (f) => f.tabOrder.push('Command9'), /no Tab order .*Command9/],
        ['no dots', (f) => delete f.tape.dots, /no dots on the tape/],
        ['one dot', (f) => f.tape.dots.splice(1), /no dots on the tape/],
        ['a dot in fractions', (f) => { f.tape.dots[4].x += 0.5; }, /dot 4 .* is not a centre/],
        ['a dot without its row', (f) => delete f.tape.dots[2].y, /dot 2 .* is not a centre/],
        ['a dot over the tape\'s right side', (f) => { f.tape.dots[9].x = 629; }, /dot 9 .* is not a centre inside the tape/],
        ['a dot over the tape\'s top', (f) => { f.tape.dots[0].y = 152; }, /dot 0 .* is not a centre inside the tape/],
        ['a dot left of the one before', (f) => { f.tape.dots[3].x = f.tape.dots[2].x; }, /dot 3 .* right of the dot before/],
        ['no dot radius', (f) => delete f.tape.dotRadius, /the dots' radius is not a count/],
        ['a dot radius of nothing', (f) => { f.tape.dotRadius = 0; }, /the dots' radius is not a count/],
        ['no diagram', (f) => delete f.diagram, /no diagram rows/],
        ['a diagram row missing', (f) => delete f.diagram.rows.dimensionLine, /no diagram rows/],
        ['diagram rows out of order', (f) => { f.diagram.rows.extensionTop = 371; }, /no diagram rows extensionTop < dimensionLine/],
        ['a diagram row below the window', (f) => { f.diagram.rows.extensionBottom = 600; }, /no diagram rows .* inside the window/],
        ['no number of questions', (f) => delete f.questions, /the number of questions is not a count/],
        ['no questions', (f) => { f.questions = 0; }, /the number of questions is not a count/],
        ['more questions than result cells', (f) => { f.questions = 11; }, /no control named Text2\(11\)/],
        ['no points', (f) => delete f.pointsPerRightAnswer, /the points for a right answer is not a count/],
        ['points in fractions', (f) => { f.pointsPerRightAnswer = 2.5; }, /the points for a right answer is not a count/],
    ];
    for (const [what, spoil, message] of cases) {
        const spoilt = facts();
        spoil(spoilt);
        assert.throws(() => windowFrom(spoilt), message, what);
    }
});

// The tape as the facts say it is drawn: the frame's three outlines, solid dots, the
// dimension line from the first dot to the last and an extension line under each.
function picture(window) {
    const { tape, dots, dotRadius: r, diagram } = window;
    const right = tape.x + tape.width - 1, bottom = tape.y + tape.height - 1;
    const inFrame = (x, y) => x === tape.x || x === right || (y - tape.y >= 0 && y - tape.y < 3) || (bottom - y >= 0 && bottom - y < 3);
    return {
        rgb(x, y) {
            if (x >= tape.x && x <= right && y >= tape.y && y <= bottom && inFrame(x, y))
                return WHITE;
            if (dots.some((d) => (x - d.x) ** 2 + (y - d.y) ** 2 <= r * r))
                return YELLOW;
            if ((y === diagram.dimensionLine && x >= dots[0].x && x <= dots.at(-1).x) ||
                (dots.some((d) => d.x === x) && y >= diagram.extensionTop && y <= diagram.extensionBottom))
                return LIGHT_BLUE;
            return [0, 0, 0];
        },
    };
}

test('the tape\'s picture is judged against the facts and the motion', () => {
    const cases = [
        ['as the facts say', (f) => f, () => {}, null],
        ['a dot one pixel right, in the facts and on the screen alike', (f) => { f.tape.dots[4].x += 1; return f; }, () => {},
            /^dot 4 at \(73, 190\) is not 16 first gaps right of dot 0/],
        ['a dot one pixel right on the screen alone', (f) => f, (w) => { w.dots[7].x += 1; },
            /^dot 7 at \(135, 190\) is rgb\(0,0,0\)/],
        ['the dimension line lower on the screen', (f) => f, (w) => { w.diagram.dimensionLine += 2; },
            /^dimension line at \(41, 370\)/],
        ['a filled tape', (f) => f, (w) => { w.tape.height = 40; }, /frame row/],
    ];
    for (const [what, spoilFacts, spoilScreen, fault] of cases) {
        const window = windowFrom(spoilFacts(facts()));
        const shown = structuredClone({ tape: window.tape, dots: window.dots, dotRadius: window.dotRadius, diagram: window.diagram });
        spoilScreen(shown);
        const faults = tapeFaults(picture(shown), window);
        if (fault)
            assert.match(faults[0] ?? 'no fault', fault, what);
        else
            assert.deepEqual(faults, [], what);
    }
});

// Dot i lies 5 i^2 mm from dot 0, a dot every 1/60 s.
test('the average speed between two dots, in cm/s', () => {
    const rows = [
        ['the first gap: 5 mm in 1/60 s', 0, 1, 30],
        ['the first two gaps: 20 mm in 2/60 s', 0, 2, 60],
        ['the last gap: 85 mm in 1/60 s', 8, 9, 510],
        ['the whole tape: 405 mm in 9/60 s', 0, 9, 270],
        ['a middle stretch: 195 mm in 3/60 s', 5, 8, 390],
    ];
    for (const [what, a, b, speed] of rows)
        assert.equal(averageSpeed(a, b), speed, what);
});

test('a driver offers what its class implements, in full', () => {
    class Partial extends Driver {
        setOffline() {}
        accessibility() {}
    }
    assert.deepEqual(new Driver('none').offers, []);
    assert.deepEqual(new Partial('partial').offers, ['offline']);
});

test('waitFor returns the first true value, and looks at least once', async () => {
    let looks = 0;
    assert.equal(await waitFor(() => ++looks >= 3 && 'seen', { timeoutMs: 1000, pollMs: 1, failure: () => 'never' }), 'seen');
    assert.equal(looks, 3);
    assert.equal(await waitFor(() => 'at once', { timeoutMs: 0, since: 0, failure: () => 'never' }), 'at once');
});

test('waitFor gives up with what did not happen once the time is up', async () => {
    let looks = 0;
    const started = performance.now();
    await assert.rejects(waitFor(() => { ++looks; return 0; }, {
        timeoutMs: 60, pollMs: 5, failure: async () => `nothing after ${looks} looks`,
    }), /nothing after \d+ looks/);
    assert.ok(performance.now() - started >= 60 && looks > 1, `${looks} looks`);
});

test('the canvas against the program\'s picture: a changed colour and a stray pixel are faults, undrawn pixels are not', () => {
    const picture = (pixels) => ({ width: 2, height: 2, rgba: Uint8Array.from(pixels.flat()) });
    const reference = picture([[255, 255, 0, 255], [0, 0, 0, 0], [0, 0, 255, 255], [0, 0, 0, 0]]);
    assert.deepEqual(pictureFaults(picture([[255, 255, 0, 255], [9, 9, 9, 0], [0, 0, 255, 255], [0, 0, 0, 0]]), reference), []);
    assert.equal(pictureFaults(picture([[255, 254, 0, 255], [0, 0, 0, 0], [0, 0, 255, 255], [0, 0, 0, 0]]), reference).length, 1);
    assert.match(pictureFaults(picture([[255, 255, 0, 255], [0, 0, 0, 0], [0, 0, 255, 255], [255, 255, 255, 255]]), reference)[0],
        /^\(1, 1\) is rgba\(255,255,255,255\)/);
    assert.match(pictureFaults({ width: 4, height: 1, rgba: reference.rgba }, reference)[0], /4 x 1 pixels/);
});
