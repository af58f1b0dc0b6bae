// SPDX-License-Identifier: GPL-3.0-or-later
// Loads the program (tapedrill.js, tapedrill.wasm) and runs it on the page's window:
// its controls are the window's elements, its picture the canvas under them. A click
// is the one way a button is pressed (a screen reader activating a button sends one);
// a click that comes while the program waits between dots is queued for it, and the
// waiting program runs it at once.
import { announcer } from './announcer.js';

// Keys a button or box of the window leaves to the program: Enter and Esc do nothing
// there (a native button would click on Enter), except to an input method composing.
function keepKeys(screen) {
    screen.addEventListener('keydown', (event) => {
        if ((event.key === 'Enter' || event.key === 'Escape') && !event.isComposing && event.keyCode !== 229)
            event.preventDefault();
    });
}

// events: started() once the first question is under way, ended(score, rightAnswers)
// when the drill ends, failed(kind, detail) with 'load' (its files did not arrive),
// 'start' (it could not start) or 'stopped' (it broke off while running). Resolves to
// restart(), which starts a fresh run in place, or null where the program did not load.
export async function startProgram(screen, announcements, events) {
    const loaded = [...screen.children].map((element) => element.cloneNode(true));
    let started = false;
    let program;
    const hooks = {
        announce: announcer(announcements),
        ended: (score, rightAnswers) => events.ended(score, rightAnswers),
        pressQueue: [],
        pressQueued: null,
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        onAbort: (what) => events.failed(started ? 'stopped' : 'start', String(what)),
    };
    try {
        const { default: createProgram } = await import('./tapedrill.js');
        program = await createProgram(hooks);
    } catch (error) {
        events.failed('load', String(error && error.message ? error.message : error));
        return null;
    }
    let buttons = [];
    screen.addEventListener('click', (event) => {
        const button = buttons.indexOf(event.target.closest('button'));
        if (button < 0)
            return;
        if (hooks.pressQueued) {
            hooks.pressQueue.push(button);
            hooks.pressQueued();
        } else {
            program._tapedrill_press(button);
        }
    });
    keepKeys(screen);
    const run = () => {
        hooks.pressQueue.length = 0;
        const ids = program.UTF8ToString(program._tapedrill_new_run(window.devicePixelRatio || 1));
        buttons = ids.split(' ').map((id) => document.getElementById(id));
        program._tapedrill_activate();
    };
    try {
        // The window's faces before its first frame: no text is laid out twice.
        await Promise.all([...document.fonts].map((face) => face.load()));
        events.started();
        run();
        started = true;
    } catch (error) {
        events.failed('start', String(error && error.message ? error.message : error));
        return null;
    }
    return () => {
        screen.replaceChildren(...loaded.map((element) => element.cloneNode(true)));
        events.started();
        run();
    };
}
