// SPDX-License-Identifier: GPL-3.0-or-later
// The questions follow the seconds of the clock, as on the desktop: a run started at
// the same seconds of another time of day poses the same questions, one started at
// other seconds soon other ones. The page's clock is set by giving it a Date that
// stands still, then starting again with もう一度はじめる, in place. `t` is { check, save }.
import { answerOn, lastDot, nextTape, waitForDot } from './drill-steps.mjs';

const END_TIMEOUT_MS = 5000;

// A moment of the local day, as [hours, minutes, seconds].
const SAME_SECONDS = [[10, 0, 7], [15, 33, 7]];
const OTHER_SECONDS = [[15, 33, 8], [15, 33, 21], [15, 33, 42], [15, 34, 55]];

// The first two questions of a run started at `moment`, as "start-end start-end".
async function questionsAt(drill, [hours, minutes, seconds]) {
    const w = drill.window;
    await drill.click(w.quit);
    await drill.waitForView(['ended'], END_TIMEOUT_MS);
    await drill.evaluate(`(() => {
        const Real = window.tapedrillRealDate ?? (window.tapedrillRealDate = Date);
        const fixed = new Real(2027, 0, 4, ${hours}, ${minutes}, ${seconds}).getTime();
        window.Date = class extends Real {
            constructor(...given) { super(...(given.length ? given : [fixed])); }
            static now() { return fixed; }
        };
        document.getElementById('again').click();
        return true;
    })()`);
    await drill.open({ navigate: false });
    await waitForDot(drill, lastDot(drill));
    const first = (await drill.question()).join('-');
    await answerOn(drill, 1);
    await drill.click(w.next);
    await nextTape(drill);
    return `${first} ${(await drill.question()).join('-')}`;
}

export async function questionsFollowClock(drill, t) {
    await drill.open();
    await waitForDot(drill, lastDot(drill));
    const same = [];
    for (const moment of SAME_SECONDS)
        same.push(await questionsAt(drill, moment));
    const other = [];
    for (const moment of OTHER_SECONDS)
        other.push(await questionsAt(drill, moment));
    t.check(same.every((q) => q === same[0]) && other.some((q) => q !== same[0]),
        `clock: started at ${SAME_SECONDS.map((m) => m.join(':')).join(' and ')} the first questions are ${same.join(' / ')}; ` +
        `at ${OTHER_SECONDS.map((m) => m.join(':')).join(', ')}: ${other.join(' / ')}`);
}
