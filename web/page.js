// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the program in the page, and speaks for it where it cannot: when the browser
// lacks what it needs, when its files do not arrive or arrive slowly, and once the drill
// has ended.
import { fail, holdReloadFor, offerReload, reload, showCannotReopen, showEnd, showScreen, showSlow, showStatus } from './views.js';
import { fitWindow } from './fit.js';
import { canReopen, dropKept, keepForOffline } from './offline.js';
import { startProgram } from './program.js';

// How long a download may take before the page says that it is slow: on a slow phone
// network the page is drawing by then.
const SLOW_MS = 8000;

const screen = document.getElementById('screen');
// The page's colour, said once in its theme colour.
document.documentElement.style.setProperty('--page-colour',
    document.querySelector('meta[name="theme-color"]').content);
fitWindow(screen);

// What もう一度はじめる does: a fresh run in place once the program runs (restartInPlace,
// which the program gives), else the page opened again where it can be, else the end
// page stays with its result and says why.
let restartInPlace = null;
async function again() {
    if (restartInPlace)
        restartInPlace();
    else if (await canReopen())
        reload();
    else
        showCannotReopen();
}

offerReload(again);
showStatus();
if (typeof WebAssembly !== 'object') {
    fail('webassembly');
} else {
    let started = false;
    let dropping = null;
    const slow = setTimeout(showSlow, SLOW_MS);
    const registerWorker = keepForOffline(() => started, reload);
    startProgram(screen, document.getElementById('announcements'), {
        started: () => {
            started = true;
            clearTimeout(slow);
            showScreen();
            registerWorker();
        },
        ended: showEnd,
        // Whatever broke, the copy of the page's files it came from is dropped, so that
        // reloading fetches them whole.
        failed: (kind, detail) => {
            clearTimeout(slow);
            fail(kind, detail);
            if (!dropping)
                holdReloadFor(dropping = dropKept());
        },
    }).then((restart) => {
        restartInPlace = restart;
    });
}
