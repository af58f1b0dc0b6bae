// SPDX-License-Identifier: GPL-3.0-or-later
// Firefox driven through its own Marionette port: length-prefixed JSON over TCP
// ("<bytes>:[0, id, command, parameters]", answered by [1, id, error, result]). The page's
// console reaches Firefox's output, where it is read line by line.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Replies } from './replies.mjs';
import { WebDriverInput, childLines, waitFor } from './webdriver.mjs';

const START_TIMEOUT_MS = 30000;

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

export class Firefox extends WebDriverInput {
    // env: the environment of the browser (DISPLAY chooses the X display, or none).
    static async launch({ executable = 'firefox-esr', viewport, env = process.env }) {
        const profile = mkdtempSync(join(tmpdir(), 'tapedrill-firefox-'));
        writeFileSync(join(profile, 'user.js'), Object.entries(PREFS)
            .map(([name, value]) => `user_pref(${JSON.stringify(name)}, ${JSON.stringify(value)});\n`).join(''));
        const child = spawn(executable, ['--headless', '--marionette', '--no-remote', '--profile', profile,
            `--window-size=${viewport.width},${viewport.height}`, 'about:blank'],
        { env, stdio: ['ignore', 'pipe', 'pipe'] });
        const browser = new Firefox(child, profile);
        const portFile = join(profile, 'MarionetteActivePort');
        await waitFor(() => existsSync(portFile) && readFileSync(portFile, 'utf8').trim(), START_TIMEOUT_MS,
            () => `Firefox opened no Marionette port: ${browser.log.slice(-2000)}`);
        await browser.connect(Number(readFileSync(portFile, 'utf8').trim()));
        await browser.command('WebDriver:NewSession', { capabilities: { pageLoadStrategy: 'none' } });
        await browser.fitViewport(viewport);
        return browser;
    }

    constructor(child, profile) {
        super('firefox');
        this.child = child;
        this.profile = profile;
        this.replies = new Replies();
        childLines(child, (line) => this.hear(line));
    }

    // Page lines: "console.error: ...", "JavaScript error: url, line n: ...", and the
    // content-security warnings.
    hear(line) {
        this.log += line + '\n';
        if (FIREFOX_NOISE.test(line))
            return;
        const level = /^(console\.error|JavaScript error|Content-Security-Policy)/.test(line) ? 'error'
            : /^(console\.warn|JavaScript warning)/.test(line) ? 'warning' : 'info';
        this.messages.push({ level, text: line });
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

    command(name, parameters = {}) {
        return this.replies.call(name, (id) => {
            const body = Buffer.from(JSON.stringify([0, id, name, parameters]));
            this.socket.write(`${body.length}:`);
            this.socket.write(body);
        });
    }

    // The common WebDriver commands under Marionette's names.
    navigate(url) {
        return this.command('WebDriver:Navigate', { url });
    }

    async execute(script, args = []) {
        return (await this.command('WebDriver:ExecuteScript', { script, args })).value;
    }

    async screenshotPng() {
        const { value } = await this.command('WebDriver:TakeScreenshot', { full: false, hash: false, scroll: false });
        return Buffer.from(value, 'base64');
    }

    performActions(actions) {
        return this.command('WebDriver:PerformActions', { actions });
    }

    setWindowRect(rect) {
        return this.command('WebDriver:SetWindowRect', rect);
    }

    async close() {
        await this.command('Marionette:Quit', { flags: ['eForceQuit'] }).catch(() => this.child.kill('SIGKILL'));
        this.socket?.destroy();
        await new Promise((resolve) => this.child.exitCode !== null ? resolve() : this.child.on('exit', resolve));
        rmSync(this.profile, { recursive: true, force: true });
    }
}
