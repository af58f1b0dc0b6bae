// SPDX-License-Identifier: GPL-3.0-or-later
// Put into the page by the test's server, before anything of the page's own: notes every
// error, unhandled rejection, refused content (content security policy) and console
// warning or error in the tab's sessionStorage, where the test reads it even after the
// page has reloaded. Some engines' drivers hear nothing of a page's console.
'use strict';
(function () {
    // Loaded again as page-probe.js?raise, it raises an uncaught error and an unhandled
    // rejection from the page's own scripts, for the test to see that they are heard.
    if (document.currentScript && document.currentScript.src.endsWith('?raise')) {
        setTimeout(() => { throw new Error('tapedrill-heard'); });
        Promise.reject(new Error('tapedrill-heard'));
        return;
    }
    const KEY = 'tapedrill-probe';
    // Once the page goes (a reload, a new address), the downloads it cuts off fail and
    // the program may warn of them: heard, but no fault of the page.
    let leaving = false;
    window.addEventListener('beforeunload', () => { leaving = true; });
    window.addEventListener('pageshow', () => { leaving = false; });
    const note = (level, text) => {
        if (leaving && level !== 'error')
            level = 'info';
        try {
            const notes = JSON.parse(sessionStorage.getItem(KEY) || '[]');
            notes.push({ level, text: String(text).slice(0, 2000) });
            sessionStorage.setItem(KEY, JSON.stringify(notes));
        } catch {
            // A page without storage has nothing to report through it.
        }
    };
    const describe = (value) => {
        const text = String(value);
        const stack = (value && value.stack) || '';
        return stack.startsWith(text) ? stack : `${text}${stack ? '\n' + stack : ''}`;
    };
    window.addEventListener('error', (event) => {
        if (event.target && event.target !== window)
            note(leaving ? 'info' : 'error', `failed to load ${event.target.src || event.target.href || event.target.localName}${leaving ? ' (the page was leaving)' : ''}`);
        else
            note('error', `uncaught ${describe(event.error || event.message)}`);
    }, true);
    window.addEventListener('unhandledrejection', (event) => note('error', `unhandled rejection ${describe(event.reason)}`));
    document.addEventListener('securitypolicyviolation', (event) =>
        note('error', `refused by the content security policy (${event.violatedDirective}): ${event.blockedURI}`));
    for (const level of ['error', 'warn']) {
        const original = console[level];
        console[level] = (...args) => {
            note(level === 'warn' ? 'warning' : 'error', args.map(describe).join(' '));
            original.apply(console, args);
        };
    }
})();
