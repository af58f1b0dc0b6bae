// SPDX-License-Identifier: GPL-3.0-or-later
// What the window's pixels must show, and reading the few texts the test needs.

// Palette entries 9, 14 and 15 of the standard 16 colours.
export const LIGHT_BLUE = [0, 0, 255];
export const YELLOW = [255, 255, 0];
export const WHITE = [255, 255, 255];
const COLOUR_TOLERANCE = 24;
const INK_LUMINANCE = 215;      // darker than this on a light box is text, even greyed
const SAME_TEXT_DIFFERENCE = 6; // mean difference (0-255) of two renderings of one text

// Where the tape's parts are, from its place (the pixels its frame covers): three
// nested outlines give the frame 3-px top and bottom edges; the dots run 40 px below
// its top, dot 0 20 px inside its left side and dot i 7 i^2 px right of dot 0, to the
// tape model's scale; the dimension diagram lies below the tape, its extension lines
// under the dots.
const DOT_INSET = 20;
const DOT_DROP = 40;
const DOT_RADIUS = 3;
const DIAGRAM_DROP = { line: 220, extensionTop: 95, extensionBottom: 235 };
export const DOTS = 10;

export function tapeLayout(tape) {
    const left = tape.x, right = tape.x + tape.width - 1;
    const top = tape.y, bottom = tape.y + tape.height - 1;
    return {
        dot: (i) => ({ x: left + DOT_INSET + 7 * i * i, y: top + DOT_DROP }),
        frame: { left, right, top, bottom, rows: [top, top + 1, top + 2, bottom - 2, bottom - 1, bottom] },
        // Inside the frame, away from the dots and their numbers.
        ground: [left + 10, Math.round((left + right) / 2), right - 10].map((x) => ({ x, y: top + 20 })),
        dimension: {
            y: top + DIAGRAM_DROP.line, top: top + DIAGRAM_DROP.extensionTop, bottom: top + DIAGRAM_DROP.extensionBottom,
        },
    };
}

export const near = (rgb, colour) => rgb.every((c, i) => Math.abs(c - colour[i]) <= COLOUR_TOLERANCE);
const luminance = ([r, g, b]) => 0.299 * r + 0.587 * g + 0.114 * b;

// Every fault found in the picture of the tape at `tape`, as text.
export function tapeFaults(shot, tape) {
    const { dot, frame, ground, dimension } = tapeLayout(tape);
    const faults = [];
    const expect = (x, y, colour, what) => {
        const rgb = shot.rgb(x, y);
        if (!near(rgb, colour))
            faults.push(`${what} at (${x}, ${y}) is rgb(${rgb}), not rgb(${colour})`);
    };
    for (const y of frame.rows)
        for (let x = frame.left; x <= frame.right; ++x)
            expect(x, y, WHITE, 'frame row');
    for (const x of [frame.left, frame.right])
        for (let y = frame.top; y <= frame.bottom; ++y)
            expect(x, y, WHITE, 'frame side');
    const r = DOT_RADIUS;
    for (let n = 0; n < DOTS; ++n) {
        // A solid disc: its centre and the ends of its middle row and column.
        for (const [dx, dy] of [[0, 0], [-r, 0], [r, 0], [0, -r], [0, r], [1 - r, 1 - r], [r - 1, r - 1]])
            expect(dot(n).x + dx, dot(n).y + dy, YELLOW, `dot ${n}`);
    }
    // The ground inside the frame stays dark: the frame is hollow and the dots are not
    // rings on a filled band.
    for (const { x, y } of ground) {
        const rgb = shot.rgb(x, y);
        if (near(rgb, YELLOW) || near(rgb, WHITE))
            faults.push(`inside of the frame at (${x}, ${y}) is rgb(${rgb})`);
    }
    for (let x = dot(0).x; x <= dot(DOTS - 1).x; ++x)
        expect(x, dimension.y, LIGHT_BLUE, 'dimension line');
    // The distance labels cover the extension lines between the tape and the dimension
    // line, and the entry box the foot of the last one.
    for (let n = 0; n < DOTS; ++n)
        for (const y of [dimension.top, dimension.y + 5, ...(n < DOTS - 1 ? [dimension.bottom] : [])])
            expect(dot(n).x, y, LIGHT_BLUE, `extension line ${n}`);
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
