// Builds of the page side by side: each round loads every page named, each
// in a fresh browser context, in turn (the order reversed every other round,
// so that neither always goes first), and notes its first contentful paint.
// For each page: the median, and against the first page named the ratio of
// the medians, the median of the rounds' own ratios and their geometric
// mean. A change too small for bench.mjs's rows to show shows here, in 41
// rounds or more.
//
//   node bench/web/side-by-side.mjs ROUNDS CPU_RATE FOLDER:PATH...
//   (FOLDER a built page, PATH the page in it, empty for index.html. The
//   floor as bench.mjs builds it: bench/web/floor-wasm.html in a folder
//   beside floor.js from `emcc -Os -sENVIRONMENT=web -sFILESYSTEM=0
//   -sMALLOC=emmalloc -sEXPORTED_FUNCTIONS=_main bench/web/floor.cpp -o
//   FOLDER/floor.js`.)
import {launchChromium, serve} from '../../tests/web/browser.mjs';

const [roundsArg, rateArg, ...pages] = process.argv.slice(2);
if (!roundsArg || !rateArg || pages.length < 2) {
  throw new Error('usage: side-by-side.mjs ROUNDS CPU_RATE FOLDER:PATH FOLDER:PATH...');
}
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const servers = new Map();
const browser = await launchChromium();
const paints = Object.fromEntries(pages.map(page => [page, []]));
for (let round = 0; round < Number(roundsArg); ++round) {
  for (const page of round % 2 ? [...pages].reverse() : pages) {
    const [folder, path = ''] = page.split(':');
    if (!servers.has(folder)) servers.set(folder, await serve(folder));
    const context = await browser.newContext({viewport: {width: 800, height: 600}, serviceWorkers: 'block'});
    const tab = await context.newPage();
    if (Number(rateArg) > 1) {
      const cdp = await context.newCDPSession(tab);
      await cdp.send('Emulation.setCPUThrottlingRate', {rate: Number(rateArg)});
    }
    await tab.goto(servers.get(folder).url + path);
    paints[page].push(await tab.evaluate(() => new Promise(resolve => new PerformanceObserver(list => {
      const paint = list.getEntries().find(e => e.name === 'first-contentful-paint');
      if (paint) resolve(paint.startTime);
    }).observe({type: 'paint', buffered: true}))));
    await context.close();
  }
}
const base = paints[pages[0]];
for (const [page, list] of Object.entries(paints)) {
  const ratios = list.map((value, i) => value / base[i]);
  const geomean = Math.exp(ratios.reduce((sum, r) => sum + Math.log(r), 0) / ratios.length);
  console.log(`${page}  ${median(list).toFixed(1)} ms; against ${pages[0]}: ` +
              `${(median(list) / median(base)).toFixed(3)} / ${median(ratios).toFixed(3)} / ` +
              `${geomean.toFixed(3)}`);
}
await browser.close();
for (const {server} of servers.values()) server.kill();
