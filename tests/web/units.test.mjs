// SPDX-License-Identifier: GPL-3.0-or-later
// The browser test's own parts that need no browser: the PNG codec it reads screenshots
// with, its reading of the window's facts, and its one way of waiting.
//   node --test tests/web/units.test.mjs
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { deflateSync } from 'node:zlib';
import { waitFor } from './common.mjs';
import { windowFrom } from './facts.mjs';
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

// A window with every control the test uses, in a row along the top.
function facts() {
    const names = ['Command1', 'Command3', 'Command5', 'Text3', 'Text4', 'Text5', 'Text7', 'Text8', 'Label8',
        ...Array.from({ length: 10 }, (_, i) => `Command2(${i})`), ...Array.from({ length: 10 }, (_, i) => `Text2(${i + 1})`),
        'Command2(10)', 'Command2(11)'];
    return {
        title: 'drill', appId: 'a.b', version: '1',
        client: { width: 800, height: 600 },
        tape: { x: 20, y: 150, width: 611, height: 83 },
        controls: Object.fromEntries(names.map((name, i) => [name, { x: 10 * i, y: 0, width: 10, height: 20, text: '', accessibleName: name }])),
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
    ];
    for (const [what, spoil, message] of cases) {
        const spoilt = facts();
        spoil(spoilt);
        assert.throws(() => windowFrom(spoilt), message, what);
    }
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
