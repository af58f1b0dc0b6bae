// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the page's files so that the drill opens without a network. Each build has its
// own cache, named after a digest of its files (page-files.js, which
// web/make-page-files.py writes): a new build's worker fetches its files whole, takes
// over at once and drops the files of the build before, so a page never mixes two builds.
'use strict';
importScripts('page-files.js');
const CACHE_PREFIX = 'tapedrill-';
const CACHE = CACHE_PREFIX + self.tapedrillPage.build;
const FILES = self.tapedrillPage.files;

self.addEventListener('install', (event) => {
    // Revalidated, not taken unseen from the HTTP cache: they must be this build's.
    event.waitUntil(caches.open(CACHE)
        .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' }))))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names
            .filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// The build's own files from its cache, anything else from the network.
self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET')
        return;
    event.respondWith(caches.open(CACHE)
        .then((cache) => cache.match(event.request, { ignoreSearch: true }))
        .then((kept) => kept || fetch(event.request)));
});
