// SPDX-License-Identifier: GPL-3.0-or-later
// What the window's pixels must show, and reading the few texts the test needs.
import { readFileSync } from 'node:fs';

// Palette entries 9, 14 and 15 of the standard 16 colours.
export const LIGHT_BLUE = [0, 0, 255];
export const YELLOW = [255, 255, 0];
export const WHITE = [255, 255, 255];
const COLOUR_TOLERANCE = 24;
const INK_LUMINANCE = 215;      // darker than this on a light box is text, even greyed
const SAME_TEXT_DIFFERENCE = 6; // mean difference (0-255) of two renderings of one text

// The tape's frame and ground, from its place (the pixels its frame covers): three
// nested outlines give the frame 3-px top and bottom edges. The dots and the dimension
// diagram's rows are the window's own facts.
const FRAME_EDGE = 3;

function frameOf({ tape, dots, dotRadius }) {
    const left = tape.x, right = tape.x + tape.width - 1;
    const top = tape.y, bottom = tape.y + tape.height - 1;
    const edges = Array.from({ length: FRAME_EDGE }, (_, i) => [top + i, bottom - i]).flat();
    // The ground: inside the frame, halfway from its top edge down to the dots.
    const groundY = Math.round((top + FRAME_EDGE + dots[0].y - dotRadius) / 2);
    return {
        left, right, top, bottom, rows: edges,
        ground: [left + 10, Math.round((left + right) / 2), right - 10].map((x) => ({ x, y: groundY })),
    };
}

export const near = (rgb, colour) => rgb.every((c, i) => Math.abs(c - colour[i]) <= COLOUR_TOLERANCE);
const luminance = ([r, g, b]) => 0.299 * r + 0.587 * g + 0.114 * b;

// Where the window's dots do not stand as the tape's motion puts them: from rest with
// constant acceleration, dot i lies i^2 times as far from dot 0 as dot 1 does, on one
// row. The tape is drawn at a whole number of pixels per first gap, so this holds to
// the pixel.
function motionFaults(dots) {
    const gap = dots[1].x - dots[0].x;
    return dots.flatMap((dot, i) => (dot.y === dots[0].y && dot.x - dots[0].x === i * i * gap ? []
        : [`dot ${i} at (${dot.x}, ${dot.y}) is not ${i * i} first gaps right of dot 0 at (${dots[0].x}, ${dots[0].y})`]));
}

// Every fault found in the picture of the window's tape, as text.
export function tapeFaults(shot, window) {
    const { dots, dotRadius: r, diagram } = window;
    const frame = frameOf(window);
    const faults = motionFaults(dots);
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
    for (const [n, dot] of dots.entries()) {
        // A solid disc: its centre and the ends of its middle row and column.
        for (const [dx, dy] of [[0, 0], [-r, 0], [r, 0], [0, -r], [0, r], [1 - r, 1 - r], [r - 1, r - 1]])
            expect(dot.x + dx, dot.y + dy, YELLOW, `dot ${n}`);
    }
    // The ground inside the frame stays dark: the frame is hollow and the dots are not
    // rings on a filled band.
    for (const { x, y } of frame.ground) {
        const rgb = shot.rgb(x, y);
        if (near(rgb, YELLOW) || near(rgb, WHITE))
            faults.push(`inside of the frame at (${x}, ${y}) is rgb(${rgb})`);
    }
    for (let x = dots[0].x; x <= dots.at(-1).x; ++x)
        expect(x, diagram.dimensionLine, LIGHT_BLUE, 'dimension line');
    // The distance labels cover the extension lines between the tape and the dimension
    // line, and the entry box the foot of the last one: each is seen at its top, just
    // below the dimension line, and at its foot.
    for (const [n, dot] of dots.entries())
        for (const y of [diagram.extensionTop, diagram.dimensionLine + 5, ...(n < dots.length - 1 ? [diagram.extensionBottom] : [])])
            expect(dot.x, y, LIGHT_BLUE, `extension line ${n}`);
    return faults.length > 20 ? [...faults.slice(0, 20), `... ${faults.length - 20} more`] : faults;
}

// The picture the program's own drawing code makes (tapedrill-picture, which the host
// build runs: window-picture.pam beside the window's facts), as { width, height, rgba }.
export function readPam(path) {
    const file = readFileSync(path);
    const end = file.indexOf('ENDHDR\n');
    if (end < 0)
        throw new Error(`${path} is no PAM file`);
    const header = Object.fromEntries(file.subarray(0, end).toString('latin1').split('\n').slice(1)
        .filter(Boolean).map((line) => line.split(' ')));
    const [width, height] = [Number(header.WIDTH), Number(header.HEIGHT)];
    if (header.TUPLTYPE !== 'RGB_ALPHA' || !(width > 0) || !(height > 0))
        throw new Error(`${path}: not the RGB_ALPHA picture of a window`);
    return { width, height, rgba: file.subarray(end + 7, end + 7 + width * height * 4) };
}

// Where the canvas's pixels ({ width, height, rgba }) differ from the program's picture:
// a colour, or drawn where nothing is drawn there (pixels that neither draws are equal
// whatever their colour). Empty when every pixel is the same.
export function pictureFaults(canvas, reference) {
    if (canvas.width !== reference.width || canvas.height !== reference.height)
        return [`the canvas is ${canvas.width} x ${canvas.height} pixels, the picture ${reference.width} x ${reference.height}`];
    const faults = [];
    let count = 0;
    for (let i = 0; i < reference.rgba.length; i += 4) {
        const [a, b] = [canvas.rgba.subarray(i, i + 4), reference.rgba.subarray(i, i + 4)];
        const same = a[3] === 0 && b[3] === 0 || a.every((v, k) => v === b[k]);
        if (!same && ++count <= 5) {
            const p = i / 4;
            faults.push(`(${p % reference.width}, ${Math.floor(p / reference.width)}) is rgba(${[...a]}), not rgba(${[...b]})`);
        }
    }
    return count > 5 ? [...faults, `... ${count - 5} more`] : faults;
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

// The two dot numbers of the question a screenshot shows, each null where it cannot be
// read.
export const readQuestion = (shot, window, templates) =>
    [readDigit(shot, window.firstDot, templates), readDigit(shot, window.secondDot, templates)];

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
