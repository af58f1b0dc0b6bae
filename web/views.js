// SPDX-License-Identifier: GPL-3.0-or-later
// The page shows one of four views: the window, the loading note, the end of the drill
// or why it cannot run.
import { CANNOT_REOPEN, FAILURES, SLOW, endText } from './messages.js';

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
// What has to be done before the page may reload (dropping a broken copy of its files).
let beforeReload = Promise.resolve();

export function holdReloadFor(promise) {
    beforeReload = promise;
}

export async function reload() {
    leaving = true;
    await beforeReload;
    location.reload();
}

// Two lines, Japanese and English, as a paragraph's content.
function bilingual(element, [ja, en]) {
    const english = document.createElement('span');
    english.lang = 'en';
    english.textContent = en;
    element.replaceChildren(ja, document.createElement('br'), english);
    return element;
}

// A download that takes long is said in both languages under the loading note, with a
// way to reload.
export function showSlow() {
    if (status.hidden || document.getElementById('slow'))
        return;
    const note = bilingual(Object.assign(document.createElement('span'), { id: 'slow' }), SLOW.says);
    note.setAttribute('role', 'alert');
    const button = Object.assign(document.createElement('button'), { type: 'button', id: 'slow-reload', textContent: SLOW.reload });
    button.addEventListener('click', reload);
    status.append(document.createElement('br'), note, document.createElement('br'), button);
}

// The end page says why もう一度はじめる did not open the page again; its result stays.
export function showCannotReopen() {
    let note = document.getElementById('cannot-reopen');
    if (!note) {
        note = Object.assign(document.createElement('p'), { id: 'cannot-reopen' });
        note.setAttribute('role', 'alert');
        document.getElementById('result').parentNode.after(note);
    }
    bilingual(note, CANNOT_REOPEN);
}

// The first failure is the one to tell: what follows from it says less.
export function fail(kind, detail = '') {
    if (leaving || !failed.hidden)
        return;
    const failure = FAILURES[kind];
    document.getElementById('why-ja').textContent = failure.why[0];
    document.getElementById('why-en').textContent = failure.why[1];
    document.getElementById('detail').textContent = detail;
    document.getElementById('tries').replaceChildren(
        ...failure.tries.map((texts) => bilingual(document.createElement('li'), texts)));
    failed.dataset.kind = kind;
    show(failed);
}

// again(): what もう一度はじめる does.
export function offerReload(again) {
    document.getElementById('again').addEventListener('click', again);
    document.getElementById('reload').addEventListener('click', reload);
}
