// SPDX-License-Identifier: GPL-3.0-or-later
// The page as a school's network and server can treat it, each case ending in words and
// with nothing lost: a new build behind a server that says nothing of caching, a
// download cut during the worker's install, a broken program in the offline cache or in
// the HTTP cache, a download that stalls, and storage too small for the offline copy.
// Each starts with no worker and no offline copy of the page. `t` is { check, save, note } as
// in drill-steps.mjs.
import { waitFor } from './common.mjs';
import { WINDOW_VIEW } from './drill-page.mjs';
import { endMessage, endSays, lastDot, timeToFirstDot, waitForDot } from './drill-steps.mjs';
import { withNextBuild } from './next-build.mjs';
import { outcome, waitForBuild, withoutNetwork } from './offline.mjs';

const SETTLE_TIMEOUT_MS = 30000;
const SLOW_TIMEOUT_MS = 20000;
const JAPANESE = /[\u3040-\u30ff\u4e00-\u9fff]/;
const WASM = 'tapedrill.wasm';
// Storage for the page's origin too small for the offline copy, large enough for nothing.
const SMALL_QUOTA_BYTES = 100000;

// The browser keeps nothing of the page: no worker, no cache. Opened first so that the
// tab is on the page's origin.
async function forget(drill, server) {
    server.workerServed = false;
    try {
        await drill.open();
    } finally {
        server.workerServed = true;
    }
    await drill.evaluate(`(async () => {
        for (const registration of await navigator.serviceWorker.getRegistrations())
            await registration.unregister();
        for (const name of await caches.keys())
            await caches.delete(name);
        return true;
    })()`);
}

// A mark on the document shown now, gone once it is left.
const markDocument = (drill) => drill.evaluate('(window.tapedrillSameDocument = true)');
const sameDocument = (drill) => drill.evaluate('window.tapedrillSameDocument === true').catch(() => false);

// What the page's caches hold of `url`: its length in bytes in each, by cache name.
function keptLength(drill, url) {
    return drill.evaluate(`(async () => {
        const lengths = {};
        for (const name of await caches.keys()) {
            const kept = await (await caches.open(name)).match(${JSON.stringify(url)});
            if (kept) lengths[name] = (await kept.arrayBuffer()).byteLength;
        }
        return lengths;
    })()`);
}

// Once the worker's install has run its course, whatever came of it: no worker is
// installing, and the worker fetched `url` past the HTTP cache at least once.
function installSettled(drill, server, url) {
    return waitFor(async () => server.requests.some((r) => r.path === url && /no-cache/.test(r.headers['cache-control'] ?? '')) &&
        drill.evaluate(`navigator.serviceWorker.getRegistration().then((r) => !r || !r.installing)`).catch(() => false), {
        timeoutMs: SETTLE_TIMEOUT_MS, failure: () => `the worker's install did not end within ${SETTLE_TIMEOUT_MS} ms`,
    });
}

// Presses a button of the page's own (not the window's) as a user would, by its place.
async function press(drill, id) {
    const place = await drill.evaluate(`(() => {
        const r = document.getElementById(${JSON.stringify(id)})?.getBoundingClientRect();
        return r && r.width > 0 ? [r.x + r.width / 2, r.y + r.height / 2] : null;
    })()`);
    if (!place)
        throw new Error(`no ${id} button shows`);
    await drill.markLeaving();
    await drill.driver.click(...place);
}

// The page running again: its window up and its first dot drawn.
async function runs(drill, navigate) {
    try {
        await timeToFirstDot(drill, await drill.open({ navigate }));
        return true;
    } catch (error) {
        return error.message;
    }
}

// A server that sends no Cache-Control (its files dated two days back): the next build is
// still found, the drill mid-question in a tab stays as it is, and the next opening runs
// the new build.
export async function newBuildUncached(drill, server, t) {
    server.caching = 'none';
    try {
        await forget(drill, server);
        const first = server.build();
        await drill.open();
        const kept = await outcome(waitForBuild(drill, first));
        if (!t.check(!kept.error, `uncached server: the worker keeps the first build (${kept.value ?? kept.error})`))
            return;
        // Opened again, so that the HTTP cache holds the worker's files as a browser that
        // has used the page for a while holds them.
        await drill.open();
        await waitForDot(drill, lastDot(drill));
        await markDocument(drill);
        await withNextBuild(server, async (next) => {
            const second = server.build();
            // Another opening of the page asks for news of a build; this tab is mid-question.
            await drill.evaluate('navigator.serviceWorker.getRegistration().then((r) => r.update()).then(() => true)');
            const found = await outcome(waitForBuild(drill, second));
            t.check(!found.error, `uncached server: the new build is found and kept (${found.value ?? found.error})`);
            t.check(await sameDocument(drill) && await drill.view() === WINDOW_VIEW,
                'uncached server: the drill mid-question stays untouched while the new build takes over');
            await drill.open();
            const style = await drill.evaluate('document.querySelector(\'link[rel="stylesheet"]\').getAttribute("href")');
            t.check(style === next.style, `uncached server: the next opening runs the new build (its style ${style}, the new one ${next.style})`);
        });
    } finally {
        server.caching = 'no-store';
    }
}

// A download cut during the worker's install, with no Content-Length to tell, is never
// kept; the next opening keeps the files whole.
export async function cutDuringInstall(drill, server, t) {
    await forget(drill, server);
    const wasm = server.named(WASM);
    const whole = server.files.get(wasm).identity.length;
    server.cuts.push({ path: wasm, bytes: Math.floor(whole / 2), when: (r) => /no-cache/.test(r.headers['cache-control'] ?? '') });
    server.requests.length = 0;
    await drill.open();
    await installSettled(drill, server, wasm);
    const cutKept = await keptLength(drill, wasm);
    // The page asks for its worker twice (registering, then news of a build): the second
    // install may keep the files whole, but never the cut one.
    t.check(server.cuts.length === 0 && Object.values(cutKept).every((n) => n === whole),
        `cut during the install: the cut download is not kept (the cut ${server.cuts.length ? 'never came' : 'came'}; ` +
        `kept: ${JSON.stringify(cutKept)} of ${whole} bytes)`);
    server.cuts.length = 0;
    const started = await runs(drill, true);
    const kept = await outcome(waitForBuild(drill, server.build()));
    const lengths = await keptLength(drill, wasm);
    t.check(started === true && !kept.error && Object.values(lengths).every((n) => n === whole),
        `cut during the install: the next opening runs and keeps the files whole (${started === true ? 'runs' : started}; ` +
        `${kept.value ?? kept.error}; ${WASM} ${JSON.stringify(lengths)} of ${whole} bytes)`);
}

// A program broken in the offline cache: the page says so, and Reload brings it back
// from the server, kept anew whole.
export async function brokenInOfflineCache(drill, server, t) {
    await forget(drill, server);
    const wasm = server.named(WASM);
    const whole = server.files.get(wasm).identity.length;
    await drill.open();
    const kept = await outcome(waitForBuild(drill, server.build()));
    if (!t.check(!kept.error, `broken offline copy: the worker keeps the files (${kept.value ?? kept.error})`))
        return;
    await drill.evaluate(`(async () => {
        const cache = await caches.open(${JSON.stringify(kept.value)});
        const response = await cache.match(${JSON.stringify(wasm)});
        const bytes = await response.arrayBuffer();
        await cache.put(${JSON.stringify(wasm)}, new Response(bytes.slice(0, bytes.byteLength >> 1), { headers: response.headers }));
        return true;
    })()`);
    await drill.markLeaving();
    await drill.driver.open(drill.url);
    const view = await drill.waitForView(['failed', WINDOW_VIEW]).catch((error) => error.message);
    t.save('broken-offline-copy', await drill.pageShot());
    if (!t.check(view === 'failed', `broken offline copy: the page says it could not load (shows ${view})`))
        return;
    await press(drill, 'reload');
    const started = await runs(drill, false);
    const again = await outcome(waitForBuild(drill, server.build()));
    const lengths = await keptLength(drill, wasm);
    t.check(started === true && !again.error && Object.values(lengths).every((n) => n === whole),
        `broken offline copy: Reload runs the page and keeps it whole again (${started === true ? 'runs' : started}; ` +
        `${again.value ?? again.error}; ${WASM} ${JSON.stringify(lengths)} of ${whole} bytes)`);
}

// A program cut off without Content-Length, kept by the HTTP cache as the server lets it
// (for ever): after the page's message, Reload, F5 and opening the page anew each run it.
export async function cutProgram(drill, server, t) {
    await forget(drill, server);
    const wasm = server.named(WASM);
    const ways = [
        ['Reload', () => press(drill, 'reload'), false],
        ['F5', async () => {
            await drill.markLeaving();
            await drill.evaluate('(location.reload(), true)');
        }, false],
        ['the page opened anew', async () => {}, true],
    ];
    server.caching = 'documented';
    server.workerServed = false;
    await drill.driver.useHttpCache(true);
    try {
        for (const [way, reopen, navigate] of ways) {
            // The cut download in the HTTP cache, as a page that was cut off leaves it.
            server.cuts.push({ path: wasm, bytes: Math.floor(server.files.get(wasm).identity.length / 3) });
            await drill.evaluate(`fetch(${JSON.stringify(wasm)}, { cache: 'reload' }).then((r) => r.arrayBuffer()).then(() => true, () => true)`);
            await drill.markLeaving();
            await drill.driver.open(drill.url);
            const view = await drill.waitForView(['failed', WINDOW_VIEW]).catch((error) => error.message);
            if (view === WINDOW_VIEW && server.cuts.length === 0) {
                // Some engines keep no download cut short in their HTTP cache: nothing to repair.
                t.note(`program cut off: the engine did not keep the cut download; the page ran`);
                break;
            }
            if (!t.check(view === 'failed' && server.cuts.length === 0,
                `program cut off, before ${way}: the page says it could not load (shows ${view})`))
                continue;
            // F5 and a new opening come as a user's would, once the message shows.
            await drill.evaluate('new Promise((resolve) => setTimeout(resolve, 1000)).then(() => true)');
            await reopen();
            const started = await runs(drill, navigate);
            t.check(started === true, `program cut off: ${way} then runs the page (${started === true ? 'runs' : started})`);
        }
    } finally {
        server.cuts.length = 0;
        server.caching = 'no-store';
        server.workerServed = true;
        await drill.driver.useHttpCache(false).catch(() => {});
    }
}

// A download that stalls: the page says so in both languages after some seconds, with
// a Reload that works once the network does.
export async function stalledDownload(drill, server, t) {
    await forget(drill, server);
    const wasm = server.named(WASM);
    server.stalled.add(wasm);
    try {
        await drill.markLeaving();
        await drill.driver.open(drill.url);
        let said = null;
        await waitFor(async () => {
            said = await drill.evaluate(`(() => {
                const slow = document.getElementById('slow');
                const button = document.getElementById('slow-reload');
                return slow && slow.getClientRects().length ? { text: slow.innerText, english: slow.querySelector('[lang="en"]')?.textContent,
                    button: button?.textContent, role: slow.getAttribute('role') } : null;
            })()`).catch(() => null);
            return said;
        }, { timeoutMs: SLOW_TIMEOUT_MS, failure: () => '' }).catch(() => {});
        t.save('stalled', await drill.pageShot());
        t.check(said && JAPANESE.test(said.text) && /^[\x20-\x7e]+$/.test(said.english ?? '') && /Reload/.test(said.button ?? '') &&
            JAPANESE.test(said.button), `stalled download: the page says so in Japanese and English, with a Reload (${JSON.stringify(said)})`);
        server.stalled.clear();
        if (said) {
            await press(drill, 'slow-reload');
            const started = await runs(drill, false);
            t.check(started === true, `stalled download: its Reload runs the page once the network is back (${started === true ? 'runs' : started})`);
        }
    } finally {
        server.release();
    }
}

// Storage too small for the offline copy: no error in the page, no cache half kept,
// the drill runs online; offline, もう一度はじめる keeps the end page and its result.
export async function quotaTooSmall(drill, server, offers, t) {
    await forget(drill, server);
    const wasm = server.named(WASM);
    await drill.driver.setQuota(SMALL_QUOTA_BYTES);
    try {
        server.requests.length = 0;
        const started = await runs(drill, true);
        if (!t.check(started === true, `small quota: the page runs (${started === true ? 'runs' : started})`))
            return;
        await installSettled(drill, server, wasm);
        const caches = await drill.evaluate('caches.keys()');
        t.check(caches.length === 0, `small quota: no cache is left half kept (caches: ${caches.join(', ') || 'none'})`);
        await waitForDot(drill, lastDot(drill));
        await markDocument(drill);
        let ended = null;
        let after = null;
        await withoutNetwork(drill, server, offers, async () => {
            await drill.click(drill.window.quit);
            ended = await endMessage(drill);
            await press(drill, 'again');
            // Either the drill starts again in place, or the end page says why it cannot.
            after = await waitFor(() => drill.evaluate(`(() => {
                const note = document.getElementById('cannot-reopen');
                if (note) return { note: note.innerText, result: document.querySelector('#ended p').innerText.replace(/\\s+/g, ' ').trim() };
                return !document.getElementById('${WINDOW_VIEW}').hidden && { restarted: true };
            })()`).catch(() => null), { timeoutMs: SETTLE_TIMEOUT_MS, failure: () => '' }).catch(() => null);
        });
        const same = await sameDocument(drill);
        t.check(ended === endSays(0, 0) && same && (after?.restarted || after?.result === ended),
            `small quota, offline: もう一度はじめる stays on the page (${same ? 'the same' : 'another'} document, ` +
            `ended with "${ended}", then ${JSON.stringify(after)})`);
        if (after?.note)
            t.check(JAPANESE.test(after.note) && /network/.test(after.note), `small quota, offline: the end page says why (${after.note})`);
    } finally {
        await drill.driver.setQuota(null);
    }
}
