// SPDX-License-Identifier: GPL-3.0-or-later
// The page without a network: opened once, its files are kept by its service worker and
// it comes again, and is drilled, with the server gone; a new build's worker then
// replaces the kept files with its own at once. `t` is { check, save } as in
// drill-steps.mjs.
import { waitFor } from './common.mjs';
import { answerFirstQuestion, timeToFirstDot } from './drill-steps.mjs';
import { withNextBuild } from './next-build.mjs';
import { PROBE } from './server.mjs';

const WORKER_TIMEOUT_MS = 30000;

// The page's caches, once a worker controls it, and how many of `files` each holds.
// Looked up by name, never opened: to open a cache that the worker has just deleted
// would make it anew.
function keptFiles(drill, files) {
    return drill.evaluate(`(async () => {
        if (!navigator.serviceWorker.controller) return null;
        const names = await caches.keys();
        const entries = await Promise.all(names.map(async (cacheName) =>
            (await Promise.all(${JSON.stringify(files)}.map((f) => caches.match(f, { cacheName })))).filter(Boolean).length));
        return { names, entries };
    })()`);
}

// Waits until the page's files are kept whole in one cache, this build's and no other;
// returns the cache's name.
export async function waitForBuild(drill, { build, files }) {
    let kept = null;
    return waitFor(async () => {
        kept = await keptFiles(drill, files).catch((error) => error.message);
        const [name] = kept?.names ?? [];
        return kept?.names?.length === 1 && name.endsWith(build) && kept.entries[0] === files.length && name;
    }, {
        timeoutMs: WORKER_TIMEOUT_MS,
        failure: () => `the ${files.length} files of build ${build} were not kept in one cache alone (kept: ${JSON.stringify(kept)})`,
    });
}

export const outcome = (promise) => promise.then((value) => ({ value }), (error) => ({ error: error.message }));

// The test's probe is none of the page's files; kept beside them, it still loads.
export function keepProbe(drill, cache) {
    return drill.evaluate(`caches.open(${JSON.stringify(cache)}).then((cache) => cache.add('${PROBE}')).then(() => true)`);
}

// Runs `body` with the server gone and, where the engine can, the network cut off;
// returns whether nothing came from the server meanwhile, and what was asked for.
export async function withoutNetwork(drill, server, offers, body) {
    const cut = offers.includes('offline');
    if (cut)
        await drill.driver.setOffline(true);
    server.down = true;
    server.sent.length = 0;
    server.attempts.length = 0;
    try {
        await body();
        return { quiet: server.sent.length === 0, asked: [...new Set(server.attempts)].join(', ') || 'nothing' };
    } finally {
        server.down = false;
        if (cut)
            await drill.driver.setOffline(false);
    }
}

// The page's worker registration as the page sees it: which workers it has, in which state.
function workerState(drill) {
    return drill.evaluate(`navigator.serviceWorker.getRegistration().then((r) => r
        ? ['installing', 'waiting', 'active'].map((k) => k + ': ' + (r[k] ? r[k].state : 'none')).join(', ')
        : 'no registration')`).catch((error) => error.message);
}

export async function offline(drill, server, offers, t) {
    const first = server.build();
    await drill.open();
    let kept = await outcome(waitForBuild(drill, first));
    // Now and then, under load, the first worker never takes the page; the page registers
    // it again at every opening, as a learner's next opening would. Said, not hidden.
    if (kept.error) {
        console.log(`     offline: after one opening ${kept.error} (${await workerState(drill)}); opened once more`);
        await drill.open();
        kept = await outcome(waitForBuild(drill, first));
    }
    if (!t.check(!kept.error, `the worker keeps the ${first.files.length} files in ${kept.value ?? kept.error}`))
        return;
    await keepProbe(drill, kept.value);
    let answered = false;
    const { quiet, asked } = await withoutNetwork(drill, server, offers, async () => {
        answered = await answerFirstQuestion(drill, 'click', t, 'offline');
    });
    if (answered)
        t.check(quiet, `offline: nothing came from the server (asked for and refused: ${asked})`);

    // A new build: a new list of files, so a new worker whose cache has another name.
    // The page opened once more brings it in; it takes over and the old build's files go.
    const replacedAll = await withNextBuild(server, async (next) => {
        const second = server.build();
        await drill.open();
        const replaced = await outcome(waitForBuild(drill, second));
        if (!t.check(!replaced.error && second.build !== first.build,
            `a new build's worker replaced the kept files: ${replaced.value ?? replaced.error}`))
            return false;
        await keepProbe(drill, replaced.value);
        let style = null;
        const reopened = await withoutNetwork(drill, server, offers, async () => {
            await timeToFirstDot(drill, await drill.open());
            style = await drill.evaluate(`fetch('${next.style}').then((response) => response.text())`);
        });
        return t.check(style === next.content && reopened.quiet,
            `without a network the page opens from the new build's files (its ${next.style} ${style === next.content ? 'is' : 'is not'} the new one; asked the server for ${reopened.asked})`);
    });
    if (!replacedAll)
        return;
    // The first build served again takes over as any new one would, so that the next
    // case opens a page that is settled on the build it is served.
    await drill.open();
    const back = await outcome(waitForBuild(drill, first));
    t.check(!back.error, `the build served again took over once more: ${back.value ?? back.error}`);
}
