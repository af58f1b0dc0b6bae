// SPDX-License-Identifier: GPL-3.0-or-later
// What every part of the browser test shares: its time limits, waiting for a condition,
// the browsers' processes and their temporary profiles, and the keys it types.
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const START_TIMEOUT_MS = 30000;   // a browser, its driver or the program to start
export const COMMAND_TIMEOUT_MS = 30000; // one command to a browser to be answered
const EXIT_TIMEOUT_MS = 10000;           // a process asked to end, before it is killed
const POLL_MS = 50;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Looks at `condition` until it gives a true value, and returns that value. It looks at
// least once, also when the time is up already; `pollMs` 0 looks again at once, for
// conditions that take their own time (screenshots). `since` is when the time began,
// `failure` says (possibly asynchronously) what did not happen.
export async function waitFor(condition, { timeoutMs, failure, pollMs = POLL_MS, since = performance.now() }) {
    for (;;) {
        const value = await condition();
        if (value)
            return value;
        if (performance.now() >= since + timeoutMs)
            throw new Error(await failure());
        if (pollMs)
            await sleep(pollMs);
    }
}

// A process that could not start has no pid, and an exit code but no 'exit' event.
export const running = (child) => child.pid !== undefined && child.exitCode === null && child.signalCode === null;

// Resolves true once the process has ended or failed to start (at once if it has), or
// false when it has not within `timeoutMs`.
export function exited(child, timeoutMs = Infinity) {
    if (child.exitCode !== null || child.signalCode !== null)
        return Promise.resolve(true);
    return new Promise((resolve) => {
        const timer = Number.isFinite(timeoutMs) ? setTimeout(() => resolve(false), timeoutMs) : null;
        const done = () => {
            clearTimeout(timer);
            resolve(true);
        };
        child.once('exit', done);
        child.once('error', () => child.pid === undefined && done());
    });
}

// Ends a process: `ask` asks it to end (by default SIGTERM); one that fails to ask, or
// does not end in time, is killed.
export async function endProcess(child, ask = async () => child.kill('SIGTERM')) {
    const asked = await Promise.resolve().then(ask).then(() => true, () => false);
    if (!asked || !await exited(child, EXIT_TIMEOUT_MS)) {
        child.kill('SIGKILL');
        await exited(child);
    }
}

// A fresh folder (a browser's profile, ...), removed by `remove()`.
export function temporaryFolder(name) {
    const dir = mkdtempSync(join(tmpdir(), `tapedrill-${name}-`));
    return { dir, remove: () => rmSync(dir, { recursive: true, force: true }) };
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

// A TCP port on 127.0.0.1 that nothing listens on just now.
export function freePort() {
    return new Promise((resolve, reject) => {
        const server = createServer();
        server.on('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

// The keys the test types: digits, small letters, a few signs, and the few named keys
// it needs to edit a box and to move the focus. Each with its DOM key and code, its
// Windows key code (the DevTools protocol), its W3C WebDriver code point, and whether
// Shift is held.
const SIGNS = { '.': ['Period', 190], '-': ['Minus', 189], ' ': ['Space', 32] };
const NAMED_KEYS = {
    Backspace: { keyCode: 8, webdriver: '\uE003' },
    Tab: { keyCode: 9, webdriver: '\uE004' },
    'Shift+Tab': { key: 'Tab', code: 'Tab', keyCode: 9, webdriver: '\uE004', shift: true },
    End: { keyCode: 35, webdriver: '\uE010' },
    Enter: { keyCode: 13, text: '\r', webdriver: '\uE007' },
    Escape: { keyCode: 27, webdriver: '\uE00C' },
};

export function keyOf(name) {
    if (/^[0-9]$/.test(name))
        return { key: name, code: `Digit${name}`, keyCode: name.charCodeAt(0), text: name, webdriver: name };
    if (/^[a-z]$/.test(name))
        return { key: name, code: `Key${name.toUpperCase()}`, keyCode: name.toUpperCase().charCodeAt(0), text: name, webdriver: name };
    if (Object.hasOwn(SIGNS, name)) {
        const [code, keyCode] = SIGNS[name];
        return { key: name, code, keyCode, text: name, webdriver: name };
    }
    const named = NAMED_KEYS[name];
    if (!named)
        throw new Error(`no key "${name}": type digits, a-z, ${Object.keys(SIGNS).join('')} or ${Object.keys(NAMED_KEYS).join(', ')}`);
    return { key: name, code: name, shift: false, ...named };
}
