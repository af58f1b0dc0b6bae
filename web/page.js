// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the program in the page, and speaks for it where it cannot: when the browser
// lacks what it needs, when its files do not arrive, and once the drill has ended.
'use strict';
(function () {
    const screen = document.getElementById('screen');
    const status = document.getElementById('status');
    const ended = document.getElementById('ended');
    const failed = document.getElementById('failed');
    let started = false;

    // What went wrong, in both languages, and what the user can do about it.
    const TRY_OTHER_BROWSER = ['別のブラウザーで開いてください。', 'Open the page in another browser.'];
    const TRY_ACCELERATION = [
        'ブラウザーの設定で「ハードウェア アクセラレーション」をオンにしてから、開き直してください。',
        'Turn hardware acceleration on in the browser\'s settings, then open the page again.'];
    const TRY_NETWORK = [
        'ネットワークにつながっているか確かめて、読み込み直してください。',
        'Check the network connection and reload the page.'];
    const TRY_RELOAD = ['読み込み直してください。', 'Reload the page.'];
    const FAILURES = {
        webassembly: {
            why: ['このブラウザーではドリルを動かせません（WebAssembly が使えません）。',
                'This browser cannot run the drill: it has no WebAssembly.'],
            tries: [TRY_OTHER_BROWSER],
        },
        webgl: {
            why: ['このブラウザーではドリルの画面を出せません（WebGL が使えません）。',
                'This browser cannot show the drill: WebGL is not available.'],
            tries: [TRY_ACCELERATION, TRY_OTHER_BROWSER],
        },
        load: {
            why: ['ドリルのプログラムを読み込めませんでした。', 'The drill\'s program could not be loaded.'],
            tries: [TRY_NETWORK, TRY_OTHER_BROWSER],
        },
        start: {
            why: ['ドリルを始められませんでした。', 'The drill could not start.'],
            tries: [TRY_RELOAD, TRY_OTHER_BROWSER],
        },
        stopped: {
            why: ['ドリルを続けられなくなりました。', 'The drill stopped.'],
            tries: [TRY_RELOAD, TRY_OTHER_BROWSER],
        },
    };

    function show(view) {
        for (const element of [screen, status, ended, failed])
            element.hidden = element !== view;
    }

    // The first failure is the one to tell: what follows from it says less.
    function fail(kind, detail = '') {
        if (!failed.hidden)
            return;
        const failure = FAILURES[kind];
        document.getElementById('why-ja').textContent = failure.why[0];
        document.getElementById('why-en').textContent = failure.why[1];
        document.getElementById('detail').textContent = detail;
        document.getElementById('tries').replaceChildren(...failure.tries.map(([ja, en]) => {
            const item = document.createElement('li');
            const english = document.createElement('span');
            english.lang = 'en';
            english.textContent = en;
            item.append(ja, document.createElement('br'), english);
            return item;
        }));
        failed.dataset.kind = kind;
        show(failed);
    }

    // The drawing reaches the screen through WebGL 1 (Qt's compositor asks for version 1
    // of it); without it the program runs against nothing and the window stays blank.
    function hasWebGl() {
        try {
            return !!document.createElement('canvas').getContext('webgl');
        } catch {
            return false;
        }
    }

    // Qt asks at start-up for the clipboard permissions by name. An engine that does not
    // know a name rejects the query, and nobody would catch that: a name the engine does
    // not know is a permission not granted yet, "prompt".
    function guardPermissionQuery() {
        const permissions = navigator.permissions;
        if (!permissions || typeof permissions.query !== 'function')
            return;
        const query = permissions.query.bind(permissions);
        permissions.query = (descriptor) => Promise.resolve().then(() => query(descriptor)).catch((error) => {
            if (!(error instanceof TypeError))
                throw error;
            return { name: descriptor && descriptor.name, state: 'prompt', onchange: null,
                addEventListener() {}, removeEventListener() {}, dispatchEvent() { return true; } };
        });
    }

    // Keeps the page's files for use without a network (service-worker.js). Registered once
    // the program runs, so that its files are not fetched twice at once on a first visit;
    // every opening then asks whether there is a new build. A new build's worker takes
    // over at once; a page whose program has not started yet then reloads, so that it
    // never runs the files of two builds.
    function keepForOffline() {
        if (!('serviceWorker' in navigator) || !window.isSecureContext)
            return undefined;
        const wasControlled = !!navigator.serviceWorker.controller;
        navigator.serviceWorker.addEventListener('controllerchange', () => {
            if (wasControlled && !started)
                location.reload();
        });
        return () => navigator.serviceWorker.register('service-worker.js')
            .then((registration) => registration.update())
            .catch((error) => console.info('no offline use, or no news of a new build:', String(error)));
    }

    function showEnd(score, rightAnswers) {
        document.getElementById('result').textContent = `得点 ${score}点　正解 ${rightAnswers}問`;
        show(ended);
        document.getElementById('again').focus();
    }

    function start(registerWorker) {
        const failure = (what) => fail(started ? 'stopped' : 'load', String(what));
        try {
            createQtAppInstance({
                qtContainerElements: [screen],
                preRun: [() => {
                    started = true;
                    show(screen);
                    if (registerWorker)
                        registerWorker();
                }],
                print: (text) => console.log(text),
                printErr: (text) => console.warn(text),
                onAbort: failure,
                // Called by the program when it cannot start, with the reason.
                tapedrillFailed: (why) => fail('start', why),
                // Called by the program when the drill ends (Quit, or Next after the last
                // question), with the score reached and the number of questions answered right.
                tapedrillEnded: showEnd,
            }).catch(failure);
        } catch (error) {
            // What fails before the program's promise exists is thrown instead.
            failure(error);
        }
    }

    document.getElementById('again').addEventListener('click', () => location.reload());
    document.getElementById('reload').addEventListener('click', () => location.reload());
    show(status);
    guardPermissionQuery();
    if (typeof WebAssembly !== 'object') {
        fail('webassembly');
        return;
    }
    if (!hasWebGl()) {
        fail('webgl');
        return;
    }
    const registerWorker = keepForOffline();
    const program = document.createElement('script');
    program.src = 'tapedrill.js';
    program.addEventListener('load', () => {
        if (typeof createQtAppInstance === 'function')
            start(registerWorker);
        else
            fail('load', 'tapedrill.js');
    });
    program.addEventListener('error', () => fail('load', 'tapedrill.js'));
    document.head.append(program);
})();
