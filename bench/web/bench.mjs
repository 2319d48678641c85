// The web page's rows: the bytes it loads (gzip), and the time from
// navigation to its first painted face and to the first keystroke that
// changes the emblem being on the screen, beside the floor: the least
// Emscripten page built with the same emcc (floor.cpp: one 260 x 170
// picture on a canvas, drawn again on each keystroke). Each also under a 4x
// CPU slowdown, a phone's pace. The static page with the same three
// elements and no script (floor.html) is a report row. Headless Chromium, a
// fresh profile and cache for every load; then one keystroke to the canvas.
//
//   node bench/web/bench.mjs SITE OUT.json [RUNS]
//   (SITE: the built page, build/web/site after scripts/test-web.sh; the
//   package playwright-core from tests/web, npm ci there first; emcc)
import {execFileSync} from 'node:child_process';
import {cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {loadavg, tmpdir} from 'node:os';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';
// playwright-core as tests/web's lock file pins it.
import {launchChromium, serve} from '../../tests/web/browser.mjs';
import {firstFace} from './first-face.mjs';

const [site, out, runsArg] = process.argv.slice(2);
if (!site || !out) throw new Error('usage: bench.mjs SITE OUT.json [RUNS]');
const runs = Number(runsArg || 15);
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Everything the page can load, each file compressed as a server compresses
// it (gzip, its usual level 6): the page, its script and WebAssembly, the
// manifest, the service worker and the icons it keeps for offline use.
const files = readdirSync(site);
const gzBytes = files.reduce((sum, f) => sum + gzipSync(readFileSync(join(site, f)), {level: 6}).length, 0);

const root = mkdtempSync(join(tmpdir(), 'zantu-bench-web-'));
cpSync(site, root, {recursive: true});
cpSync(new URL('floor.html', import.meta.url), join(root, 'floor.html'));
cpSync(new URL('../../assets/skin.bmp', import.meta.url), join(root, 'skin.bmp'));
// The floor program, built as the page is (ui/CMakeLists.txt).
execFileSync('emcc', ['-Os', '-sENVIRONMENT=web', '-sFILESYSTEM=0', '-sMALLOC=emmalloc',
                      '-sEXPORTED_FUNCTIONS=_main', new URL('floor.cpp', import.meta.url).pathname,
                      '-o', join(root, 'floor.js')],
             {env: {...process.env, NODE_PATH: '/usr/share/nodejs'}, stdio: 'inherit'});
cpSync(new URL('floor-wasm.html', import.meta.url), join(root, 'floor-wasm.html'));
const {server, url: base} = await serve(root);
const browser = await launchChromium();

// For each CPU rate, the medians of [face, keystroke, the thread's work] for
// zantu, the least Emscripten page and the static page, loaded in turn.
const measured = {};
for (const rate of [1, 4]) {
  const series = {zantu: [], wasm: [], static: []};
  for (let i = 0; i < runs; ++i) {
    series.zantu.push(await firstFace(browser, base, rate, '#zantu-frm_main'));
    series.wasm.push(await firstFace(browser, base + 'floor-wasm.html', rate));
    series.static.push(await firstFace(browser, base + 'floor.html', rate));
  }
  measured[rate] = Object.fromEntries(Object.entries(series).map(
      ([name, list]) => [name, [0, 1, 2].map(at => median(list.map(t => t[at])))]));
}

// One keystroke: from the key's event to the canvas holding the new face,
// and to the next frame that shows it.
const context = await browser.newContext({viewport: {width: 800, height: 600}});
const page = await context.newPage();
await page.addInitScript(() => {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function(...args) {
    put.apply(this, args);
    window.lastPut = performance.now();
  };
  addEventListener('keydown', event => { window.lastKey = event.timeStamp; }, true);
});
await page.goto(base);
await page.waitForSelector('#zantu-frm_main', {state: 'visible'});
const toCanvas = [], toFrame = [];
for (let i = 0; i < 4 * runs; ++i) {
  await page.keyboard.press(i % 2 ? 'Backspace' : 'A');
  const [canvas, frame] = await page.evaluate(() => new Promise(resolve => {
    requestAnimationFrame(() => resolve([window.lastPut - window.lastKey, performance.now() - window.lastKey]));
  }));
  toCanvas.push(canvas), toFrame.push(frame);
}
await context.close();
await browser.close();
server.kill();
rmSync(root, {recursive: true, force: true});

const rows = [
  {name: 'web page, bytes loaded (gzip)', value: gzBytes, unit: 'B', goal: '< 250 KB',
   met: gzBytes < 250 * 1024, files: Object.fromEntries(files.map(f => [f, gzipSync(readFileSync(join(site, f)), {level: 6}).length]))},
];
for (const rate of [1, 4]) {
  const pace = rate > 1 ? `, CPU ${rate}x slower` : '';
  const {zantu, wasm, static: plain} = measured[rate];
  for (const [i, what] of [[0, 'navigation to first face'], [1, 'navigation to first keystroke on screen']]) {
    rows.push({name: `web page, ${what}${pace}`, value: zantu[i], unit: 'ms', floor: wasm[i],
               ratio: zantu[i] / wasm[i], goal: '<= 1.25x floor', met: zantu[i] / wasm[i] <= 1.25});
  }
  rows.push({name: `web page, navigation to first face${pace} (floor: static page, no script)`,
             value: zantu[0], unit: 'ms', floor: plain[0], ratio: zantu[0] / plain[0], goal: 'report'});
  rows.push({name: `web page, the page's thread's CPU time to the first keystroke on screen${pace}`,
             value: zantu[2], unit: 'ms', floor: wasm[2], ratio: zantu[2] / wasm[2], goal: 'report'});
}
rows.push(
  {name: 'web page, keystroke to canvas updated', value: median(toCanvas), unit: 'ms', goal: 'report'},
  {name: 'web page, keystroke to the next frame', value: median(toFrame), unit: 'ms', goal: 'report'});
// The machine's load while this ran: the times mean little on a busy one.
const load = loadavg().map(l => +l.toFixed(2));
writeFileSync(out, JSON.stringify({runs, browser: 'Debian chromium, headless', load, rows}, null, 1) + '\n');
for (const row of rows) {
  console.log(`${row.name}: ${row.value.toFixed ? +row.value.toFixed(2) : row.value} ${row.unit}` +
              (row.floor ? ` (floor ${row.floor.toFixed(1)} ms, ${row.ratio.toFixed(2)}x)` : ''));
}
