// SPDX-License-Identifier: GPL-3.0-or-later
// The page shows one of four views: the window, the loading note, the end of the drill
// or why it cannot run.
import { FAILURES, endText } from './messages.js';

const screen = document.getElementById('frame');
const status = document.getElementById('status');
const ended = document.getElementById('ended');
const failed = document.getElementById('failed');

function show(view) {
    for (const element of [screen, status, ended, failed])
        element.hidden = element !== view;
}

export const showScreen = () => show(screen);
export const showStatus = () => show(status);

export function showEnd(score, rightAnswers) {
    document.getElementById('result').textContent = endText(score, rightAnswers);
    show(ended);
    document.getElementById('again').focus();
}

// Set once the page reloads: a download the reload cuts off is no failure to show.
let leaving = false;

export function reload() {
    leaving = true;
    location.reload();
}

// The first failure is the one to tell: what follows from it says less.
export function fail(kind, detail = '') {
    if (leaving || !failed.hidden)
        return;
    const failure = FAILURES[kind];
    document.getElementById('why-ja').textContent = failure.why[0];
    document.getElementById('why-en').textContent = failure.why[1];
    document.getElementById('detail').textContent = detail;
    document.getElementById('tries').replaceChildren(...failure.tries.map(([ja, en]) => {
        const item = document.createElement('li');
        const english = document.createElement('span');
        english.lang = 'en';
        english.textContent = en;
        item.append(ja, document.createElement('br'), english);
        return item;
    }));
    failed.dataset.kind = kind;
    show(failed);
}

// The end's button starts the drill again: in place once the program runs (`restart`),
// else by loading the page again.
let again = reload;

export function offerReload(restart = undefined) {
    if (restart) {
        again = restart;
        return;
    }
    document.getElementById('reload').addEventListener('click', reload);
    document.getElementById('again').addEventListener('click', () => again());
}
