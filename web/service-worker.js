// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the page's files so that the drill opens without a network. Each build has its
// own cache, named after its list of files (page-files.js, which web/finish-page.py
// writes with each file's digest and gives a name of its own): a new build's worker
// fetches its files whole, takes over at once and drops the files of the build before,
// so a page never mixes two builds.
'use strict';
importScripts('page-files.js');
const CACHE_PREFIX = 'tapedrill-';
const CACHE = CACHE_PREFIX + self.tapedrillPage.build;
const FILES = self.tapedrillPage.files;

// Every file past the HTTP cache, which may hold a download cut short, and checked
// against its digest: a cut or altered download fails the install and is never kept.
// Kept all or none: storage refused half-way (QuotaExceededError) leaves no cache that
// a later opening would take for whole.
async function keepFiles() {
    const responses = await Promise.all(FILES.map(async ({ url, integrity }) => {
        const response = await fetch(new Request(url, { integrity, cache: 'reload' }));
        if (!response.ok)
            throw new Error(`${url}: ${response.status}`);
        return response;
    }));
    const cache = await caches.open(CACHE);
    try {
        await Promise.all(responses.map((response, i) => cache.put(FILES[i].url, response)));
    } catch (error) {
        await caches.delete(CACHE);
        throw error;
    }
}

self.addEventListener('install', (event) => {
    event.waitUntil(keepFiles().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names
            .filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// The build's own files from its cache, anything else (and whatever the page has
// dropped from it) from the network.
self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET')
        return;
    event.respondWith(caches.match(event.request, { cacheName: CACHE, ignoreSearch: true })
        .then((kept) => kept || fetch(event.request)));
});
