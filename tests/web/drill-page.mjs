// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's page in the browser, seen as a user sees it: clicks and keys at window
// coordinates, screenshots read back as pixels of the window.
import { decodePng } from './png.mjs';

export const WINDOW = { width: 792, height: 573 };
const POLL_MS = 10;
const STATUS_TIMEOUT_MS = 20000;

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

const KEYS = {
    Backspace: { code: 'Backspace', keyCode: 8 },
    Tab: { code: 'Tab', keyCode: 9 },
    End: { code: 'End', keyCode: 35 },
};

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export class DrillPage {
    constructor(browser, url) {
        this.browser = browser;
        this.url = url;
        this.origin = null;
        this.problems = [];
        this.console = [];
        browser.on((method, params) => {
            if (method === 'Runtime.exceptionThrown') {
                const d = params.exceptionDetails;
                this.problems.push(`uncaught: ${d.exception?.description || d.text}`);
            } else if (method === 'Runtime.consoleAPICalled') {
                const text = params.args.map((a) => a.value ?? a.description ?? '').join(' ');
                this.console.push(`${params.type}: ${text}`);
                // Qt's word for a wait inside a wait that asyncify cannot suspend, an
                // abort of the runtime, and a missing bundled face.
                if (/could not asyncify|abort|bundled font/i.test(text))
                    this.problems.push(text);
            }
        });
    }

    async setUp(viewport) {
        await this.browser.page('Runtime.enable');
        await this.browser.page('Page.enable');
        await this.browser.page('Network.enable');
        await this.browser.page('Network.setCacheDisabled', { cacheDisabled: true });
        await this.browser.page('Emulation.setDeviceMetricsOverride',
            { width: viewport.width, height: viewport.height, deviceScaleFactor: 1, mobile: false });
    }

    async evaluate(expression) {
        const { result, exceptionDetails } = await this.browser.page('Runtime.evaluate',
            { expression, returnByValue: true, awaitPromise: true });
        if (exceptionDetails)
            throw new Error(`${expression}: ${exceptionDetails.text}`);
        return result.value;
    }

    // Opens the page (or follows a reload already under way) and waits until the
    // program's screen is on it; returns the time of navigation.
    async open({ navigate = true } = {}) {
        this.origin = null;
        const started = performance.now();
        if (navigate)
            await this.browser.page('Page.navigate', { url: this.url });
        for (const deadline = started + STATUS_TIMEOUT_MS; performance.now() < deadline; await sleep(POLL_MS)) {
            const rect = await this.evaluate(`(() => {
                const s = document.getElementById('screen');
                if (!s || s.hidden || !s.querySelector('canvas')) return null;
                const r = s.getBoundingClientRect();
                return { x: r.x, y: r.y, width: r.width, height: r.height };
            })()`).catch(() => null);
            if (rect) {
                this.origin = { x: Math.round(rect.x), y: Math.round(rect.y) };
                this.screenRect = rect;
                return started;
            }
        }
        throw new Error(`the program did not start within ${STATUS_TIMEOUT_MS} ms`);
    }

    // A screenshot of the window area (or a part of it), as pixels in window coordinates.
    async shot(area = { x: 0, y: 0, ...WINDOW }) {
        const { data } = await this.browser.page('Page.captureScreenshot', {
            format: 'png', fromSurface: true, captureBeyondViewport: false,
            clip: { x: this.origin.x + area.x, y: this.origin.y + area.y, width: area.width, height: area.height, scale: 1 },
        });
        const png = Buffer.from(data, 'base64');
        const image = decodePng(png);
        return {
            png,
            rgb: (x, y) => image.rgb(x - area.x, y - area.y),
        };
    }

    async pageShot() {
        const { data } = await this.browser.page('Page.captureScreenshot', { format: 'png' });
        return Buffer.from(data, 'base64');
    }

    async click(rect) {
        const x = this.origin.x + rect.x + Math.floor(rect.width / 2);
        const y = this.origin.y + rect.y + Math.floor(rect.height / 2);
        await this.browser.page('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
        await this.browser.page('Input.dispatchMouseEvent', { type: 'mousePressed', x, y, button: 'left', clickCount: 1 });
        await this.browser.page('Input.dispatchMouseEvent', { type: 'mouseReleased', x, y, button: 'left', clickCount: 1 });
    }

    async key(name) {
        const digit = /^[0-9]$/.test(name);
        const key = digit
            ? { key: name, code: `Digit${name}`, text: name, keyCode: name.charCodeAt(0) }
            : { key: name, ...KEYS[name] };
        const event = { key: key.key, code: key.code, windowsVirtualKeyCode: key.keyCode, nativeVirtualKeyCode: key.keyCode };
        await this.browser.page('Input.dispatchKeyEvent', { type: digit ? 'keyDown' : 'rawKeyDown', ...event, ...(digit ? { text: name } : {}) });
        await this.browser.page('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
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
