// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the page's files for use without a network (service-worker.js). Registered once
// the program runs, so that its files are not fetched twice at once on a first visit;
// every opening then asks whether there is a new build, past the HTTP cache
// (`updateViaCache: 'none'`), so that a server that sends no caching headers cannot hide
// one. A new build's worker takes over at once; a page whose program has not started
// yet then reloads, so that it never runs the files of two builds.
const WORKER = 'service-worker.js';
const CACHE_PREFIX = 'tapedrill-';
const supported = 'serviceWorker' in navigator && window.isSecureContext;

export function keepForOffline(hasStarted, reload) {
    if (!supported)
        return () => {};
    const wasControlled = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
        if (wasControlled && !hasStarted())
            reload();
    });
    // Once an opening: a drill started again in place asks nothing more.
    let asked = false;
    return () => {
        if (asked)
            return;
        asked = true;
        navigator.serviceWorker.register(WORKER, { updateViaCache: 'none' })
            .then((registration) => registration.update())
            .catch((error) => console.info('no offline use, or no news of a new build:', String(error)));
    };
}

// The files this page loads by name: its style, scripts and what it preloads.
function pageFiles() {
    return [...document.querySelectorAll('link[rel="stylesheet"], link[rel="preload"], link[rel="modulepreload"], script[src]')]
        .map((element) => element.href || element.src)
        .filter((url) => new URL(url).origin === location.origin);
}

// After a failed load: what the worker kept goes, with the worker, and the page's files
// are fetched again past the HTTP cache, which may hold a download cut short, so that
// the next opening (Reload, F5, a new tab) loads them whole and keeps them anew.
export async function dropKept() {
    try {
        if (supported) {
            const registrations = await navigator.serviceWorker.getRegistrations();
            await Promise.all(registrations.map((registration) => registration.unregister()));
        }
        if (window.caches) {
            const names = await caches.keys();
            await Promise.all(names.filter((name) => name.startsWith(CACHE_PREFIX)).map((name) => caches.delete(name)));
        }
        await Promise.all(pageFiles().map((url) => fetch(url, { cache: 'reload' }).then((response) => response.arrayBuffer())));
    } catch (error) {
        console.info('the page\'s files could not all be fetched again:', String(error));
    }
}

// Whether the page can be opened again: from the files its worker keeps, or from a
// server that answers.
export async function canReopen() {
    try {
        if (supported && navigator.serviceWorker.controller && await caches.match(location.href, { ignoreSearch: true }))
            return true;
        return navigator.onLine && (await fetch(location.href, { cache: 'no-store', method: 'HEAD' })).ok;
    } catch {
        return false;
    }
}
