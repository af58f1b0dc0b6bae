// SPDX-License-Identifier: GPL-3.0-or-later
// What a browser driver offers the test, whatever the engine. Places are CSS pixels of
// the viewport, which every driver shows at scale 1. Each engine's driver (cdp.mjs,
// marionette.mjs, webdriver.mjs) implements the common part; the rest it offers by
// implementing it, and the others refuse.

// What a driver may offer besides the common part, by the methods that carry it.
const OFFERS = {
    accessibility: ['accessibility', 'focused'],
    offline: ['setOffline'],
    throttle: ['setNetwork'],
    quota: ['setQuota'],
    touch: ['setTouchScreen'],
    device: ['setDevice'],
    install: ['installability'],
    compose: ['compose'],
};

export class Driver {
    constructor(name) {
        this.name = name;
        // What the page said: its console, its uncaught errors, and what the browser
        // reported about it, as { level: 'error' | 'warning' | 'info', text }.
        this.console = [];
        // The browser's own output, for the message when it fails.
        this.log = '';
    }

    // Starts loading `url` in the tab; does not wait for the page.
    open(url) {
        return this.lacks(`open(${url})`);
    }

    // A mouse press and release at one point.
    click(x, y) {
        return this.lacks(`click(${x}, ${y})`);
    }

    // A finger down and up at one point.
    tap(x, y) {
        return this.lacks(`tap(${x}, ${y})`);
    }

    // Presses and releases each key in turn: digits, or names that common.mjs keyOf knows.
    type(keys) {
        return this.lacks(`type(${keys})`);
    }

    // A PNG of an area of the viewport, { x, y, width, height }, or of all of it.
    screenshot(area = undefined) {
        return this.lacks(`screenshot(${JSON.stringify(area)})`);
    }

    // The value of a JavaScript expression in the page; a promise is awaited.
    evaluate(expression) {
        return this.lacks(`evaluate(${expression})`);
    }

    close() {
        return this.lacks('close()');
    }

    // What this driver offers of OFFERS: what its class implements.
    get offers() {
        return Object.keys(OFFERS).filter((offer) => OFFERS[offer].every((method) => this[method] !== Driver.prototype[method]));
    }

    // Offered as 'accessibility': for each element that the CSS
    // `selector` picks, in document order, what the browser's accessibility makes of it:
    // { role, name, text }, the text being what it holds for a reader to read.
    accessibility(selector) {
        return this.lacks(`accessibility(${selector})`);
    }

    // Offered as 'accessibility': what the browser's accessibility
    // reports as focused, { role, name, value }, the value a text box's (else null).
    focused() {
        return this.lacks('focused()');
    }

    // Offered as 'offline': the network cut off (or back).
    setOffline(offline) {
        return this.lacks(`setOffline(${offline})`);
    }

    // The browser's HTTP cache used (or not) from now on: on, unless the driver turns it
    // off, as the DevTools protocol's does.
    async useHttpCache(on) {
        if (!on)
            await this.lacks('useHttpCache(false)');
    }

    // Offered as 'throttle': a network of { latencyMs, downKbps, upKbps } (null: none).
    setNetwork(conditions) {
        return this.lacks(`setNetwork(${JSON.stringify(conditions)})`);
    }

    // Offered as 'quota': only `bytes` of storage for the page's origin (null: the
    // browser's own).
    setQuota(bytes) {
        return this.lacks(`setQuota(${bytes})`);
    }

    // Offered as 'touch': a touch screen and no mouse (or back).
    setTouchScreen(on) {
        return this.lacks(`setTouchScreen(${on})`);
    }

    // Offered as 'device': the viewport of a phone or tablet,
    // { width, height, deviceScaleFactor }, held as its shape says and touched, not
    // clicked; null goes back to the viewport the browser was started with.
    setDevice(device) {
        return this.lacks(`setDevice(${JSON.stringify(device)})`);
    }

    // Offered as 'compose': an input method's composition of `text` in the focused box,
    // shown as it is composed, then committed.
    compose(text) {
        return this.lacks(`compose(${text})`);
    }

    // Offered as 'install': what keeps the page from being
    // installed as an app, and what is wrong in its manifest, as two lists of texts.
    installability() {
        return this.lacks('installability()');
    }

    async lacks(what) {
        throw new Error(`${this.name}: its driver offers no ${what}`);
    }
}
