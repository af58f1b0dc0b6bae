// SPDX-License-Identifier: GPL-3.0-or-later
// The page's figures, served as the browser test serves it (tests/web/server.mjs): the
// size of what a first opening loads, and in each engine the time from opening the page
// to its first dot, first uncached (the service worker kept away, every file from the
// server, as on a first visit), then from the page's own offline cache, `runs` openings
// each on one tab; in Chromium besides, `runs` uncached openings over a slow phone
// network (Lighthouse's Slow 4G, emulated by the browser).
import { DrillPage } from '../tests/web/drill-page.mjs';
import { timeToFirstDot } from '../tests/web/drill-steps.mjs';
import { ENGINES, startXvfb } from '../tests/web/engines.mjs';
import { waitForBuild } from '../tests/web/offline.mjs';
import { pageSizes } from '../tests/web/page-size.mjs';
import { PAGE, startServer } from '../tests/web/server.mjs';
import { formatted, judged, median } from './rows.mjs';

const MARGIN = 100; // room around the window on every side of the viewport
// Lighthouse's mobile network ("Slow 4G", its core/config/constants.js), kbit as 1,024 bits.
export const SLOW_4G = { latencyMs: 150, downKbps: 1638.4, upKbps: 750 };

// The times to the first dot of `runs` openings; `after` sees what the server sent for
// each.
async function openings(drill, server, runs, after = () => {}) {
    const times = [];
    for (let run = 0; run < runs; ++run) {
        server.sent.length = 0;
        times.push(await timeToFirstDot(drill, await drill.open()));
        after(server.sent);
    }
    return times;
}

// { uncached, cached } times in one engine, each where it could be taken; `error` says
// why the rest could not.
async function engineTimes(engine, { server, layout, display, runs }) {
    const taken = {};
    try {
        const viewport = { width: layout.width + 2 * MARGIN, height: layout.height + 2 * MARGIN };
        const driver = await ENGINES[engine].launch({ viewport, display });
        try {
            const drill = new DrillPage(driver, `${server.url}${PAGE}`, layout);
            server.workerServed = false;
            taken.uncached = await openings(drill, server, runs);
            server.workerServed = true;
            await drill.open();
            const build = server.build();
            await waitForBuild(drill, build);
            taken.cached = await openings(drill, server, runs, (sent) => {
                const fetched = sent.map((s) => s.path).filter((path) => build.files.includes(path));
                if (fetched.length)
                    throw new Error(`an opening meant to come from the cache fetched ${fetched.join(', ')}`);
            });
            if (driver.offers.includes('throttle')) {
                // Cold: no worker, no HTTP cache (the server says no-store).
                await drill.evaluate(`navigator.serviceWorker.getRegistrations()
                    .then((all) => Promise.all(all.map((r) => r.unregister()))).then(() => true)`);
                server.workerServed = false;
                await driver.setNetwork(SLOW_4G);
                taken.slow = await openings(drill, server, runs);
            }
        } finally {
            server.workerServed = true;
            await driver.setNetwork?.(null).catch(() => {});
            await driver.close();
        }
    } catch (error) {
        taken.error = error.message;
    }
    return taken;
}

// An engine's times, taken again once where the first try could not take them all: a
// browser that stalls once in a while still gives its figures, and the report says
// what stopped the first try.
async function engineTimesRetaken(engine, options) {
    const first = await engineTimes(engine, options);
    if (!first.error)
        return first;
    const again = await engineTimes(engine, options);
    return { ...again, firstTry: first.error };
}

function timeRows(engine, { uncached, cached, slow, error, firstTry }, goal, slowGoal, runs) {
    const retaken = firstTry ? `; taken again, the first try stopped: ${firstTry}` : '';
    const openingsWere = (times) => (times ? `openings: ${times.map(Math.round).join(', ')} ms${retaken}` : error);
    const first = uncached ? median(uncached) : null;
    const rows = [
        judged(`${engine}: first dot, best of ${runs}`, uncached ? Math.min(...uncached) : null, goal.best, 'ms',
            openingsWere(uncached)),
        judged(`${engine}: first dot, median of ${runs}`, first, goal.median, 'ms', uncached ? '' : error),
        // No slower than a first opening.
        judged(`${engine}: first dot from the offline cache, median of ${runs}`, cached ? median(cached) : null,
            first ?? undefined, 'ms', openingsWere(cached)),
    ];
    if (slow || (error && engine === 'chromium')) {
        rows.push(judged(`${engine}: first dot on Slow 4G, median of ${runs}`, slow ? median(slow) : null, slowGoal, 'ms',
            slow ? `${SLOW_4G.latencyMs} ms, ${SLOW_4G.downKbps} kbit/s down, ${SLOW_4G.upKbps} kbit/s up, cold; ${openingsWere(slow)}` : error));
    }
    return rows;
}

// The rows of the page in `engines`, with `goals` as in goals.json.
export async function pageRows({ pageDir, layout, engines, runs, goals }) {
    const server = await startServer(pageDir);
    try {
        const sizes = pageSizes(server);
        const loaded = `raw ${formatted(sizes.raw, 'bytes')} in ${sizes.files.length} files`;
        const rows = [
            judged('page: with gzip', sizes.gzip, goals.pageBytes.gzip, 'bytes', loaded),
            judged('page: with Brotli', sizes.brotli, goals.pageBytes.brotli, 'bytes'),
        ];
        let noDisplay = null;
        const xvfb = engines.some((e) => ENGINES[e].onDisplay)
            ? await startXvfb().catch((error) => { noDisplay = `no virtual display: ${error.message}`; })
            : null;
        try {
            for (const engine of engines) {
                const taken = ENGINES[engine].onDisplay && !xvfb ? { error: noDisplay }
                    : await engineTimesRetaken(engine, { server, layout, display: xvfb?.display, runs });
                rows.push(...timeRows(engine, taken, goals.firstDotMs[engine] ?? {}, goals.slow4gFirstDotMs, runs));
            }
        } finally {
            await xvfb?.close();
        }
        return rows;
    } finally {
        await server.close();
    }
}
