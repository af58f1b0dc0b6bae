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

export function endText(score, rightAnswers) {
    return `得点 ${score}点　正解 ${rightAnswers}問`;
}
