// SPDX-License-Identifier: GPL-3.0-or-later
// Says sentences to screen readers, politely. A live region given the text it already
// holds changes nothing a reader hears, so each sentence goes into the next of several
// regions and the others are emptied: the same sentence twice in a row lands in a region
// that did not hold it and is said again. A region keeps its sentence until the next
// one, since a reader may read it well after the change it was told of.
//
// A reader takes a page for loading until a while after its load event and drops what
// a live region says meanwhile, so sentences wait for `settled` (a promise) and are
// then said in order.
export const SETTLE_MS = 1000;

export function pageSettled(settleMs = SETTLE_MS) {
    return new Promise((resolve) => {
        const later = () => setTimeout(resolve, settleMs);
        if (document.readyState === 'complete')
            later();
        else
            window.addEventListener('load', later, { once: true });
    });
}

export function announcer(container, settled = pageSettled()) {
    const regions = [...container.querySelectorAll('[aria-live]')];
    let next = 0;
    let held = [];
    const say = (sentence) => {
        const region = regions[next];
        next = (next + 1) % regions.length;
        for (const other of regions)
            if (other !== region)
                other.textContent = '';
        region.textContent = sentence;
    };
    settled.then(() => {
        const waiting = held;
        held = null;
        waiting.forEach(say);
    });
    return (sentence) => (held ? held.push(sentence) : say(sentence));
}
