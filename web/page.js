// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the program in the page, and speaks for it where it cannot: when the browser
// lacks what it needs, when its files do not arrive, and once the drill has ended.
import { fail, offerReload, reload, showEnd, showScreen, showStatus } from './views.js';
import { fitWindow } from './fit.js';
import { keepForOffline } from './offline.js';
import { startProgram } from './program.js';

const screen = document.getElementById('screen');
// The page's colour, said once in its theme colour.
document.documentElement.style.setProperty('--page-colour',
    document.querySelector('meta[name="theme-color"]').content);
fitWindow(screen);

offerReload();
showStatus();
if (typeof WebAssembly !== 'object') {
    fail('webassembly');
} else {
    let started = false;
    const registerWorker = keepForOffline(() => started, reload);
    startProgram(screen, document.getElementById('announcements'), {
        started: () => {
            started = true;
            showScreen();
            registerWorker();
        },
        ended: showEnd,
        failed: fail,
    }).then((restart) => {
        if (restart)
            offerReload(restart);
    });
}
