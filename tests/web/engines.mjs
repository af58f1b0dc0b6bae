// SPDX-License-Identifier: GPL-3.0-or-later
// The browser engines the page is tested in: how each is started and what the page is
// tried without; what each driver offers beyond the common part, its class says
// (driver.mjs).
import { execFileSync, spawn } from 'node:child_process';
import { Chromium } from './cdp.mjs';
import { endProcess } from './common.mjs';
import { Firefox } from './marionette.mjs';
import { WebKit } from './webdriver.mjs';

const XVFB_TIMEOUT_MS = 10000;
// The virtual display's screen, the one that the checks of the program on X use too.
export const SCREEN = { width: 1280, height: 1024 };

// WebKitGTK's MiniBrowser lives under the host's multiarch library folder.
function miniBrowser() {
    const multiarch = execFileSync('dpkg-architecture', ['-qDEB_HOST_MULTIARCH'], { encoding: 'utf8' }).trim();
    return `/usr/lib/${multiarch}/webkit2gtk-4.1/MiniBrowser`;
}

// The environment of a browser on the given X display, or on none.
function displayEnv(display) {
    const env = { ...process.env };
    delete env.WAYLAND_DISPLAY;
    if (display)
        env.DISPLAY = display;
    else
        delete env.DISPLAY;
    return env;
}

// launch({ viewport, display, extraArgs }) starts the engine with a tab of that viewport;
// onDisplay: whether it needs the X display. withoutWebGl, withoutWebAssembly: launch
// options that leave it without that, or null where it is not tried.
export const ENGINES = {
    // Headless, with its own software rendering: no display needed.
    chromium: {
        launch: ({ viewport, extraArgs }) => Chromium.launch({
            executable: process.env.CHROMIUM || 'chromium', viewport, extraArgs,
        }),
        onDisplay: false,
        withoutWebGl: { extraArgs: ['--disable-webgl'] },
        // Without a JIT, as in the locked-down modes of some browsers, there is no WebAssembly.
        withoutWebAssembly: { extraArgs: ['--js-flags=--jitless'] },
    },
    // Headless as well, but its WebGL is drawn through the X display's GL: with no
    // display it has none.
    firefox: {
        launch: ({ viewport, display }) => Firefox.launch({
            executable: process.env.FIREFOX || 'firefox-esr', viewport, env: displayEnv(display),
        }),
        onDisplay: true,
        withoutWebGl: { display: null },
        withoutWebAssembly: null,
    },
    // Safari's engine: MiniBrowser on the X display, under WebKitWebDriver.
    webkit: {
        launch: ({ viewport, display }) => WebKit.launch({
            driver: process.env.WEBKIT_WEBDRIVER || 'WebKitWebDriver',
            browser: process.env.WEBKIT_BROWSER || miniBrowser(),
            viewport, env: displayEnv(display),
        }),
        onDisplay: true,
        withoutWebGl: null,
        withoutWebAssembly: null,
    },
};

// A virtual X display of its own (Xvfb picks a free number and says it on a pipe). It
// never resets, as it would when its last client leaves: a browser starting meanwhile
// could be turned away.
export function startXvfb() {
    const child = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${SCREEN.width}x${SCREEN.height}x24`, '-nolisten', 'tcp', '-noreset'],
        { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
    let log = '';
    child.stderr.on('data', (chunk) => { log += chunk; });
    return new Promise((resolve, reject) => {
        const timer = setTimeout(() => {
            endProcess(child).then(() => reject(new Error(`Xvfb did not start: ${log}`)));
        }, XVFB_TIMEOUT_MS);
        child.on('error', (error) => {
            clearTimeout(timer);
            reject(error);
        });
        child.stdio[3].on('data', (chunk) => {
            clearTimeout(timer);
            resolve({ display: `:${String(chunk).trim()}`, close: () => endProcess(child) });
        });
    });
}
