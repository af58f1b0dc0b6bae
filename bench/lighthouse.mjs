// SPDX-License-Identifier: GPL-3.0-or-later
// Lighthouse's mobile audit of the page, served by Debian's nginx as docs/web.md says
// (tests/web/nginx.mjs), in Debian's Chromium: its four scores, each with the audits that
// failed in it. Lighthouse is taken where tools/bench-report.sh installs it.
import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { temporaryFolder } from '../tests/web/common.mjs';
import { startNginx } from '../tests/web/nginx.mjs';
import { PAGE } from '../tests/web/server.mjs';
import { judgedAtLeast, notTaken } from './rows.mjs';

export const LIGHTHOUSE = fileURLToPath(new URL('../build-web/lighthouse/node_modules/lighthouse/cli/index.js', import.meta.url));
const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];
const TIMEOUT_MS = 5 * 60 * 1000;
const TRIES = 3;
const MEASURE = 'Lighthouse mobile';
// A headless Chromium that asks nothing of the network on its own; without its sandbox
// only where it cannot have one, as root.
const CHROME_FLAGS = ['--headless=new', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-extensions', '--no-first-run', '--disable-quic',
    ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])];

// The audits of a category that did not pass, by title, with what they found.
function failing(report, category) {
    return report.categories[category].auditRefs
        .map((ref) => report.audits[ref.id])
        .filter((audit) => audit.score !== null && audit.score < 1 &&
            !['notApplicable', 'informative', 'manual'].includes(audit.scoreDisplayMode) &&
            (audit.scoreDisplayMode !== 'numeric' && audit.scoreDisplayMode !== 'metricSavings' || audit.score < 0.9))
        .map((audit) => `${audit.title}${audit.displayValue ? ` (${audit.displayValue})` : ''}`);
}

// Why a category has no score: the errors of its audits.
function unscored(report, category) {
    return report.categories[category].auditRefs.map((ref) => report.audits[ref.id])
        .filter((audit) => audit.errorMessage).map((audit) => `${audit.id}: ${audit.errorMessage}`).join('; ') || 'no reason given';
}

export async function lighthouseRows({ pageDir, goal }) {
    if (!existsSync(LIGHTHOUSE))
        return [notTaken(MEASURE, `no ${LIGHTHOUSE}: tools/bench-report.sh installs it`)];
    let nginx;
    try {
        nginx = await startNginx(pageDir);
    } catch (error) {
        return [notTaken(MEASURE, error.message)];
    }
    try {
        let rows = null;
        let tries = 0;
        // Lighthouse 12.2.3 reads a newer Chromium's trace with a fault now and then (no
        // largest contentful paint found): tried again then, and said so.
        while (tries < TRIES && !(rows && rows.every((row) => row.figure !== null))) {
            ++tries;
            rows = audit(nginx.url, goal);
        }
        return tries > 1 ? rows.map((row) => ({ ...row, details: `${row.details} (${tries} tries)` })) : rows;
    } finally {
        await nginx.close();
    }
}

// One run of Lighthouse against the page at `url`: its rows.
function audit(url, goal) {
    const folder = temporaryFolder('lighthouse');
    try {
        const output = join(folder.dir, 'report.json');
        const run = spawnSync(process.execPath, [LIGHTHOUSE, `${url}${PAGE}`, '--output=json', `--output-path=${output}`,
            '--quiet', `--only-categories=${CATEGORIES.join(',')}`, `--chrome-flags=${CHROME_FLAGS.join(' ')}`],
        { encoding: 'utf8', timeout: TIMEOUT_MS, env: { ...process.env, CHROME_PATH: process.env.CHROMIUM || '/usr/bin/chromium' } });
        if (run.status !== 0 || !existsSync(output))
            return [notTaken(MEASURE, run.error?.message ?? (run.stderr.trim().split('\n').slice(-3).join(' ') || `exit status ${run.status}`))];
        const report = JSON.parse(readFileSync(output, 'utf8'));
        if (report.runtimeError)
            return [notTaken(MEASURE, `${report.runtimeError.code}: ${report.runtimeError.message}`)];
        return CATEGORIES.map((category) => {
            const { title, score } = report.categories[category];
            const failed = failing(report, category);
            return judgedAtLeast(`${MEASURE}: ${title.toLowerCase()}`, score === null ? null : Math.round(score * 100), goal, 'points',
                score === null ? `no score: ${unscored(report, category)}` : failed.length ? `failing: ${failed.join('; ')}`
                    : `Lighthouse ${report.lighthouseVersion}, nothing failing`);
        });
    } finally {
        folder.remove();
    }
}
