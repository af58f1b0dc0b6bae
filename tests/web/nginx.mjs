// SPDX-License-Identifier: GPL-3.0-or-later
// The page served by Debian's nginx with the site that docs/web.md gives, included as
// it stands (docs/serving/tapedrill-nginx.conf): nginx run as this user, on 127.0.0.1,
// with a prefix of its own in a temporary folder.
import { spawn, spawnSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { endProcess, freePort, temporaryFolder, waitFor } from './common.mjs';

export const SITE = fileURLToPath(new URL('../../docs/serving/tapedrill-nginx.conf', import.meta.url));
const NGINX = process.env.NGINX || '/usr/sbin/nginx';
// Debian's module for sending the .br copies (libnginx-mod-http-brotli-static).
const BROTLI_MODULE = '/usr/lib/nginx/modules/ngx_http_brotli_static_module.so';
const START_TIMEOUT_MS = 10000;

// Starts nginx serving `pageDir`; { url, close() }.
export async function startNginx(pageDir) {
    const folder = temporaryFolder('nginx');
    const port = await freePort();
    const config = join(folder.dir, 'nginx.conf');
    writeFileSync(config, `load_module ${BROTLI_MODULE};
daemon off;
master_process off;
worker_processes 1;
pid ${folder.dir}/nginx.pid;
error_log ${folder.dir}/error.log;
events { worker_connections 64; }
http {
    access_log ${folder.dir}/access.log;
    client_body_temp_path ${folder.dir}/body;
    proxy_temp_path ${folder.dir}/proxy;
    fastcgi_temp_path ${folder.dir}/fastcgi;
    uwsgi_temp_path ${folder.dir}/uwsgi;
    scgi_temp_path ${folder.dir}/scgi;
    server {
        listen 127.0.0.1:${port};
        root ${resolve(pageDir)};
        include ${SITE};
    }
}
`);
    const checked = spawnSync(NGINX, ['-t', '-p', folder.dir, '-c', config], { encoding: 'utf8' });
    if (checked.status !== 0) {
        folder.remove();
        throw new Error(`nginx refuses the site: ${checked.error?.message ?? checked.stderr}`);
    }
    const child = spawn(NGINX, ['-p', folder.dir, '-c', config], { stdio: ['ignore', 'ignore', 'pipe'] });
    let log = '';
    child.stderr.on('data', (chunk) => { log += chunk; });
    const url = `http://127.0.0.1:${port}/`;
    const close = async () => {
        await endProcess(child, async () => child.kill('SIGQUIT'));
        folder.remove();
    };
    try {
        await waitFor(() => fetch(url).then((r) => r.ok, () => false), {
            timeoutMs: START_TIMEOUT_MS, failure: () => `nginx did not answer within ${START_TIMEOUT_MS} ms: ${log}`,
        });
    } catch (error) {
        await close();
        throw error;
    }
    return { url, close };
}
