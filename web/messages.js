// SPDX-License-Identifier: GPL-3.0-or-later
// What the page says when the drill cannot run: what went wrong, in both languages,
// and what the user can do about it.
const TRY_OTHER_BROWSER = ['別のブラウザーで開いてください。', 'Open the page in another browser.'];
const TRY_NETWORK = [
    'ネットワークにつながっているか確かめて、読み込み直してください。',
    'Check the network connection and reload the page.'];
const TRY_RELOAD = ['読み込み直してください。', 'Reload the page.'];

export const FAILURES = {
    webassembly: {
        why: ['このブラウザーではドリルを動かせません（WebAssembly が使えません）。',
            'This browser cannot run the drill: it has no WebAssembly.'],
        tries: [TRY_OTHER_BROWSER],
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

// Said beside 「読み込み中です…」 once the download has taken longer than it should.
export const SLOW = {
    says: ['読み込みに時間がかかっています。ネットワークが遅いか、止まっているかもしれません。',
        'Loading is taking long: the network may be slow or down.'],
    reload: '読み込み直す / Reload',
};

// Said on the end page when もう一度はじめる cannot open the page again: nothing of it is
// kept for use without a network, and the network is gone.
export const CANNOT_REOPEN = [
    'ネットワークにつながっていないので、もう一度はじめられません。つながってからもう一度押してください。',
    'Without a network the drill cannot start again: press again once the network is back.'];

export function endText(score, rightAnswers) {
    return `得点 ${score}点　正解 ${rightAnswers}問`;
}
