// SPDX-License-Identifier: GPL-3.0-or-later
// Headless Chromium driven over the DevTools protocol through a pipe (file
// descriptors 3 and 4, messages ended by a NUL byte): no port, no WebSocket. Besides
// the common part it offers all that driver.mjs names: the browser's accessibility,
// network emulation, a touch screen, phones' and tablets' viewports and the app
// manifest.
import { spawn } from 'node:child_process';
import { endProcess, keyOf, temporaryFolder } from './common.mjs';
import { Driver } from './driver.mjs';
import { Replies } from './replies.mjs';

export class Chromium extends Driver {
    // extraArgs: further switches, such as --disable-webgl.
    static async launch({ executable = 'chromium', viewport, extraArgs = [] }) {
        const profile = temporaryFolder('chromium');
        const args = [
            '--headless', '--no-sandbox', '--disable-gpu', '--enable-unsafe-swiftshader',
            '--disable-quic', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync', '--disable-extensions',
            '--hide-scrollbars', '--mute-audio', `--user-data-dir=${profile.dir}`,
            `--window-size=${viewport.width},${viewport.height}`, ...extraArgs,
            '--remote-debugging-pipe', 'about:blank',
        ];
        const child = spawn(executable, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
        const browser = new Chromium(child, profile);
        browser.viewport = viewport;
        child.stderr.on('data', (chunk) => { browser.log += chunk; });
        try {
            const { targetInfos } = await browser.send('Target.getTargets');
            const page = targetInfos.find((t) => t.type === 'page');
            const { sessionId } = await browser.send('Target.attachToTarget', { targetId: page.targetId, flatten: true });
            browser.session = sessionId;
            for (const domain of ['Runtime', 'Page', 'Network', 'Log'])
                await browser.page(`${domain}.enable`);
            await browser.page('Network.setCacheDisabled', { cacheDisabled: true });
            await browser.page('Emulation.setDeviceMetricsOverride',
                { width: viewport.width, height: viewport.height, deviceScaleFactor: 1, mobile: false });
        } catch (error) {
            await browser.close();
            throw error;
        }
        return browser;
    }

    constructor(child, profile) {
        super('chromium');
        this.child = child;
        this.profile = profile;
        this.replies = new Replies();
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
        child.on('error', (error) => this.replies.failAll(`Chromium did not start: ${error.message}`));
        for (const pipe of [child.stdio[3], child.stdio[4]])
            pipe.on('error', (error) => this.replies.failAll(`Chromium's pipe broke: ${error.message}`));
    }

    // The page's console, its uncaught errors, and what the browser logs about it
    // (refused content, failed loads, ...).
    hear(method, params) {
        if (method === 'Runtime.exceptionThrown') {
            const d = params.exceptionDetails;
            this.console.push({ level: 'error', text: `uncaught ${d.exception?.description || d.text}` });
        } else if (method === 'Runtime.consoleAPICalled') {
            const text = params.args.map((a) => a.value ?? a.description ?? '').join(' ');
            const level = { error: 'error', assert: 'error', warning: 'warning' }[params.type] ?? 'info';
            this.console.push({ level, text: `console.${params.type}: ${text}` });
        } else if (method === 'Log.entryAdded') {
            const { level, source, text, url } = params.entry;
            this.console.push({ level: level === 'verbose' ? 'info' : level, text: `${source}: ${text}${url ? ` (${url})` : ''}` });
        }
    }

    receive(message) {
        if (message.id === undefined) {
            this.hear(message.method, message.params);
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

    open(url) {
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

    // Reaches the page as touch once setTouchScreen(true) is on.
    async tap(x, y) {
        await this.page('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
        await this.page('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    }

    async type(keys) {
        for (const name of keys) {
            const { key, code, keyCode, text, shift } = keyOf(name);
            const event = { key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode, modifiers: shift ? 8 : 0 };
            await this.page('Input.dispatchKeyEvent', text ? { type: 'keyDown', ...event, text } : { type: 'rawKeyDown', ...event });
            await this.page('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
        }
    }

    async compose(text) {
        for (let end = 1; end <= text.length; ++end)
            await this.page('Input.imeSetComposition', { text: text.slice(0, end), selectionStart: end, selectionEnd: end });
        await this.page('Input.insertText', { text });
    }

    setOffline(offline) {
        return this.page('Network.emulateNetworkConditions',
            { offline, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    }

    // The HTTP cache, which the tab starts without, used (or not) from now on.
    useHttpCache(on) {
        return this.page('Network.setCacheDisabled', { cacheDisabled: !on });
    }

    // A network as slow as `conditions` says: { latencyMs, downKbps, upKbps }, kbit as
    // 1,024 bits; null for the machine's own.
    setNetwork(conditions) {
        const rate = (kbps) => (kbps * 1024) / 8;
        return this.page('Network.emulateNetworkConditions', conditions
            ? { offline: false, latency: conditions.latencyMs, downloadThroughput: rate(conditions.downKbps), uploadThroughput: rate(conditions.upKbps) }
            : { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    }

    // The page's origin given only `bytes` of storage (null: the browser's own quota).
    async setQuota(bytes) {
        const origin = await this.evaluate('location.origin');
        return this.page('Storage.overrideQuotaForOrigin', bytes === null ? { origin } : { origin, quotaSize: bytes });
    }

    setTouchScreen(on) {
        return this.page('Emulation.setTouchEmulationEnabled', on ? { enabled: true, maxTouchPoints: 5 } : { enabled: false });
    }

    // The accessibility tree's nodes of the elements, found through their DOM nodes.
    async accessibility(selector) {
        const { root } = await this.page('DOM.getDocument', { depth: 0 });
        const { nodeIds } = await this.page('DOM.querySelectorAll', { nodeId: root.nodeId, selector });
        const elements = [];
        for (const nodeId of nodeIds)
            elements.push((await this.page('DOM.describeNode', { nodeId })).node.backendNodeId);
        await this.page('Accessibility.enable');
        const { nodes } = await this.page('Accessibility.getFullAXTree');
        const byId = new Map(nodes.map((n) => [n.nodeId, n]));
        const byElement = new Map(nodes.filter((n) => n.backendDOMNodeId).map((n) => [n.backendDOMNodeId, n]));
        const text = (n) => (n.role?.value === 'StaticText' ? n.name?.value ?? ''
            : (n.childIds ?? []).map((id) => byId.get(id)).filter(Boolean).map(text).join(''));
        return elements.map((id) => {
            const node = byElement.get(id);
            if (!node)
                return { role: null, name: '', text: '' };
            return { role: node.ignored ? 'ignored' : node.role?.value ?? '', name: node.name?.value ?? '', text: text(node) };
        });
    }

    // The deepest node of the accessibility tree that says it is focused.
    async focused() {
        await this.page('Accessibility.enable');
        const { nodes } = await this.page('Accessibility.getFullAXTree');
        const node = nodes.filter((n) => !n.ignored && n.properties?.some((p) => p.name === 'focused' && p.value.value)).at(-1);
        if (!node)
            return { role: null, name: '', value: null };
        const role = node.role?.value ?? '';
        return { role, name: node.name?.value ?? '', value: role === 'textbox' ? node.value?.value ?? '' : null };
    }

    async setDevice(device) {
        const portrait = device && device.height > device.width;
        await this.page('Emulation.setDeviceMetricsOverride', device ? {
            ...device, mobile: true,
            screenOrientation: portrait ? { type: 'portraitPrimary', angle: 0 } : { type: 'landscapePrimary', angle: 90 },
        } : { ...this.viewport, deviceScaleFactor: 1, mobile: false });
        await this.setTouchScreen(!!device);
    }

    async installability() {
        const { installabilityErrors } = await this.page('Page.getInstallabilityErrors');
        const { errors } = await this.page('Page.getAppManifest');
        return {
            errors: installabilityErrors.map((e) => JSON.stringify(e)),
            manifestErrors: errors.map((e) => JSON.stringify(e)),
        };
    }

    async close() {
        await endProcess(this.child, () => this.send('Browser.close'));
        this.profile.remove();
    }
}
