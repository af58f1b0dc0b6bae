// SPDX-License-Identifier: GPL-3.0-or-later
// The browser engines the page is tested in, and how each is started.
import { spawn } from 'node:child_process';
import { Chromium } from './cdp.mjs';
import { Firefox } from './marionette.mjs';
import { WebKit } from './webdriver.mjs';

const XVFB_TIMEOUT_MS = 10000;

// The environment of a browser on the given X display, or on none.
export function onDisplay(display) {
    const env = { ...process.env };
    delete env.WAYLAND_DISPLAY;
    if (display)
        env.DISPLAY = display;
    else
        delete env.DISPLAY;
    return env;
}

export const ENGINES = {
    // Headless, with its own software rendering: no display needed.
    chromium: {
        launch: ({ viewport, extraArgs }) => Chromium.launch({
            executable: process.env.CHROMIUM || '/usr/bin/chromium', viewport, extraArgs,
        }),
    },
    // Headless as well, but its WebGL is drawn through the X display's GL.
    firefox: {
        launch: ({ viewport, display }) => Firefox.launch({
            executable: process.env.FIREFOX || 'firefox-esr', viewport, env: onDisplay(display),
        }),
    },
    // Safari's engine: MiniBrowser on the X display, under WebKitWebDriver.
    webkit: {
        launch: ({ viewport, display }) => WebKit.launch({
            driver: process.env.WEBKIT_WEBDRIVER || 'WebKitWebDriver',
            browser: process.env.WEBKIT_BROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
            viewport, env: onDisplay(display),
        }),
    },
};

// A virtual X display of its own (Xvfb picks a free number and says it on a pipe).
export function startXvfb() {
    const child = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
        { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
    let log = '';
    child.stderr.on('data', (chunk) => { log += chunk; });
    return new Promise((resolve, reject) => {
        const timer = setTimeout(() => {
            child.kill();
            reject(new Error(`Xvfb did not start: ${log}`));
        }, XVFB_TIMEOUT_MS);
        child.on('error', reject);
        child.stdio[3].on('data', (chunk) => {
            clearTimeout(timer);
            resolve({
                display: `:${String(chunk).trim()}`,
                close: () => new Promise((done) => {
                    child.on('exit', done);
                    child.kill();
                }),
            });
        });
    });
}
