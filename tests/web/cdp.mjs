// SPDX-License-Identifier: GPL-3.0-or-later
// Headless Chromium driven over the DevTools protocol through a pipe (file
// descriptors 3 and 4, messages ended by a NUL byte): no port, no WebSocket. Offers
// what the other engines' drivers offer (webdriver.mjs), and `page()` for the rest of
// the protocol: touch, network conditions, installability.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Replies } from './replies.mjs';

const KEYS = {
    Backspace: { code: 'Backspace', keyCode: 8 },
    Tab: { code: 'Tab', keyCode: 9 },
    End: { code: 'End', keyCode: 35 },
};

export class Chromium {
    // extraArgs: further switches, such as --disable-webgl.
    static async launch({ executable = '/usr/bin/chromium', viewport, extraArgs = [] }) {
        const profile = mkdtempSync(join(tmpdir(), 'tapedrill-chromium-'));
        const args = [
            '--headless', '--no-sandbox', '--disable-gpu', '--enable-unsafe-swiftshader',
            '--disable-quic', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync', '--disable-extensions',
            '--hide-scrollbars', '--mute-audio', `--user-data-dir=${profile}`,
            `--window-size=${viewport.width},${viewport.height}`, ...extraArgs,
            '--remote-debugging-pipe', 'about:blank',
        ];
        const child = spawn(executable, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
        const browser = new Chromium(child, profile);
        child.stderr.on('data', (chunk) => { browser.log += chunk; });
        const { targetInfos } = await browser.send('Target.getTargets');
        const page = targetInfos.find((t) => t.type === 'page');
        const { sessionId } = await browser.send('Target.attachToTarget', { targetId: page.targetId, flatten: true });
        browser.session = sessionId;
        for (const domain of ['Runtime', 'Page', 'Network', 'Log'])
            await browser.page(`${domain}.enable`);
        await browser.page('Network.setCacheDisabled', { cacheDisabled: true });
        await browser.page('Emulation.setDeviceMetricsOverride',
            { width: viewport.width, height: viewport.height, deviceScaleFactor: 1, mobile: false });
        return browser;
    }

    constructor(child, profile) {
        this.name = 'chromium';
        this.child = child;
        this.profile = profile;
        this.log = '';
        this.messages = [];
        this.replies = new Replies();
        this.listeners = [(method, params) => this.hear(method, params)];
        let buffered = Buffer.alloc(0);
        child.stdio[4].on('data', (chunk) => {
            buffered = Buffer.concat([buffered, chunk]);
            for (let end; (end = buffered.indexOf(0)) >= 0;) {
                this.receive(JSON.parse(buffered.toString('utf8', 0, end)));
                buffered = buffered.subarray(end + 1);
            }
        });
        child.on('exit', (code) => {
            this.replies.failAll(`Chromium exited (${code}): ${this.log.slice(-2000)}`);
        });
    }

    // The page's console, its uncaught errors, and what the browser logs about it
    // (refused content, failed loads, ...).
    hear(method, params) {
        if (method === 'Runtime.exceptionThrown') {
            const d = params.exceptionDetails;
            this.messages.push({ level: 'error', text: `uncaught ${d.exception?.description || d.text}` });
        } else if (method === 'Runtime.consoleAPICalled') {
            const text = params.args.map((a) => a.value ?? a.description ?? '').join(' ');
            const level = { error: 'error', assert: 'error', warning: 'warning' }[params.type] ?? 'info';
            this.messages.push({ level, text: `console.${params.type}: ${text}` });
        } else if (method === 'Log.entryAdded') {
            const { level, source, text, url } = params.entry;
            this.messages.push({ level: level === 'verbose' ? 'info' : level, text: `${source}: ${text}${url ? ` (${url})` : ''}` });
        }
    }

    receive(message) {
        if (message.id === undefined) {
            for (const listener of this.listeners)
                listener(message.method, message.params, message.sessionId);
            return;
        }
        this.replies.settle(message.id, message.error?.message, message.result);
    }

    // Browser-level command.
    send(method, params = {}, sessionId = undefined) {
        return this.replies.call(method, (id) =>
            this.child.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0'));
    }

    // Command to the page.
    page(method, params = {}) {
        return this.send(method, params, this.session);
    }

    on(listener) {
        this.listeners.push(listener);
    }

    navigate(url) {
        return this.page('Page.navigate', { url });
    }

    async evaluate(expression) {
        const { result, exceptionDetails } = await this.page('Runtime.evaluate',
            { expression, returnByValue: true, awaitPromise: true });
        if (exceptionDetails)
            throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
        return result.value;
    }

    // A PNG of an area of the viewport, or of all of it.
    async screenshot(area = undefined) {
        const { data } = await this.page('Page.captureScreenshot', {
            format: 'png', fromSurface: true, captureBeyondViewport: false,
            ...(area ? { clip: { ...area, scale: 1 } } : {}),
        });
        return Buffer.from(data, 'base64');
    }

    async click(x, y) {
        await this.page('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
        await this.page('Input.dispatchMouseEvent', { type: 'mousePressed', x, y, button: 'left', clickCount: 1 });
        await this.page('Input.dispatchMouseEvent', { type: 'mouseReleased', x, y, button: 'left', clickCount: 1 });
    }

    // A finger down and up at one point; needs Emulation.setTouchEmulationEnabled.
    async tap(x, y) {
        await this.page('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
        await this.page('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    }

    async key(name) {
        const digit = /^[0-9]$/.test(name);
        const key = digit
            ? { key: name, code: `Digit${name}`, keyCode: name.charCodeAt(0) }
            : { key: name, ...KEYS[name] };
        const event = { key: key.key, code: key.code, windowsVirtualKeyCode: key.keyCode, nativeVirtualKeyCode: key.keyCode };
        await this.page('Input.dispatchKeyEvent', { type: digit ? 'keyDown' : 'rawKeyDown', ...event, ...(digit ? { text: name } : {}) });
        await this.page('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
    }

    async close() {
        try {
            await this.send('Browser.close');
        } catch {
            this.child.kill('SIGKILL');
        }
        await new Promise((resolve) => this.child.exitCode !== null ? resolve() : this.child.on('exit', resolve));
        rmSync(this.profile, { recursive: true, force: true });
    }
}
