// What the page's tests and benchmarks share: the page's own server
// (scripts/serve-web.py) for a folder on this machine only, Debian's
// Chromium, headless, in a profile of its own, and the looks at zantu's face
// in a page.
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {createInterface} from 'node:readline';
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

// The window's size in CSS pixels.
export const WIDTH = 260, HEIGHT = 170;

// The desktop runs' face checker (tests/e2e/face.py), started once and kept
// running: it reads each screenshot from a file of its own and answers in
// order, a line for each.
let checker;
function faceChecker() {
  if (checker) return checker;
  const folder = mkdtempSync(join(tmpdir(), 'zantu-face-'));
  process.on('exit', () => rmSync(folder, {recursive: true, force: true}));
  const child = spawn('/usr/bin/python3', [new URL('../e2e/face.py', import.meta.url).pathname, 'serve'],
                      {stdio: ['pipe', 'pipe', 'inherit']});
  const answers = [];
  createInterface({input: child.stdout}).on('line', line => answers.shift().resolve(line));
  child.on('exit', status => {
    for (const answer of answers.splice(0)) answer.reject(new Error(`face.py ended (${status})`));
  });
  let shots = 0;
  checker = async (png, args) => {
    const file = join(folder, `${++shots}.png`);
    writeFileSync(file, png);
    const line = await new Promise((resolve, reject) => {
      answers.push({resolve, reject});
      child.stdin.write(JSON.stringify([...args, '--image', file]) + '\n');
    });
    rmSync(file);
    if (!line.includes('=')) throw new Error(`face.py: ${line}`);
    return Object.fromEntries(line.split(' ').map(fact => fact.split('=')));
  };
  return checker;
}

const show = facts => Object.entries(facts).map(([key, value]) => `${key}=${value}`).join(' ');

// What zantu's face at x, y of `page` shows, as face.py says it (panel,
// emblem, classlist, corners, rest; at `scale` device pixels per CSS pixel
// also blocks); the page behind it must be #ff00ff, which no skin pixel has.
export async function lookAt(page, x, y, scale = 1) {
  const png = await page.screenshot({clip: {x, y, width: WIDTH, height: HEIGHT}, animations: 'disabled'});
  return faceChecker()(png, ['look', '0', '0', '--root', '#ff00ff', '--scale', String(scale)]);
}

// Waits until the face shows all of `wanted` ({panel: 2, emblem: 0}, say);
// `where()` says where it is in the page, {x, y}, at each look.
export async function expectFace(page, where, wanted, what = '', scale = 1) {
  const deadline = Date.now() + 10000;
  let facts;
  for (;;) {
    const {x, y} = await where();
    facts = await lookAt(page, x, y, scale);
    if (Object.entries(wanted).every(([key, value]) => facts[key] === String(value))) return facts;
    if (Date.now() > deadline) break;
    await page.waitForTimeout(50);
  }
  throw new Error(`${what} the face shows ${show(facts)}, not ${show(wanted)}`);
}

// The settings file's text as the program stores it, with mode `mode`.
export const STORED = mode => `[zantu]\r\nzantuProcMode=${mode}\r\n`;

export function assert(condition, message) {
  if (!condition) throw new Error(message);
}

// The checks of the test run `name`: ok(what) says that one passed;
// finish(runs, end) runs the async functions `runs` one after another, stops
// at the first that fails, then awaits end() and exits, 0 when all passed.
export function checks(name) {
  let passed = 0;
  return {
    ok: what => console.log(`${name}: ok ${++passed}: ${what}`),
    async finish(runs, end) {
      let failed = false;
      try {
        for (const run of runs) await run();
        console.log(`${name}: all ${passed} checks passed`);
      } catch (error) {
        failed = true;
        console.error(`${name}: FAILED after ${passed} checks: ${error.stack || error}`);
      } finally {
        await end();
      }
      process.exit(failed ? 1 : 0);
    },
  };
}
