// SPDX-License-Identifier: GPL-3.0-or-later
// Commands sent to a browser over one connection and matched with their replies by id
// (the DevTools protocol, Marionette): each fails when no reply comes in time, and all
// that wait fail together when the connection goes, as does every command after.
import { COMMAND_TIMEOUT_MS } from './common.mjs';

export class Replies {
    constructor() {
        this.nextId = 1;
        this.waiting = new Map();
        this.gone = null; // why the connection went
    }

    // Sends the command through `write(id)` and resolves with its reply's result.
    call(name, write) {
        if (this.gone)
            return Promise.reject(new Error(`${name}: ${this.gone}`));
        const id = this.nextId++;
        return new Promise((resolve, reject) => {
            const timer = setTimeout(() => {
                this.waiting.delete(id);
                reject(new Error(`${name}: no answer in ${COMMAND_TIMEOUT_MS} ms (page hung?)`));
            }, COMMAND_TIMEOUT_MS);
            this.waiting.set(id, { resolve, reject, timer, name });
            write(id);
        });
    }

    // The reply to command `id`: an error text, or the result.
    settle(id, error, result) {
        const waiting = this.waiting.get(id);
        if (!waiting)
            return;
        this.waiting.delete(id);
        clearTimeout(waiting.timer);
        if (error)
            waiting.reject(new Error(`${waiting.name}: ${error}`));
        else
            waiting.resolve(result);
    }

    // The connection has gone.
    failAll(message) {
        this.gone ??= message;
        for (const { reject, timer } of this.waiting.values()) {
            clearTimeout(timer);
            reject(new Error(message));
        }
        this.waiting.clear();
    }
}
