// zantu's page as real visitors meet it: browser windows that shrink, phones
// that turn and open their keyboard, the way back after the close mark, two
// tabs, links that name a name and a class, and a new version copied over
// the old one file by file while visitors keep coming.
//
//   node tests/web/visits.mjs SITE PROGRAM [SCREENSHOTS]
//   (SITE: the built page, build/web/site; PROGRAM: the build's zantu.js and
//   zantu.wasm, build/web/program; SCREENSHOTS: a folder for the pictures of
//   the page at phone size)
import {copyFileSync, cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {execFileSync} from 'node:child_process';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {assert, checks, expectFace, launchChromium, serve, STORED, WIDTH, HEIGHT} from './browser.mjs';

const [site, program, screenshots] = process.argv.slice(2);
if (!site || !program) throw new Error('usage: visits.mjs SITE PROGRAM [SCREENSHOTS]');
const NAME_BOX = {left: 59, top: 63, right: 250, bottom: 83};
const EMBLEM = {left: 52, top: 91, right: 212, bottom: 155};
const PHONE = {width: 390, height: 844};
const {ok, finish} = checks('web visits');

const browser = await launchChromium(['--force-color-profile=srgb']);
const servers = [];
const {server, url} = await serve(site);
servers.push(server);

// One page of a visitor, `url` its address.
class Tab {
  constructor(context, page) {
    this.context = context, this.page = page, this.errors = [];
    page.on('pageerror', error => this.errors.push(error.message));
  }

  static async open(context, address = url, before = async () => {}) {
    const tab = new Tab(context, await context.newPage());
    await before(tab.page);
    await tab.page.goto(address);
    tab.backdrop = await tab.page.addStyleTag({content: 'html, body { background: #ff00ff !important }'});
    await tab.page.waitForSelector('#zantu-frm_main', {state: 'visible', timeout: 20000});
    return tab;
  }

  async box() {
    return this.page.locator('#zantu-frm_main').boundingBox();
  }

  // Waits until the parts `rects` of the window (the whole window when none)
  // lie within what the visitor sees; false when they do not come to.
  async shows(rects = [{left: 0, top: 0, right: WIDTH, bottom: HEIGHT}]) {
    return this.page.waitForFunction(rects => {
      const box = document.getElementById('zantu-frm_main').getBoundingClientRect();
      const v = visualViewport;
      return rects.every(r => box.left + r.left >= v.offsetLeft && box.top + r.top >= v.offsetTop &&
                              box.left + r.right <= v.offsetLeft + v.width &&
                              box.top + r.bottom <= v.offsetTop + v.height);
    }, rects, {timeout: 5000}).then(() => true, () => false);
  }

  // Waits until the face shows all of `wanted`.
  async expect(wanted, what = '') {
    return expectFace(this.page, () => this.box(), wanted, what);
  }

  async click(x, y) {
    const box = await this.box();
    await this.page.mouse.click(box.x + x, box.y + y);
  }

  async drag(fromX, fromY, dx, dy) {
    const box = await this.box();
    await this.page.mouse.move(box.x + fromX, box.y + fromY);
    await this.page.mouse.down();
    await this.page.mouse.move(box.x + fromX + dx, box.y + fromY + dy, {steps: 4});
    await this.page.mouse.up();
  }

  async close() {
    if (this.errors.length) throw new Error(`errors in the page: ${this.errors.join('; ')}`);
    await this.page.close();
  }
}

async function newVisitor(options = {}) {
  const context = await browser.newContext({viewport: {width: 800, height: 600}, ...options});
  if (options.stored !== undefined) {
    // Stored before the program first reads it, once for each tab.
    await context.addInitScript(([key, text]) => {
      try {
        if (!sessionStorage.getItem('zantu-test-stored')) {
          localStorage.setItem(key, text);
          sessionStorage.setItem('zantu-test-stored', '1');
        }
      } catch (error) {}
    }, [new URL('zantu.ini', url).href, options.stored]);
  }
  return context;
}

// The page as a visitor sees it, without the test's backdrop.
async function shoot(tab, name) {
  if (!screenshots) return;
  await tab.backdrop.evaluate(style => { style.disabled = true; });
  await tab.page.screenshot({path: join(screenshots, name)});
  await tab.backdrop.evaluate(style => { style.disabled = false; });
}

// A desktop browser window shrunk, and a drag that tries to take the window
// out: it stays wholly in view, moved no further than it must be.
async function desktopResizeRun() {
  const context = await newVisitor({viewport: {width: 1280, height: 800}});
  const tab = await Tab.open(context);
  await tab.drag(150, 12, 2000, 2000);
  let box = await tab.box();
  assert(box.x === 1280 - WIDTH && box.y === 800 - HEIGHT, `dragged out to ${box.x},${box.y}`);
  await tab.drag(150, 12, -3000, -3000);
  box = await tab.box();
  assert(box.x === 0 && box.y === 0, `dragged out to ${box.x},${box.y}`);
  ok('a drag far past the edges leaves the window at the corner, wholly in view');

  await tab.drag(150, 12, 900, 600);
  box = await tab.box();
  assert(box.x === 900 && box.y === 600, `dragged to ${box.x},${box.y}`);
  await tab.page.setViewportSize({width: 700, height: 420});
  await tab.page.waitForFunction(() => {
    const w = document.getElementById('zantu-frm_main');
    return w.offsetLeft === 700 - 260 && w.offsetTop === 420 - 170;
  });
  await tab.page.setViewportSize({width: 1000, height: 700});
  // The page's resize is handled before the frame that follows it.
  await tab.page.waitForFunction(() => innerWidth === 1000);
  await tab.page.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))));
  box = await tab.box();
  assert(box.x === 440 && box.y === 250, `the window moved to ${box.x},${box.y} with room to spare`);
  await tab.page.keyboard.type('A');
  await tab.expect({panel: 2, emblem: 0, corners: 'ok'});
  ok('1280x800 shrunk to 700x420: the window at the new corner (least move), and it stays there when the window grows');
  await tab.close();
  await context.close();
}

// A phone turned from portrait to landscape, by touch; the keyboard takes
// half the screen; a zoom shows a part of the page.
async function phoneRun() {
  const context = await newVisitor({viewport: PHONE, isMobile: true, hasTouch: true});
  const tab = await Tab.open(context);
  let box = await tab.box();
  assert(box.x === Math.floor((PHONE.width - WIDTH) / 2) && box.y === Math.floor((PHONE.height - HEIGHT) / 2),
         `the window opens at ${box.x},${box.y}`);
  // A finger drags the window to the bottom of the portrait screen.
  const cdp = await context.newCDPSession(tab.page);
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent',
                                         {type, touchPoints: type === 'touchEnd' ? [] : [{x, y}]});
  await touch('touchStart', box.x + 150, box.y + 12);
  for (let step = 1; step <= 4; ++step) await touch('touchMove', box.x + 150, box.y + 12 + 150 * step);
  await touch('touchEnd', 0, 0);
  box = await tab.box();
  assert(box.y === PHONE.height - HEIGHT, `the finger left the window at ${box.y}`);
  await tab.page.touchscreen.tap(box.x + 150, box.y + 73);
  await tab.page.keyboard.type('A');
  await tab.page.setViewportSize({width: PHONE.height, height: PHONE.width});
  await tab.page.waitForFunction(() => document.getElementById('zantu-frm_main').offsetTop === 390 - 170);
  assert(await tab.shows(), 'the window is not wholly in view after the turn');
  await tab.expect({panel: 2, emblem: 0, corners: 'ok'});
  await shoot(tab, 'web-phone-turned.png');
  ok('a phone turned with the window at the bottom: the window moves up into the landscape screen, by touch');

  // The keyboard leaves 150 pixels: not the whole window, but the focused
  // name box and the emblem beneath it; with 60 left, the name box alone.
  for (const [height, parts, what] of [[150, [NAME_BOX, EMBLEM], 'name box and emblem'],
                                       [60, [NAME_BOX], 'name box']]) {
    await tab.page.setViewportSize({width: PHONE.height, height});
    assert(await tab.shows(parts), `with ${height} pixels left the ${what} is hidden`);
  }
  await tab.page.setViewportSize({width: PHONE.height, height: PHONE.width});
  assert(await tab.shows(), 'the window is not wholly in view once the keyboard is gone');
  ok('the keyboard open: the focused name box and the emblem stay in view, the name box alone when that is all there is room for');

  // A pinch zoom makes what is seen smaller than the page (as the keyboard
  // does on most phones): the window follows into it.
  await cdp.send('Emulation.setPageScaleFactor', {pageScaleFactor: 2.5});
  await tab.page.waitForFunction(() => visualViewport.scale > 1.5);
  assert(await tab.shows([NAME_BOX, EMBLEM]), 'after a zoom the name box or emblem is hidden');
  ok('a zoomed-in view: the window moves into what is seen');
  await tab.close();
  await context.close();
}

// The way back after the close mark: by keyboard on a desktop, by touch on a
// phone; the window comes back where it was, in its mode, with its name.
async function wayBackRun() {
  const context = await newVisitor({stored: STORED(1)});
  const tab = await Tab.open(context);
  await tab.page.keyboard.type('A');
  await tab.drag(150, 12, -200, 100);
  const before = await tab.box();
  await tab.click(30, 10);
  await tab.expect({panel: 2, emblem: 0});
  await tab.click(239, 6);
  assert(!(await tab.page.locator('#zantu-frm_main').isVisible()), 'the window stays after ×');
  const back = tab.page.locator('button:has-text("zantu")');
  assert(await back.count() === 1 && await back.evaluate(b => b === document.activeElement &&
                                                              !!b.querySelector('img[src="icon.png"]')),
         'no focused control with the icon and "zantu" after ×');
  const place = await back.boundingBox();
  assert(place.x === before.x && place.y === before.y, `the way back is at ${place.x},${place.y}, not where the window was`);
  await tab.page.keyboard.press('Enter');
  await tab.page.waitForSelector('#zantu-frm_main', {state: 'visible'});
  const after = await tab.box();
  assert(after.x === before.x && after.y === before.y, `back at ${after.x},${after.y}, not ${before.x},${before.y}`);
  await tab.expect({panel: 2, emblem: 0, corners: 'ok'});
  assert(await back.count() === 0, 'the way back stays once the window is back');
  assert(await tab.page.evaluate(() => document.activeElement.id === 'zantu-frm_main-edt_name'),
         'the name box has no focus once back');
  await tab.page.keyboard.press('Backspace');
  await tab.expect({panel: 2, emblem: -1});
  ok('after ×, Enter on the one control (icon, "zantu") brings the window back in place, in its mode, with its name and focus');
  await tab.close();
  await context.close();

  const phone = await newVisitor({viewport: PHONE, isMobile: true, hasTouch: true});
  const touchTab = await Tab.open(phone);
  const box = await touchTab.box();
  await touchTab.page.touchscreen.tap(box.x + 239, box.y + 6);
  await touchTab.page.locator('button:has-text("zantu")').waitFor();
  await shoot(touchTab, 'web-phone-closed.png');
  const button = await touchTab.page.locator('button:has-text("zantu")').boundingBox();
  await touchTab.page.touchscreen.tap(button.x + button.width / 2, button.y + button.height / 2);
  await touchTab.page.waitForSelector('#zantu-frm_main', {state: 'visible'});
  const again = await touchTab.box();
  assert(again.x === box.x && again.y === box.y, 'the window comes back elsewhere after a tap');
  await touchTab.expect({panel: 2, emblem: -1, corners: 'ok'});
  ok('on a phone, a tap on the way back brings the window back');
  await touchTab.close();
  await phone.close();
}

// Two tabs of one visitor: a switch in one shows in the other, whose next
// switch goes on from it; the stored text is the one truth.
async function twoTabsRun() {
  const context = await newVisitor();
  const a = await Tab.open(context), b = await Tab.open(context);
  await a.expect({panel: 2}), await b.expect({panel: 2});
  await a.click(30, 10);
  await a.expect({panel: 0});
  await b.expect({panel: 0, classlist: 'hidden'}, 'the other tab:');
  await b.click(30, 10);
  await b.expect({panel: 1});
  await a.expect({panel: 1, classlist: 'shown'}, 'the first tab:');
  const stored = await a.page.evaluate(key => localStorage.getItem(key), new URL('zantu.ini', url).href);
  assert(stored === STORED(1), `zantu.ini holds ${JSON.stringify(stored)}`);
  ok('two tabs: a switch in either shows in the other at once, and the next goes on from it (2, 0, 1)');
  // A tab hears the others once the page is first idle after its first face;
  // a switch made before then shows as it begins to listen.
  const late = await Tab.open(context, url, page => page.addInitScript(() => {
    window.heldIdle = [];
    window.requestIdleCallback = work => window.heldIdle.push(work);
  }));
  await late.expect({panel: 1});
  await a.click(30, 10);
  await a.expect({panel: 2}), await b.expect({panel: 2});
  await late.expect({panel: 1}, 'the tab not yet listening:');
  await late.page.evaluate(() => window.heldIdle.splice(0).forEach(work => work()));
  await late.expect({panel: 2}, 'the tab that began to listen:');
  await late.click(30, 10);
  await a.expect({panel: 0}, 'the first tab:');
  ok('a tab that begins to listen after a switch elsewhere shows it then, and goes on from it (2, 0)');
  // A browser with no idle callbacks (Safari) sets up the same a moment later.
  const plain = await Tab.open(context, url, page => page.addInitScript(() => {
    delete window.requestIdleCallback;
  }));
  await plain.expect({panel: 0});
  await a.click(30, 10);
  await plain.expect({panel: 1}, 'the tab with no idle callbacks:');
  ok('a browser with no idle callbacks hears the other tabs too');
  await a.close(), await b.close(), await late.close(), await plain.close();
  await context.close();
}

// Links: a Japanese name and a class open at once; typing and picking keep
// the address current; an unknown class is the first; the mode is the
// visitor's own.
async function linkRun() {
  const context = await newVisitor({stored: STORED(1)});
  const tab = await Tab.open(context, url + '?name=' + encodeURIComponent('あ') + '&class=RAmarl');
  // 'あ' in mode 1 with RAmarl and in mode 2 with HUmar (tests/unit gives both).
  await tab.expect({panel: 1, classlist: 'shown'});
  assert(await tab.page.evaluate(() => document.getElementById('zantu-frm_main-edt_name').value === 'あ' &&
                                       document.getElementById('zantu-frm_main-cbx_job').value === 'RAmarl'),
         'the link\'s name and class are not in the controls');
  const linked = (await tab.expect({panel: 1})).emblem;
  const history = await tab.page.evaluate(() => history.length);
  await tab.page.keyboard.press('End');
  await tab.page.keyboard.insertText('い');
  await tab.page.locator('#zantu-frm_main-cbx_job').selectOption('FOnewm');
  const search = () => tab.page.evaluate(() => location.search);
  await tab.page.waitForFunction(() => location.search.includes('FOnewm'));
  assert(await search() === '?name=' + encodeURIComponent('あい') + '&class=FOnewm', `the address says ${await search()}`);
  assert(await tab.page.evaluate(() => history.length) === history, 'typing added to the history');
  const typed = (await tab.expect({panel: 1})).emblem;
  await tab.page.reload();
  await tab.page.waitForSelector('#zantu-frm_main', {state: 'visible'});
  await tab.expect({panel: 1, emblem: typed});
  ok(`a link with 'あ' and RAmarl opens with them (emblem ${linked}); typing 'い' and picking FOnewm keep the address current, and it opens again so`);
  await tab.close();

  const odd = await Tab.open(context, url + '?name=A&class=Nobody');
  await odd.expect({panel: 1, emblem: 5});
  assert(await odd.page.evaluate(() => document.getElementById('zantu-frm_main-cbx_job').selectedIndex === 0),
         'an unknown class is not the first');
  ok('an unknown class in a link is the first one, HUmar; the mode stays the stored one');
  await odd.close();
  await context.close();
}

// A second build (one trivial change) copied over the first file by file, in
// name order and in reverse: at every step a fresh and a returning visitor
// get a working window; afterwards the returning one runs the new build by
// the second load, and, once it has kept it, offline too.
async function deployRun() {
  const work = mkdtempSync(join(tmpdir(), 'zantu-deploy-'));
  try {
    const second = join(work, 'program');
    cpSync(program, second, {recursive: true});
    writeFileSync(join(second, 'zantu.js'), readFileSync(join(second, 'zantu.js'), 'utf8') + '\n// the second build\n');
    const root = new URL('../../', import.meta.url).pathname;
    execFileSync('cmake', [`-DPROGRAM=${second}`, `-DPAGE=${root}kit/web/page`,
                           `-DICONS=${['icon.png', 'icon-192.png', 'icon-512.png'].map(i => root + 'assets/' + i).join(';')}`,
                           `-DSITE=${join(work, 'site2')}`, '-P', root + 'kit/web/site.cmake']);
    const buildOf = folder => JSON.parse(readFileSync(join(folder, 'zantu.json'), 'utf8')).build;
    const oldBuild = buildOf(site), newBuild = buildOf(join(work, 'site2'));
    assert(oldBuild !== newBuild, 'the second build has the name of the first');
    const files = readdirSync(join(work, 'site2')).sort();

    for (const [order, list] of [['name order', files], ['reverse order', [...files].reverse()]]) {
      const served = join(work, 'served');
      rmSync(served, {recursive: true, force: true});
      cpSync(site, served, {recursive: true});
      const {server: deployServer, url: deployUrl} = await serve(served);
      servers.push(deployServer);
      const returning = await browser.newContext({viewport: {width: 800, height: 600}});
      const works = async (context, what) => {
        const tab = await Tab.open(context, deployUrl);
        await tab.page.keyboard.type('A');
        await tab.expect({panel: 2, emblem: 0}, `${order}, ${what}:`);
        const build = await tab.page.evaluate(() => zantuBuild);
        await tab.close();
        return build;
      };
      await works(returning, 'first visit');
      const kept = async build => {
        const page = await returning.newPage();
        await page.goto(deployUrl + 'zantu.json');
        // (Polled from here: a predicate that returns a promise would count
        // as true at once.)
        const keeps = () => page.evaluate(async b => {
          const active = (await navigator.serviceWorker.getRegistration())?.active;
          return Boolean(active) && (await caches.keys()).join() === 'zantu-' + b;
        }, build);
        for (const end = Date.now() + 15000; !(await keeps());) {
          assert(Date.now() < end, `${order}: the service worker does not keep build ${build}`);
          await new Promise(resolve => setTimeout(resolve, 100));
        }
        await page.close();
      };
      await kept(oldBuild);
      const seen = [];
      for (const file of list) {
        copyFileSync(join(work, 'site2', file), join(served, file));
        const fresh = await browser.newContext({viewport: {width: 800, height: 600}});
        seen.push(await works(fresh, `fresh visitor after ${file}`));
        await fresh.close();
        seen.push(await works(returning, `returning visitor after ${file}`));
      }
      let build = await works(returning, 'the next load');
      if (build !== newBuild) build = await works(returning, 'the second load');
      assert(build === newBuild, `${order}: the returning visitor still runs ${build}`);
      await kept(newBuild);
      await returning.setOffline(true);
      assert((await works(returning, 'offline')) === newBuild, `${order}: offline the old build runs`);
      await returning.close();
      deployServer.kill();
      ok(`a new build copied in ${order}: a working window at all ${2 * list.length} visits ` +
         `(${seen.filter(b => b === oldBuild).length} old, ${seen.filter(b => b === newBuild).length} new), ` +
         'the new build on the next load, and offline');
    }
  } finally {
    rmSync(work, {recursive: true, force: true});
  }
}

await finish([desktopResizeRun, phoneRun, wayBackRun, twoTabsRun, linkRun, deployRun], async () => {
  await browser.close();
  for (const s of servers) s.kill();
});
