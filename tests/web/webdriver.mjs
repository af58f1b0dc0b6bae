// SPDX-License-Identifier: GPL-3.0-or-later
// WebKitGTK driven through WebKitWebDriver (plain W3C WebDriver over HTTP), and what
// every W3C WebDriver engine shares: scripts, pointer and key actions, screenshots.
// WebKit under automation browses privately, and never writes out a private page's
// console: the page's probe (page-probe.js) hears it instead.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { decodePng, encodePng } from './png.mjs';
import { COMMAND_TIMEOUT_MS } from './replies.mjs';

const START_TIMEOUT_MS = 30000;
const POLL_MS = 50;
const KEY_CODES = { Backspace: '\uE003', Tab: '\uE004', End: '\uE010' };

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function waitFor(condition, timeoutMs, failure) {
    for (const deadline = performance.now() + timeoutMs; performance.now() < deadline; await sleep(POLL_MS)) {
        const value = await condition();
        if (value)
            return value;
    }
    throw new Error(failure());
}

// Calls `hear` with each line the child writes, on either stream.
export function childLines(child, hear) {
    for (const stream of [child.stdout, child.stderr]) {
        let partial = '';
        stream.setEncoding('utf8');
        stream.on('data', (chunk) => {
            const lines = (partial + chunk).split('\n');
            partial = lines.pop();
            lines.forEach(hear);
        });
    }
}

// The W3C commands in terms of a few primitives each engine's driver supplies:
// navigate, execute, screenshot, performActions, setWindowRect.
export class WebDriverInput {
    constructor(name) {
        this.name = name;
        this.log = '';
        this.messages = [];
    }

    // Scripts run as function bodies; a promise they return is awaited.
    async evaluate(expression) {
        return this.execute(`return (${expression});`);
    }

    // The window is sized so that the page's viewport is as asked.
    async fitViewport(viewport) {
        await this.setWindowRect({ width: viewport.width, height: viewport.height });
        const inner = await this.evaluate('[window.innerWidth, window.innerHeight]');
        await this.setWindowRect({
            width: 2 * viewport.width - inner[0], height: 2 * viewport.height - inner[1],
        });
    }

    // A PNG of an area of the viewport (CSS pixels; the page is shown at scale 1), or of
    // all of it.
    async screenshot(area = undefined) {
        if (!area)
            return this.screenshotPng();
        const whole = decodePng(await this.screenshotPng());
        return encodePng(area.width, area.height, (x, y) => whole.rgb(area.x + x, area.y + y));
    }

    pointer(type, x, y) {
        const down = [{ type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }];
        return this.performActions([{
            type: 'pointer', id: type, parameters: { pointerType: type },
            actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 }, ...down],
        }]);
    }

    click(x, y) {
        return this.pointer('mouse', x, y);
    }

    key(name) {
        const value = KEY_CODES[name] ?? name;
        return this.performActions([{
            type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value }, { type: 'keyUp', value }],
        }]);
    }
}

function freePort() {
    return new Promise((resolve, reject) => {
        const server = createServer();
        server.on('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

export class WebKit extends WebDriverInput {
    static async launch({ driver = 'WebKitWebDriver', browser, viewport, env = process.env }) {
        const port = await freePort();
        const child = spawn(driver, [`--port=${port}`, '--host=127.0.0.1'], { env, stdio: ['ignore', 'pipe', 'pipe'] });
        const engine = new WebKit(child, `http://127.0.0.1:${port}`);
        await waitFor(() => engine.request('GET', '/status').then((s) => s.ready, () => false), START_TIMEOUT_MS,
            () => `WebKitWebDriver did not start: ${engine.log.slice(-2000)}`);
        const { sessionId } = await engine.request('POST', '/session', {
            capabilities: {
                alwaysMatch: {
                    pageLoadStrategy: 'none',
                    'webkitgtk:browserOptions': {
                        binary: browser, args: ['--automation'],
                    },
                },
            },
        });
        engine.session = `/session/${sessionId}`;
        await engine.fitViewport(viewport);
        return engine;
    }

    constructor(child, url) {
        super('webkit');
        this.child = child;
        this.url = url;
        childLines(child, (line) => { this.log += line + '\n'; });
    }

    async request(method, path, body = undefined) {
        const response = await fetch(this.url + path, {
            method, signal: AbortSignal.timeout(COMMAND_TIMEOUT_MS),
            headers: body ? { 'Content-Type': 'application/json' } : {},
            body: body ? JSON.stringify(body) : undefined,
        });
        const { value } = await response.json();
        if (!response.ok)
            throw new Error(`${method} ${path}: ${value?.error}: ${value?.message}`);
        return value;
    }

    command(method, path, body = {}) {
        return this.request(method, this.session + path, method === 'GET' || method === 'DELETE' ? undefined : body);
    }

    navigate(url) {
        return this.command('POST', '/url', { url });
    }

    execute(script, args = []) {
        return this.command('POST', '/execute/sync', { script, args });
    }

    async screenshotPng() {
        return Buffer.from(await this.command('GET', '/screenshot'), 'base64');
    }

    performActions(actions) {
        return this.command('POST', '/actions', { actions });
    }

    setWindowRect(rect) {
        return this.command('POST', '/window/rect', rect);
    }

    async close() {
        if (this.session)
            await this.command('DELETE', '').catch(() => {});
        this.child.kill('SIGTERM');
        await new Promise((resolve) => this.child.exitCode !== null ? resolve() : this.child.on('exit', resolve));
    }
}
