// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's page in a browser, seen as a user sees it: clicks, taps and keys at window
// coordinates, screenshots read back as pixels of the window, and what the page said
// went wrong. Works with any engine's driver (cdp.mjs, webdriver.mjs, marionette.mjs).
import { decodePng } from './png.mjs';
import { sleep } from './webdriver.mjs';

export const WINDOW = { width: 792, height: 573 };
const POLL_MS = 10;
const START_TIMEOUT_MS = 30000;

// Where the controls are (client pixels of the window, as laid out by the program).
export const CONTROLS = {
    Quit: { x: 688, y: 8, width: 97, height: 33 },
    Input: { x: 576, y: 536, width: 145, height: 33 },
    Next: { x: 728, y: 536, width: 57, height: 33 },
    Text3: { x: 32, y: 68, width: 33, height: 25 },
    Text4: { x: 112, y: 68, width: 33, height: 25 },
    Text5: { x: 272, y: 104, width: 65, height: 25 },
    Text7: { x: 576, y: 376, width: 145, height: 33 },
    Text8: { x: 664, y: 80, width: 89, height: 33 },
    Label8: { x: 424, y: 104, width: 169, height: 25 },
    keypad: [[576, 504], [576, 472], [624, 472], [672, 472], [576, 440], [624, 440],
        [672, 440], [576, 408], [624, 408], [672, 408]].map(([x, y]) => ({ x, y, width: 49, height: 33 })),
    // Result cell of question i: placed at 32 i + 50, covering 9 px of its right neighbour.
    resultCell: (i) => ({ x: 32 * i + 50, y: 477, width: 41, height: 33 }),
};

// The page's views (web/tapedrill.html) and what the program's end says.
export const VIEWS = ['screen', 'status', 'ended', 'failed'];
export const END_TEXT = 'ドリルは終わりました';

// A warning that is a fault all the same: a wait that asyncify could not set aside, an
// abort of the runtime, a missing bundled face.
const FAULTY_WARNING = /could not asyncify|abort|bundled font/i;
const PROBE_KEY = 'tapedrill-probe'; // where page-probe.js notes what it heard

export class DrillPage {
    // known: [{ pattern, why }], messages that are expected and explained.
    constructor(driver, url, known = []) {
        this.driver = driver;
        this.url = url;
        this.known = known;
        this.origin = null;
        this.probeNotes = [];
        // What the driver hears while this page is under test.
        this.heardFrom = driver.messages.length;
        this.heardUntil = undefined;
    }

    // Ends this page's case: what is heard from now on belongs to the next one.
    async finish() {
        await this.collect();
        this.heardUntil = this.driver.messages.length;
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
        const heard = [...this.driver.messages.slice(this.heardFrom, this.heardUntil),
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

    // Which of the page's views shows.
    view() {
        return this.evaluate(`!window.tapedrillLeaving && ${JSON.stringify(VIEWS)}.find((id) => !document.getElementById(id).hidden) || null`);
    }

    // Waits until the page shows `views` (one of them); returns the one shown.
    async waitForView(views, timeoutMs = START_TIMEOUT_MS) {
        for (const deadline = performance.now() + timeoutMs; performance.now() < deadline; await sleep(POLL_MS)) {
            const shown = await this.view().catch(() => null);
            if (views.includes(shown))
                return shown;
        }
        throw new Error(`the page did not show ${views.join(' or ')} within ${timeoutMs} ms (shows ${await this.view().catch(() => '?')})`);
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
            await this.driver.navigate(this.url);
        for (const deadline = started + START_TIMEOUT_MS; performance.now() < deadline; await sleep(POLL_MS)) {
            const rect = await this.evaluate(`(() => {
                if (window.tapedrillLeaving) return null;
                const s = document.getElementById('screen');
                const canvas = s && !s.hidden && s.querySelector('canvas');
                if (!canvas) return null;
                const r = canvas.getBoundingClientRect();
                return { x: r.x, y: r.y, width: r.width, height: r.height };
            })()`).catch(() => null);
            if (rect) {
                this.origin = { x: Math.round(rect.x), y: Math.round(rect.y) };
                this.screenRect = rect;
                return started;
            }
        }
        throw new Error(`the program did not start within ${START_TIMEOUT_MS} ms (the page shows ${await this.view().catch(() => '?')})`);
    }

    // A screenshot of the window area (or a part of it), as pixels in window coordinates.
    async shot(area = { x: 0, y: 0, ...WINDOW }) {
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

    click(rect) {
        return this.driver.click(...this.centre(rect));
    }

    tap(rect) {
        return this.driver.tap(...this.centre(rect));
    }

    key(name) {
        return this.driver.key(name);
    }

    // Replaces a text box's text by typing, and moves the focus on so that no caret shows.
    async typeInto(box, text) {
        await this.click(box);
        await this.key('End');
        for (let i = 0; i < 6; ++i)
            await this.key('Backspace');
        for (const ch of text)
            await this.key(ch);
        await this.key('Tab');
    }
}
