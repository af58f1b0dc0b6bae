// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's page in a browser, seen as a user sees it: clicks, taps and keys at window
// coordinates, screenshots read back as pixels of the window, and what the page said
// went wrong. Works with any engine's driver (driver.mjs); `window` is the window as
// the program lays it out (facts.mjs).
import { START_TIMEOUT_MS, waitFor } from './common.mjs';
import { decodePng } from './png.mjs';

const POLL_MS = 10;
// To the end of a box's text and back over it: no box the test types into holds more
// than six characters.
const EMPTY_BOX_KEYS = ['End', ...Array(6).fill('Backspace')];

// The page's views (web/tapedrill.html), the window's first, and what the program's
// end says. The program draws into the screen element inside the window's view.
export const VIEWS = ['frame', 'status', 'ended', 'failed'];
export const WINDOW_VIEW = VIEWS[0];
const SCREEN = 'screen';
export const END_TEXT = 'ドリルは終わりました';

// A warning that is a fault all the same: a wait that asyncify could not set aside, an
// abort of the runtime, a missing bundled face.
const FAULTY_WARNING = /could not asyncify|abort|bundled font/i;
const PROBE_KEY = 'tapedrill-probe'; // where page-probe.js notes what it heard

export class DrillPage {
    // known: [{ pattern, why }], messages that are expected and explained.
    constructor(driver, url, window, known = []) {
        this.driver = driver;
        this.url = url;
        this.window = window;
        this.known = known;
        this.origin = null;
        this.probeNotes = [];
        // What the driver hears while this page is under test.
        this.heardFrom = driver.console.length;
        this.heardUntil = undefined;
    }

    // Ends this page's case: what is heard from now on belongs to the next one.
    async finish() {
        await this.collect();
        this.heardUntil = this.driver.console.length;
    }

    evaluate(expression) {
        return this.driver.evaluate(expression);
    }

    // Takes what the page's probe noted into the test's hands (before the page goes).
    async collect() {
        const notes = await this.evaluate(`(() => {
            const notes = JSON.parse(sessionStorage.getItem('${PROBE_KEY}') || '[]');
            sessionStorage.removeItem('${PROBE_KEY}');
            return notes;
        })()`).catch(() => []);
        this.probeNotes.push(...notes);
    }

    // Everything heard from the page, and the part of it that is a fault: { faults, known }.
    problems() {
        const heard = [...this.driver.console.slice(this.heardFrom, this.heardUntil),
            ...this.probeNotes.map((n) => ({ ...n, text: `probe: ${n.text}` }))];
        const faults = [];
        const known = [];
        for (const { level, text } of heard) {
            if (level !== 'error' && !(level === 'warning' && FAULTY_WARNING.test(text)))
                continue;
            const explained = this.known.find((k) => k.pattern.test(text));
            (explained ? known : faults).push(explained ? `${text} [${explained.why}]` : text);
        }
        return { heard, faults, known };
    }

    // Which of the page's views shows; more than one shown are named together
    // ("screen+failed"), and match no view.
    view() {
        return this.evaluate(`!window.tapedrillLeaving &&
            ${JSON.stringify(VIEWS)}.filter((id) => !document.getElementById(id).hidden).join('+') || null`);
    }

    // Waits until the page shows `views` (one of them); returns the one shown.
    waitForView(views, timeoutMs = START_TIMEOUT_MS) {
        return waitFor(async () => {
            const shown = await this.view().catch(() => null);
            return views.includes(shown) && shown;
        }, {
            timeoutMs, pollMs: POLL_MS,
            failure: async () => `the page did not show ${views.join(' or ')} within ${timeoutMs} ms (shows ${await this.view().catch(() => '?')})`,
        });
    }

    // Marks the document shown now, so that a wait for the next one does not take it.
    markLeaving() {
        return this.evaluate('(window.tapedrillLeaving = true)').catch(() => {});
    }

    // Opens the page (or follows a reload already under way, the document it leaves
    // marked) and waits until the program's screen is on it; returns the time of
    // navigation.
    async open({ navigate = true } = {}) {
        this.origin = null;
        if (navigate) {
            await this.collect();
            await this.markLeaving();
        }
        const started = performance.now();
        if (navigate)
            await this.driver.open(this.url);
        // The window is the canvas the program draws into, somewhere in the screen
        // element, possibly in an open shadow root.
        const rects = await waitFor(() => this.places().catch(() => null), {
            timeoutMs: START_TIMEOUT_MS, pollMs: POLL_MS, since: started,
            failure: async () => `the program did not start within ${START_TIMEOUT_MS} ms (the page shows ${await this.view().catch(() => '?')})`,
        });
        this.origin = { x: Math.round(rects.canvas.x), y: Math.round(rects.canvas.y) };
        this.area = rects;
        return started;
    }

    // Where the window's canvas and the page's screen element are in the viewport, as
    // { canvas, screen }, with the canvas's own pixels (its drawing buffer's width and
    // height), or null where the window does not show.
    places() {
        return this.evaluate(`(() => {
            if (window.tapedrillLeaving) return null;
            const screen = document.getElementById('${SCREEN}');
            const find = (root) => root.querySelector('canvas') ||
                [...root.querySelectorAll('*')].map((e) => e.shadowRoot && find(e.shadowRoot)).find(Boolean);
            const canvas = !document.getElementById('${WINDOW_VIEW}').hidden && find(screen);
            const place = (e) => {
                const r = e.getBoundingClientRect();
                return { x: r.x, y: r.y, width: r.width, height: r.height };
            };
            return canvas ? { canvas: { ...place(canvas), pixels: [canvas.width, canvas.height] }, screen: place(screen) } : null;
        })()`);
    }

    // Whether the window is still where the page was opened with it, and the page no
    // wider than its viewport: a learner's pointer finds the controls where they were.
    async inPlace() {
        const now = await this.places();
        const wider = await this.evaluate('document.documentElement.scrollWidth - innerWidth');
        const moved = now ? [Math.round(now.canvas.x) - this.origin.x, Math.round(now.canvas.y) - this.origin.y] : null;
        return {
            ok: !!moved && moved.every((d) => d === 0) && wider <= 0,
            what: `${moved ? `moved by (${moved.join(', ')})` : 'not shown'}, the page ${wider} px wider than its viewport`,
        };
    }

    // A screenshot of the window area (or a part of it), as pixels in window coordinates.
    async shot(area = { x: 0, y: 0, width: this.window.width, height: this.window.height }) {
        const png = await this.driver.screenshot({
            x: this.origin.x + area.x, y: this.origin.y + area.y, width: area.width, height: area.height,
        });
        const image = decodePng(png);
        return {
            png,
            rgb: (x, y) => image.rgb(x - area.x, y - area.y),
        };
    }

    // The whole viewport, once what the page has changed is painted.
    async pageShot() {
        await this.evaluate('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))');
        return this.driver.screenshot();
    }

    centre(rect) {
        return [this.origin.x + rect.x + Math.floor(rect.width / 2), this.origin.y + rect.y + Math.floor(rect.height / 2)];
    }

    // What a control shows, as a reader gets it: a box's text, a label's or a button's
    // caption. `name` is its objectName, its element's id in the page.
    controlText(name) {
        return this.evaluate(`(() => {
            const element = document.getElementById(${JSON.stringify(name)});
            return element.localName === 'input' ? element.value : element.textContent;
        })()`);
    }

    // The question's two dot numbers as the page's boxes hold them, each null unless it
    // is a whole number as the program writes it, digits alone.
    async question() {
        const dot = async (name) => {
            const text = await this.controlText(name);
            return /^\d+$/.test(text) ? Number(text) : null;
        };
        return [await dot(this.window.names.firstDot), await dot(this.window.names.secondDot)];
    }

    // The mark in question `number`'s result cell.
    mark(number) {
        return this.controlText(this.window.names.resultCell(number));
    }

    click(rect) {
        return this.driver.click(...this.centre(rect));
    }

    tap(rect) {
        return this.driver.tap(...this.centre(rect));
    }

    type(keys) {
        return this.driver.type(keys);
    }

    // Replaces a text box's text by typing, and moves the focus on so that no caret shows.
    async typeInto(box, text) {
        await this.click(box);
        await this.type([...EMPTY_BOX_KEYS, ...text, 'Tab']);
    }
}
