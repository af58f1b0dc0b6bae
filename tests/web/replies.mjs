// SPDX-License-Identifier: GPL-3.0-or-later
// Commands sent to a browser over one connection and matched with their replies by id
// (the DevTools protocol, Marionette): each fails when no reply comes in time, and all
// that wait fail together when the connection goes.

export const COMMAND_TIMEOUT_MS = 30000;

export class Replies {
    constructor() {
        this.nextId = 1;
        this.waiting = new Map();
    }

    // Sends the command through `write(id)` and resolves with its reply's result.
    call(name, write) {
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

    failAll(message) {
        for (const { reject, timer } of this.waiting.values()) {
            clearTimeout(timer);
            reject(new Error(message));
        }
        this.waiting.clear();
    }
}
