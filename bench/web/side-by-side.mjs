// Builds of the page side by side: each round loads every page named, each
// in a fresh browser context, in turn (the order reversed every other round,
// so that neither always goes first), and notes bench.mjs's two times, the
// first face and the first keystroke on the screen, and the CPU time the
// page's thread worked until then. For each page and each: the median, and
// against the first page named the ratio of the medians, the median of the
// rounds' own ratios and their geometric mean. A change too small for
// bench.mjs's rows to show shows here, in 41 rounds or more.
//
//   node bench/web/side-by-side.mjs ROUNDS CPU_RATE FOLDER:PATH...
//   (FOLDER a built page, PATH the page in it, empty for index.html. The
//   floor as bench.mjs builds it: bench/web/floor-wasm.html in a folder
//   beside floor.js from `emcc -Os -sENVIRONMENT=web -sFILESYSTEM=0
//   -sMALLOC=emmalloc -sEXPORTED_FUNCTIONS=_main bench/web/floor.cpp -o
//   FOLDER/floor.js`.)
import {launchChromium, serve} from '../../tests/web/browser.mjs';
import {firstFace} from './first-face.mjs';

const [roundsArg, rateArg, ...pages] = process.argv.slice(2);
if (!roundsArg || !rateArg || pages.length < 2) {
  throw new Error('usage: side-by-side.mjs ROUNDS CPU_RATE FOLDER:PATH FOLDER:PATH...');
}
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const servers = new Map();
const browser = await launchChromium();
const times = Object.fromEntries(pages.map(page => [page, []]));
for (let round = 0; round < Number(roundsArg); ++round) {
  for (const page of round % 2 ? [...pages].reverse() : pages) {
    const [folder, path = ''] = page.split(':');
    if (!servers.has(folder)) servers.set(folder, await serve(folder));
    times[page].push(await firstFace(browser, servers.get(folder).url + path, Number(rateArg)));
  }
}
const base = times[pages[0]];
for (const [page, list] of Object.entries(times)) {
  const columns = ['face', 'keystroke', 'work'].map((what, at) => {
    const values = list.map(t => t[at]), floor = base.map(t => t[at]);
    const ratios = values.map((value, i) => value / floor[i]);
    const geomean = Math.exp(ratios.reduce((sum, r) => sum + Math.log(r), 0) / ratios.length);
    return `${what} ${median(values).toFixed(1)} ms, ${(median(values) / median(floor)).toFixed(3)} / ` +
           `${median(ratios).toFixed(3)} / ${geomean.toFixed(3)}`;
  });
  console.log(`${page} against ${pages[0]}: ${columns.join('; ')}`);
}
await browser.close();
for (const {server} of servers.values()) server.kill();
