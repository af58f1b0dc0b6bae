// SPDX-License-Identifier: GPL-3.0-or-later
// The driver's common part in terms of W3C WebDriver commands, which Firefox's
// Marionette and WebKitWebDriver both speak under their own transports. A subclass
// supplies `command(name, parameters)` for the commands named below.
import { keyOf } from './common.mjs';
import { Driver } from './driver.mjs';
import { decodePng, encodePng } from './png.mjs';

const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf'; // the key of an element's reference

export class W3cDriver extends Driver {
    // The W3C commands each transport must carry: Navigate, ExecuteScript,
    // TakeScreenshot, PerformActions, SetWindowRect, DeleteSession, FindElements, and
    // GetComputedRole and GetComputedLabel of an element { id }.
    command(name) {
        return this.lacks(`W3C command ${name}`);
    }

    open(url) {
        return this.command('Navigate', { url });
    }

    // Scripts run as function bodies; a promise they return is awaited.
    evaluate(expression) {
        return this.command('ExecuteScript', { script: `return (${expression});`, args: [] });
    }

    // The role and label WebDriver computes for each element; the text from the DOM.
    async accessibility(selector) {
        const found = await this.command('FindElements', { using: 'css selector', value: selector });
        const texts = await this.command('ExecuteScript', {
            script: 'return [...document.querySelectorAll(arguments[0])].map((e) => e.textContent);', args: [selector],
        });
        const rows = [];
        for (const [i, element] of found.entries()) {
            const id = element[ELEMENT];
            // WebKit computes nothing for an element it does not show; nor does it
            // then expose one.
            const computed = (name) => this.command(name, { id }).catch(() => null);
            rows.push({ role: await computed('GetComputedRole'), name: await computed('GetComputedLabel') ?? '', text: texts[i] });
        }
        return rows;
    }

    // The page's active element, with the role and label WebDriver computes for it.
    async focused() {
        const id = (await this.command('GetActiveElement'))[ELEMENT];
        const computed = (name) => this.command(name, { id }).catch(() => null);
        const role = await computed('GetComputedRole');
        const value = role === 'textbox' ? await this.evaluate('document.activeElement.value') : null;
        return { role, name: await computed('GetComputedLabel') ?? '', value };
    }

    // The window is sized so that the page's viewport is as asked.
    async fitViewport(viewport) {
        await this.command('SetWindowRect', { width: viewport.width, height: viewport.height });
        const [innerWidth, innerHeight] = await this.evaluate('[window.innerWidth, window.innerHeight]');
        await this.command('SetWindowRect', {
            width: 2 * viewport.width - innerWidth, height: 2 * viewport.height - innerHeight,
        });
    }

    // The whole viewport is taken and the area cut out here: W3C screenshots of an
    // element exist, of an area not.
    async screenshot(area = undefined) {
        const whole = Buffer.from(await this.command('TakeScreenshot'), 'base64');
        if (!area)
            return whole;
        const image = decodePng(whole);
        return encodePng(area.width, area.height, (x, y) => image.rgb(area.x + x, area.y + y));
    }

    pointer(type, x, y) {
        return this.command('PerformActions', {
            actions: [{
                type: 'pointer', id: type, parameters: { pointerType: type },
                actions: [
                    { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 },
                    { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 },
                ],
            }],
        });
    }

    click(x, y) {
        return this.pointer('mouse', x, y);
    }

    tap(x, y) {
        return this.pointer('touch', x, y);
    }

    async type(keys) {
        for (const name of keys) {
            const { webdriver: value, shift } = keyOf(name);
            const press = [{ type: 'keyDown', value }, { type: 'keyUp', value }];
            const SHIFT = '\uE008';
            await this.command('PerformActions', {
                actions: [{
                    type: 'key', id: 'keyboard',
                    actions: shift ? [{ type: 'keyDown', value: SHIFT }, ...press, { type: 'keyUp', value: SHIFT }] : press,
                }],
            });
        }
    }
}
