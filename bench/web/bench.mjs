// The web page's rows: the bytes it loads (gzip), the time from navigation
// to the first painted face beside a floor page with the same three elements
// and a static picture and no WebAssembly, and one keystroke to the canvas
// updated. Headless Chromium, a fresh profile and cache for every load.
//
//   node bench/web/bench.mjs SITE OUT.json [RUNS]
//   (SITE: the built page, build/web/site after scripts/test-web.sh; the
//   package playwright-core from tests/web, npm ci there first)
import {cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {loadavg, tmpdir} from 'node:os';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';
// playwright-core as tests/web's lock file pins it.
import {launchChromium, serve} from '../../tests/web/browser.mjs';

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
const {server, url: base} = await serve(root);
const browser = await launchChromium();

// Milliseconds from the start of navigation to the first contentful paint:
// for zantu the window, which shows only once its face is drawn.
async function firstFace(path) {
  const context = await browser.newContext({viewport: {width: 800, height: 600}, serviceWorkers: 'block'});
  const page = await context.newPage();
  await page.goto(base + path);
  const ms = await page.evaluate(() => new Promise(resolve => {
    new PerformanceObserver(list => {
      const paint = list.getEntries().find(e => e.name === 'first-contentful-paint');
      if (paint) resolve(paint.startTime);
    }).observe({type: 'paint', buffered: true});
  }));
  if (path === '') await page.waitForSelector('#zantu-frm_main', {state: 'visible'});
  await context.close();
  return ms;
}

const zantu = [], floor = [];
for (let i = 0; i < runs; ++i) {
  zantu.push(await firstFace(''));
  floor.push(await firstFace('floor.html'));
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

const face = median(zantu), floorFace = median(floor);
const rows = [
  {name: 'web page, bytes loaded (gzip)', value: gzBytes, unit: 'B', goal: '< 250 KB',
   met: gzBytes < 250 * 1024, files: Object.fromEntries(files.map(f => [f, gzipSync(readFileSync(join(site, f)), {level: 6}).length]))},
  {name: 'web page, navigation to first face', value: face, unit: 'ms', floor: floorFace,
   ratio: face / floorFace, goal: '<= 1.5x floor', met: face / floorFace <= 1.5},
  {name: 'web page, keystroke to canvas updated', value: median(toCanvas), unit: 'ms', goal: 'report'},
  {name: 'web page, keystroke to the next frame', value: median(toFrame), unit: 'ms', goal: 'report'},
];
// The machine's load while this ran: the times mean little on a busy one.
const load = loadavg().map(l => +l.toFixed(2));
writeFileSync(out, JSON.stringify({runs, browser: 'Debian chromium, headless', load, rows}, null, 1) + '\n');
for (const row of rows) {
  console.log(`${row.name}: ${row.value.toFixed ? +row.value.toFixed(2) : row.value} ${row.unit}` +
              (row.floor ? ` (floor ${row.floor.toFixed(1)} ms, ${row.ratio.toFixed(2)}x)` : ''));
}
