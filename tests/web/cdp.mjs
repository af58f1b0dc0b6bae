// SPDX-License-Identifier: GPL-3.0-or-later
// Headless Chromium driven over the DevTools protocol through a pipe (file
// descriptors 3 and 4, messages ended by a NUL byte): no port, no WebSocket.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const COMMAND_TIMEOUT_MS = 30000;

export class Browser {
    static async launch(executable, viewport) {
        const profile = mkdtempSync(join(tmpdir(), 'tapedrill-chromium-'));
        const args = [
            '--headless', '--no-sandbox', '--disable-gpu', '--enable-unsafe-swiftshader',
            '--disable-quic', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync', '--disable-extensions',
            '--hide-scrollbars', '--mute-audio', `--user-data-dir=${profile}`,
            `--window-size=${viewport.width},${viewport.height}`,
            '--remote-debugging-pipe', 'about:blank',
        ];
        const child = spawn(executable, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
        const browser = new Browser(child, profile);
        child.stderr.on('data', (chunk) => { browser.log += chunk; });
        const { targetInfos } = await browser.send('Target.getTargets');
        const page = targetInfos.find((t) => t.type === 'page');
        const { sessionId } = await browser.send('Target.attachToTarget', { targetId: page.targetId, flatten: true });
        browser.session = sessionId;
        return browser;
    }

    constructor(child, profile) {
        this.child = child;
        this.profile = profile;
        this.log = '';
        this.nextId = 1;
        this.pending = new Map();
        this.listeners = [];
        let buffered = Buffer.alloc(0);
        child.stdio[4].on('data', (chunk) => {
            buffered = Buffer.concat([buffered, chunk]);
            for (let end; (end = buffered.indexOf(0)) >= 0;) {
                this.receive(JSON.parse(buffered.toString('utf8', 0, end)));
                buffered = buffered.subarray(end + 1);
            }
        });
        child.on('exit', (code) => {
            for (const { reject } of this.pending.values())
                reject(new Error(`Chromium exited (${code}): ${this.log.slice(-2000)}`));
            this.pending.clear();
        });
    }

    receive(message) {
        if (message.id === undefined) {
            for (const listener of this.listeners)
                listener(message.method, message.params);
            return;
        }
        const waiting = this.pending.get(message.id);
        if (!waiting)
            return;
        this.pending.delete(message.id);
        clearTimeout(waiting.timer);
        if (message.error)
            waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
        else
            waiting.resolve(message.result);
    }

    // Browser-level command.
    send(method, params = {}, sessionId = undefined) {
        const id = this.nextId++;
        return new Promise((resolve, reject) => {
            const timer = setTimeout(() => {
                this.pending.delete(id);
                reject(new Error(`${method}: no answer in ${COMMAND_TIMEOUT_MS} ms (page hung?)`));
            }, COMMAND_TIMEOUT_MS);
            this.pending.set(id, { resolve, reject, timer, method });
            this.child.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
        });
    }

    // Command to the page.
    page(method, params = {}) {
        return this.send(method, params, this.session);
    }

    on(listener) {
        this.listeners.push(listener);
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
