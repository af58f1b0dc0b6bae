// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the page's files for use without a network (service-worker.js). Registered once
// the program runs, so that its files are not fetched twice at once on a first visit;
// every opening then asks whether there is a new build. A new build's worker takes
// over at once; a page whose program has not started yet then reloads, so that it
// never runs the files of two builds.
export function keepForOffline(hasStarted, reload) {
    if (!('serviceWorker' in navigator) || !window.isSecureContext)
        return () => {};
    const wasControlled = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
        if (wasControlled && !hasStarted())
            reload();
    });
    return () => navigator.serviceWorker.register('service-worker.js')
        .then((registration) => registration.update())
        .catch((error) => console.info('no offline use, or no news of a new build:', String(error)));
}
