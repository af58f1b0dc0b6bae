// SPDX-License-Identifier: GPL-3.0-or-later
// What the window's pixels must show, and reading the few texts the test needs.

// Palette entries 9, 14 and 15 of the standard 16 colours.
export const LIGHT_BLUE = [0, 0, 255];
export const YELLOW = [255, 255, 0];
export const WHITE = [255, 255, 255];
const COLOUR_TOLERANCE = 24;
const INK_LUMINANCE = 215;      // darker than this on a light box is text, even greyed
const SAME_TEXT_DIFFERENCE = 6; // mean difference (0-255) of two renderings of one text

export const dotX = (i) => 7 * i * i + 40;
const DOT_Y = 190;
const FRAME = { left: 20, right: 630, rows: [150, 151, 152, 230, 231, 232], top: 150, bottom: 232 };
const DIMENSION = { y: 370, left: 40, right: 607, extensionTop: 245, extensionBottom: 385 };

export const near = (rgb, colour) => rgb.every((c, i) => Math.abs(c - colour[i]) <= COLOUR_TOLERANCE);
const luminance = ([r, g, b]) => 0.299 * r + 0.587 * g + 0.114 * b;

// Every fault found in the tape picture, as text.
export function tapeFaults(shot) {
    const faults = [];
    const expect = (x, y, colour, what) => {
        const rgb = shot.rgb(x, y);
        if (!near(rgb, colour))
            faults.push(`${what} at (${x}, ${y}) is rgb(${rgb}), not rgb(${colour})`);
    };
    for (const y of FRAME.rows)
        for (let x = FRAME.left; x <= FRAME.right; ++x)
            expect(x, y, WHITE, 'frame row');
    for (const x of [FRAME.left, FRAME.right])
        for (let y = FRAME.top; y <= FRAME.bottom; ++y)
            expect(x, y, WHITE, 'frame side');
    for (let n = 0; n < 10; ++n) {
        // A solid disc of radius 3: its centre and the ends of its middle row and column.
        for (const [dx, dy] of [[0, 0], [-3, 0], [3, 0], [0, -3], [0, 3], [-2, -2], [2, 2]])
            expect(dotX(n) + dx, DOT_Y + dy, YELLOW, `dot ${n}`);
    }
    // Inside the frame, away from dots and numbers, the ground stays dark: the frame
    // is hollow and the dots are not rings on a filled band.
    for (const x of [30, 300, 620]) {
        const rgb = shot.rgb(x, 170);
        if (near(rgb, YELLOW) || near(rgb, WHITE))
            faults.push(`inside of the frame at (${x}, 170) is rgb(${rgb})`);
    }
    for (let x = DIMENSION.left; x <= DIMENSION.right; ++x)
        expect(x, DIMENSION.y, LIGHT_BLUE, 'dimension line');
    // The distance labels cover the extension lines between the tape and the dimension
    // line, and the entry box the foot of the last one.
    for (let n = 0; n < 10; ++n)
        for (const y of [DIMENSION.extensionTop, DIMENSION.y + 5, ...(n < 9 ? [DIMENSION.extensionBottom] : [])])
            expect(dotX(n), y, LIGHT_BLUE, `extension line ${n}`);
    return faults.length > 20 ? [...faults.slice(0, 20), `... ${faults.length - 20} more`] : faults;
}

// The grey levels of an area, to compare renderings of a text.
export function patch(shot, area) {
    const values = [];
    for (let y = area.y; y < area.y + area.height; ++y)
        for (let x = area.x; x < area.x + area.width; ++x)
            values.push(luminance(shot.rgb(x, y)));
    return values;
}

export function difference(a, b) {
    return a.reduce((sum, v, i) => sum + Math.abs(v - b[i]), 0) / a.length;
}

export const sameText = (a, b) => difference(a, b) <= SAME_TEXT_DIFFERENCE;

// The inside of a text box, inside its sunken frame.
export const inside = (box) => ({ x: box.x + 3, y: box.y + 3, width: box.width - 6, height: box.height - 6 });

// The right end of a right-aligned box, wide enough for one digit: the same area,
// relative to the box, in boxes of any width and equal height.
export const lastDigit = (box) => ({ x: box.x + box.width - 26, y: box.y + 3, width: 23, height: box.height - 6 });

// The digit a right-aligned box shows, by the nearest of ten renderings of digits
// in the same face; null when none matches closely or two match alike.
export function readDigit(shot, box, templates) {
    const seen = patch(shot, lastDigit(box));
    const ranked = templates.map((t, digit) => ({ digit, d: difference(seen, t) })).sort((a, b) => a.d - b.d);
    if (ranked[0].d > SAME_TEXT_DIFFERENCE || ranked[1].d < 2 * ranked[0].d)
        return null;
    return ranked[0].digit;
}

export function inkCount(shot, area) {
    return patch(shot, area).filter((v) => v < INK_LUMINANCE).length;
}

export function colourCount(shot, area, colour) {
    let count = 0;
    for (let y = area.y; y < area.y + area.height; ++y)
        for (let x = area.x; x < area.x + area.width; ++x)
            count += near(shot.rgb(x, y), colour) ? 1 : 0;
    return count;
}

// The mark in a result cell: '○' (ink around an empty middle), '×' (ink in the
// middle), '' (no ink) or '?'.
export function readMark(shot, cell) {
    const cx = cell.x + Math.floor(cell.width / 2);
    const cy = cell.y + Math.floor(cell.height / 2);
    const middle = inkCount(shot, { x: cx - 2, y: cy - 2, width: 5, height: 5 });
    const around = inkCount(shot, { x: cx - 9, y: cy - 8, width: 19, height: 17 });
    if (around === 0)
        return '';
    if (middle === 0)
        return '○';
    return middle >= 3 ? '×' : '?';
}
