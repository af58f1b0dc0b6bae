// SPDX-License-Identifier: GPL-3.0-or-later
// The page against a checker of accessibility rules (axe-core, which tools/web-build.sh
// fetches from the npm registry into build-web/axe/), run inside the page as it shows:
// with the drill, and with each of its messages. `t` is { check, save }.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { lastDot, waitForDot } from './drill-steps.mjs';

const DEFAULT_PATH = fileURLToPath(new URL('../../build-web/axe/node_modules/axe-core/axe.min.js', import.meta.url));
const END_TIMEOUT_MS = 5000;

// The checker's source, from the file named or the one web-build.sh fetches; throws,
// saying how to get it, where there is none.
export function readRules(path = DEFAULT_PATH) {
    try {
        return readFileSync(path, 'utf8');
    } catch (error) {
        throw new Error(`no accessibility rules checker (${error.message}); tools/web-build.sh fetches axe-core`);
    }
}

// Every rule the page as it shows now breaks, with up to three of the elements that
// break it.
export async function ruleViolations(drill, source) {
    await drill.evaluate(`(() => { if (!window.axe) { ${source} } return true; })()`);
    return drill.evaluate(`axe.run(document).then((result) => result.violations.map((v) =>
        v.id + ' (' + v.impact + '): ' + v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join(', ')))`);
}

export async function checkRules(drill, source, t, what) {
    const violations = await ruleViolations(drill, source);
    t.check(violations.length === 0, `accessibility rules: ${what}: ${violations.join('; ') || 'no violation'}`);
}

// The page with the drill under way (already open), then with its end message.
export async function followsRules(drill, source, t) {
    await waitForDot(drill, lastDot(drill));
    await checkRules(drill, source, t, 'the page with the drill');
    await drill.click(drill.window.quit);
    await drill.waitForView(['ended'], END_TIMEOUT_MS);
    await checkRules(drill, source, t, 'the end message');
}
