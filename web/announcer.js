// SPDX-License-Identifier: GPL-3.0-or-later
// Says sentences to screen readers, politely. A live region given the text it already
// holds changes nothing a reader hears, so each sentence goes into the next of several
// regions, which is emptied again shortly after: the same sentence twice in a row is
// a change both times and is said again.
const CLEAR_AFTER_MS = 200;

export function announcer(container) {
    const regions = [...container.querySelectorAll('[aria-live]')];
    let next = 0;
    return (sentence) => {
        const region = regions[next];
        next = (next + 1) % regions.length;
        region.textContent = sentence;
        setTimeout(() => {
            if (region.textContent === sentence)
                region.textContent = '';
        }, CLEAR_AFTER_MS);
    };
}
