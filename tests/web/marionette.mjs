// SPDX-License-Identifier: GPL-3.0-or-later
// Firefox driven through its own Marionette port: length-prefixed JSON over TCP
// ("<bytes>:[0, id, command, parameters]", answered by [1, id, error, result]). The page's
// console reaches Firefox's output, where it is read line by line.
import { spawn } from 'node:child_process';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { connect } from 'node:net';
import { join } from 'node:path';
import { START_TIMEOUT_MS, childLines, endProcess, running, temporaryFolder, waitFor } from './common.mjs';
import { Replies } from './replies.mjs';
import { W3cDriver } from './w3c.mjs';

// A profile that stays on 127.0.0.1: no updates, telemetry, remote settings, safe
// browsing or captive-portal probes; the page's console written to the output.
const PREFS = {
    'marionette.port': 0,
    'devtools.console.stdout.content': true,
    'devtools.console.stdout.chrome': false,
    'messaging-system.log': 'off',
    'app.update.disabledForTesting': true,
    'app.normandy.enabled': false,
    'browser.safebrowsing.malware.enabled': false,
    'browser.safebrowsing.phishing.enabled': false,
    'browser.safebrowsing.downloads.enabled': false,
    'browser.safebrowsing.update.enabled': false,
    'browser.shell.checkDefaultBrowser': false,
    'browser.startup.homepage_override.mstone': 'ignore',
    'browser.newtabpage.enabled': false,
    'browser.region.network.url': '',
    'captivedetect.canonicalURL': '',
    'datareporting.policy.dataSubmissionEnabled': false,
    'datareporting.healthreport.uploadEnabled': false,
    'extensions.update.enabled': false,
    'app.shield.optoutstudies.enabled': false,
    'nimbus.rollouts.enabled': false,
    'network.connectivity-service.enabled': false,
    'network.dns.disablePrefetch': true,
    'network.captive-portal-service.enabled': false,
    'services.settings.server': 'http://127.0.0.1:9/',
    'toolkit.telemetry.enabled': false,
    'toolkit.telemetry.server': '',
};

// Firefox's own lines that are not the page's: start-up notes, its graphics layer, and
// errors in its own (chrome) code.
const FIREFOX_NOISE = /^\*\*\* You are running in headless mode|^\d+\s+(Marionette|RemoteAgent)\s|^\[GFX\d-\]|^JavaScript (error|warning): (resource|chrome|moz-extension):\/\/|^\s/;

export class Firefox extends W3cDriver {
    // env: the environment of the browser (DISPLAY chooses the X display, or none).
    static async launch({ executable = 'firefox-esr', viewport, env = process.env }) {
        const profile = temporaryFolder('firefox');
        writeFileSync(join(profile.dir, 'user.js'), Object.entries(PREFS)
            .map(([name, value]) => `user_pref(${JSON.stringify(name)}, ${JSON.stringify(value)});\n`).join(''));
        const child = spawn(executable, ['--headless', '--marionette', '--no-remote', '--profile', profile.dir,
            `--window-size=${viewport.width},${viewport.height}`, 'about:blank'],
        { env, stdio: ['ignore', 'pipe', 'pipe'] });
        const browser = new Firefox(child, profile);
        try {
            const portFile = join(profile.dir, 'MarionetteActivePort');
            const port = await waitFor(() => {
                if (!running(child))
                    throw new Error(`${executable} did not start, or ended: ${browser.log.slice(-2000)}`);
                return existsSync(portFile) && Number(readFileSync(portFile, 'utf8').trim());
            }, {
                timeoutMs: START_TIMEOUT_MS,
                failure: () => `Firefox opened no Marionette port: ${browser.log.slice(-2000)}`,
            });
            await browser.connect(port);
            await browser.send('WebDriver:NewSession', { capabilities: { pageLoadStrategy: 'none' } });
            await browser.fitViewport(viewport);
        } catch (error) {
            await browser.close();
            throw error;
        }
        return browser;
    }

    constructor(child, profile) {
        super('firefox');
        this.child = child;
        this.profile = profile;
        this.replies = new Replies();
        childLines(child, (line) => this.hear(line));
        child.on('error', (error) => { this.log += `${error.message}\n`; });
    }

    // Page lines: "console.error: ...", "JavaScript error: url, line n: ...", and the
    // content-security warnings.
    hear(line) {
        this.log += line + '\n';
        if (FIREFOX_NOISE.test(line))
            return;
        const level = /^(console\.error|JavaScript error|Content-Security-Policy)/.test(line) ? 'error'
            : /^(console\.warn|JavaScript warning)/.test(line) ? 'warning' : 'info';
        this.console.push({ level, text: line });
    }

    connect(port) {
        return new Promise((resolve, reject) => {
            const socket = connect(port, '127.0.0.1');
            let buffered = Buffer.alloc(0);
            let greeted = false;
            socket.on('data', (chunk) => {
                buffered = Buffer.concat([buffered, chunk]);
                for (;;) {
                    const colon = buffered.indexOf(0x3a);
                    if (colon < 0)
                        return;
                    const length = Number(buffered.toString('latin1', 0, colon));
                    if (buffered.length < colon + 1 + length)
                        return;
                    const message = JSON.parse(buffered.toString('utf8', colon + 1, colon + 1 + length));
                    buffered = buffered.subarray(colon + 1 + length);
                    if (!greeted) {
                        greeted = true;
                        resolve();
                    } else {
                        this.receive(message);
                    }
                }
            });
            socket.on('error', reject);
            socket.on('close', () => {
                this.replies.failAll(`Firefox closed its port: ${this.log.slice(-2000)}`);
            });
            this.socket = socket;
        });
    }

    receive([, id, error, result]) {
        this.replies.settle(id, error && `${error.error}: ${error.message}`, result);
    }

    send(name, parameters = {}) {
        return this.replies.call(name, (id) => {
            const body = Buffer.from(JSON.stringify([0, id, name, parameters]));
            this.socket.write(`${body.length}:`);
            this.socket.write(body);
        });
    }

    // The W3C commands under Marionette's names; what they answer is in `value`, but
    // for lists of elements.
    async command(name, parameters = {}) {
        const extra = name === 'TakeScreenshot' ? { full: false, hash: false, scroll: false } : {};
        const result = await this.send(`WebDriver:${name}`, { ...parameters, ...extra });
        return name === 'FindElements' ? result : result?.value;
    }

    async close() {
        if (this.socket)
            await endProcess(this.child, () => this.send('Marionette:Quit', { flags: ['eForceQuit'] }));
        else
            await endProcess(this.child);
        this.socket?.destroy();
        this.profile.remove();
    }
}
