// SPDX-License-Identifier: GPL-3.0-or-later
// WebKitGTK driven through WebKitWebDriver: plain W3C WebDriver, JSON over HTTP.
// WebKit under automation browses privately, and never writes out a private page's
// console: the page's probe (page-probe.js) hears it instead.
import { spawn } from 'node:child_process';
import { request } from 'node:http';
import { COMMAND_TIMEOUT_MS, START_TIMEOUT_MS, childLines, endProcess, freePort, running, waitFor } from './common.mjs';
import { W3cDriver } from './w3c.mjs';

// The W3C commands as HTTP requests under the session.
const ROUTES = {
    Navigate: ['POST', '/url'],
    ExecuteScript: ['POST', '/execute/sync'],
    TakeScreenshot: ['GET', '/screenshot'],
    PerformActions: ['POST', '/actions'],
    SetWindowRect: ['POST', '/window/rect'],
    DeleteSession: ['DELETE', ''],
    FindElements: ['POST', '/elements'],
    GetActiveElement: ['GET', '/element/active'],
    GetComputedRole: ['GET', '/element/{id}/computedrole'],
    GetComputedLabel: ['GET', '/element/{id}/computedlabel'],
};

export class WebKit extends W3cDriver {
    static async launch({ driver = 'WebKitWebDriver', browser, viewport, env = process.env }) {
        const port = await freePort();
        const child = spawn(driver, [`--port=${port}`, '--host=127.0.0.1'], { env, stdio: ['ignore', 'pipe', 'pipe'] });
        const engine = new WebKit(child, port);
        try {
            await waitFor(() => {
                if (!running(child))
                    throw new Error(`${driver} did not start, or ended: ${engine.log.slice(-2000)}`);
                return engine.request('GET', '/status').then((status) => status.ready, () => false);
            }, {
                timeoutMs: START_TIMEOUT_MS,
                failure: () => `WebKitWebDriver did not start: ${engine.log.slice(-2000)}`,
            });
            const { sessionId } = await engine.request('POST', '/session', {
                capabilities: {
                    alwaysMatch: {
                        pageLoadStrategy: 'none',
                        'webkitgtk:browserOptions': { binary: browser, args: ['--automation'] },
                    },
                },
            });
            engine.session = `/session/${sessionId}`;
            await engine.fitViewport(viewport);
        } catch (error) {
            await engine.close();
            throw error;
        }
        return engine;
    }

    constructor(child, port) {
        super('webkit');
        this.child = child;
        this.port = port;
        this.session = null;
        childLines(child, (line) => { this.log += line + '\n'; });
        child.on('error', (error) => { this.log += `${error.message}\n`; });
    }

    // One request to the driver, answered by { value }.
    request(method, path, body = undefined) {
        const what = `${method} ${path}`;
        const payload = body === undefined ? null : Buffer.from(JSON.stringify(body));
        const headers = payload ? { 'Content-Type': 'application/json', 'Content-Length': payload.length } : {};
        return new Promise((resolve, reject) => {
            const sent = request({ host: '127.0.0.1', port: this.port, method, path, headers }, (response) => {
                const chunks = [];
                response.on('data', (chunk) => chunks.push(chunk));
                response.on('error', reject);
                response.on('end', () => {
                    let value;
                    try {
                        ({ value } = JSON.parse(Buffer.concat(chunks).toString('utf8')));
                    } catch (error) {
                        reject(new Error(`${what}: ${response.statusCode}, not JSON: ${error.message}`));
                        return;
                    }
                    if (response.statusCode >= 400)
                        reject(new Error(`${what}: ${value?.error}: ${value?.message}`));
                    else
                        resolve(value);
                });
            });
            sent.setTimeout(COMMAND_TIMEOUT_MS, () => sent.destroy(new Error(`${what}: no answer in ${COMMAND_TIMEOUT_MS} ms (page hung?)`)));
            sent.on('error', reject);
            sent.end(payload ?? undefined);
        });
    }

    command(name, parameters = {}) {
        const [method, path] = ROUTES[name];
        return this.request(method, this.session + path.replace('{id}', () => parameters.id),
            method === 'POST' ? parameters : undefined);
    }

    async close() {
        if (this.session)
            await this.command('DeleteSession').catch(() => {});
        await endProcess(this.child);
    }
}
