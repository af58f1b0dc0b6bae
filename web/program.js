// SPDX-License-Identifier: GPL-3.0-or-later
// Loads the program (tapedrill.js, tapedrill.wasm) through Qt's loader and starts it
// in the page's screen element.
import { standInsFor } from './stand-ins.js';

function loadScript(src) {
    return new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = src;
        script.addEventListener('load', resolve);
        script.addEventListener('error', () => reject(new Error(src)));
        document.head.append(script);
    });
}

// events: started() once the program runs, ended(score, rightAnswers) when the drill
// ends, failed(kind, detail) with 'load' (its files did not arrive), 'start' (it
// could not start) or 'stopped' (it broke off while running).
export async function startProgram(screen, accessibleLayer, events) {
    let started = false;
    const failure = (what) => events.failed(started ? 'stopped' : 'load', String(what));
    try {
        await loadScript('qtloader.js');
        await loadScript('tapedrill.js');
    } catch (error) {
        events.failed('load', error.message);
        return;
    }
    try {
        await window.qtLoad({
            qt: {
                entryFunction: window.tapedrill_entry,
                containerElements: [screen],
                onLoaded: () => {
                    started = true;
                    events.started();
                },
                onExit: (exit) => {
                    if (exit.crashed)
                        failure(exit.text);
                },
            },
            // The window's controls for screen readers, which the program keeps up to date.
            tapedrillStandIns: standInsFor(accessibleLayer, screen),
            print: (text) => console.log(text),
            printErr: (text) => console.warn(text),
            // Called by the program when it cannot start, with the reason.
            tapedrillFailed: (why) => events.failed('start', why),
            // Called by the program when the drill ends (Quit, or Next after the last
            // question), with the score reached and the number of questions answered right.
            tapedrillEnded: events.ended,
        });
    } catch (error) {
        failure(error && error.message ? error.message : error);
    }
}
