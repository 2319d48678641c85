// What the page's tests and benchmarks share: the page's own server
// (scripts/serve-web.py) for a folder on this machine only, and Debian's
// Chromium, headless, in a profile of its own.
import {spawn} from 'node:child_process';
import {chromium} from 'playwright-core';

// Serves `folder` on a free port of 127.0.0.1. The server goes with this
// process, also when a timeout ends it.
export async function serve(folder) {
  const server = spawn('python3', [new URL('../../scripts/serve-web.py', import.meta.url).pathname, folder, '0'],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  const port = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', chunk => {
      text += chunk;
      const found = /port (\d+)/.exec(text);
      if (found) resolve(Number(found[1]));
    });
    server.on('exit', () => reject(new Error('the web server did not start')));
  });
  for (const signal of ['SIGINT', 'SIGTERM']) {
    process.on(signal, () => {
      server.kill();
      process.exit(1);
    });
  }
  return {server, url: `http://127.0.0.1:${port}/`};
}

// Chromium as this machine runs it: no sandbox (CI runs as root), no GPU, and
// none of the background connections a closed network refuses.
export function launchChromium(extraArgs = []) {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           ...extraArgs],
  });
}
