// SPDX-License-Identifier: GPL-3.0-or-later
// Loads the program (tapedrill.js, tapedrill.wasm) and runs it on the page's window:
// its controls are the window's elements, its picture the canvas under them. A click
// is the one way a button is pressed (a screen reader activating a button sends one);
// a click that comes while the program waits between dots is queued for it, and the
// waiting program runs it at once.
import { announcer } from './announcer.js';
import { pictureOn } from './picture.js';

// The window's keys: Enter and Esc do nothing (a native button would click on Enter),
// except to an input method composing; Tab goes round the window's controls in their
// order (the page's), from the last back to the first, as in the desktop's window.
function keepKeys(screen) {
    screen.addEventListener('keydown', (event) => {
        if (event.isComposing || event.keyCode === 229)
            return;
        if (event.key === 'Enter' || event.key === 'Escape') {
            event.preventDefault();
        } else if (event.key === 'Tab' && !event.altKey && !event.ctrlKey && !event.metaKey) {
            const stops = [...screen.querySelectorAll('button, input')].filter((e) => !e.disabled && !e.hidden);
            const at = stops.indexOf(document.activeElement);
            const end = event.shiftKey ? 0 : stops.length - 1;
            if (at === end) {
                event.preventDefault();
                stops[stops.length - 1 - end].focus({ preventScroll: true });
            }
        }
    });
}

// Device pixels per CSS pixel of the window: the screen's, times the page's scale
// where it is shown scaled to fit (fit.js).
const pixelRatio = () => (window.devicePixelRatio || 1) * (window.visualViewport?.scale ?? 1);

// events: started() once the first question is under way, ended(score, rightAnswers)
// when the drill ends, failed(kind, detail) with 'load' (its files did not arrive),
// 'start' (it could not start) or 'stopped' (it broke off while running). Resolves to
// restart(), which starts a fresh run in place, or null where the program did not load.
export async function startProgram(screen, announcements, events) {
    const loaded = [...screen.children].map((element) => element.cloneNode(true));
    let loadedProgram = false;
    let started = false;
    let program;
    const hooks = {
        announce: announcer(announcements),
        picture: null,
        ended: (score, rightAnswers) => events.ended(score, rightAnswers),
        pressQueue: [],
        pressQueued: null,
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        // Before the program is in, its download or compilation failed.
        onAbort: (what) => events.failed(started ? 'stopped' : loadedProgram ? 'start' : 'load', String(what)),
    };
    try {
        const { default: createProgram } = await import('./tapedrill.js');
        program = await createProgram(hooks);
        loadedProgram = true;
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
        hooks.picture?.stop();
        hooks.picture = pictureOn(document.getElementById('picture'), pixelRatio);
        const ids = program.UTF8ToString(program._tapedrill_new_run(pixelRatio()));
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
