// zantu's web page in Debian's Chromium, driven as a user would through
// Playwright: the same scenarios as the desktop programs' end-to-end runs
// (tests/e2e/scenarios.sh), and what only a page has: storage that refuses
// the write, and a second visit without a network.
//
//   node tests/web/e2e.mjs SITE   (SITE: the built page, build/web/site)
import {assert, checks, expectFace, launchChromium, lookAt, serve, STORED, WIDTH, HEIGHT} from './browser.mjs';

const site = process.argv[2];
if (!site) throw new Error('usage: e2e.mjs SITE');
const {ok, finish} = checks('web');

const {server, url} = await serve(site);
// Playwright gives the browser a new, empty profile of its own. Screenshots
// are colour-managed: in sRGB they keep the pictures' very pixels.
const browser = await launchChromium(['--force-color-profile=srgb']);

// One visitor: a browser context of its own, so storage and cache start empty.
class Visit {
  static async open(options = {}) {
    const visit = new Visit();
    visit.scale = options.scale || 1;
    visit.context = await browser.newContext(
        {viewport: {width: 800, height: 600}, deviceScaleFactor: visit.scale,
         hasTouch: !!options.touch});
    if (options.beforeLoad) await visit.context.addInitScript(options.beforeLoad);
    visit.page = await visit.context.newPage();
    visit.errors = [];
    visit.page.on('pageerror', error => visit.errors.push(error.message));
    if (options.stored !== undefined) {
      // The stored file is there before the program first reads it.
      await visit.page.goto(url + 'sw.js');
      await visit.page.evaluate(([key, text]) => localStorage.setItem(key, text),
                                [new URL('zantu.ini', url).href, options.stored]);
    }
    await visit.load();
    return visit;
  }

  async load(page = this.page) {
    await page.goto(url);
    // No skin pixel has the colour: the cut corners show it.
    await page.addStyleTag({content: 'html, body { background: #ff00ff !important }'});
    await page.waitForSelector('#zantu-frm_main', {state: 'visible', timeout: 20000});
    await this.geometry();
  }

  async geometry() {
    const box = await this.page.locator('#zantu-frm_main').boundingBox();
    this.left = box.x, this.top = box.y, this.width = box.width, this.height = box.height;
  }

  async look() {
    return lookAt(this.page, this.left, this.top, this.scale);
  }

  // Waits until the face shows all of `wanted`.
  async expect(wanted, what = '') {
    return expectFace(this.page, () => ({x: this.left, y: this.top}), wanted, what, this.scale);
  }

  async click(x, y, button = 'left') {
    await this.page.mouse.click(this.left + x, this.top + y, {button});
  }

  async stored() {
    return this.page.evaluate(key => localStorage.getItem(key), new URL('zantu.ini', url).href);
  }

  async expectStored(mode) {
    const deadline = Date.now() + 5000;
    while ((await this.stored()) !== STORED(mode)) {
      if (Date.now() > deadline) throw new Error(`zantu.ini holds ${JSON.stringify(await this.stored())}, not mode ${mode}`);
      await this.page.waitForTimeout(50);
    }
  }

  async present() {
    return this.page.locator('#zantu-frm_main').isVisible();
  }

  async close() {
    if (this.errors.length) throw new Error(`errors in the page: ${this.errors.join('; ')}`);
    await this.context.close();
  }
}

// No stored file: mode 2, no emblem, the window centred with its corners, the
// name box focused; 'A' and the mode cycle with both buttons; presses that do
// nothing; the menu that stays shut; the drag; the close mark and a reload.
async function firstRun() {
  const v = await Visit.open();
  assert(v.width === WIDTH && v.height === HEIGHT, `window ${v.width}x${v.height}`);
  assert(v.left === (800 - WIDTH) / 2 && v.top === (600 - HEIGHT) / 2, `window at ${v.left},${v.top}`);
  await v.expect({panel: 2, emblem: -1, classlist: 'shown', corners: 'ok'});
  assert((await v.stored()) === null, 'zantu.ini stored before any change');
  assert(await v.page.evaluate(() => document.activeElement.id === 'zantu-frm_main-edt_name'),
         'the name box has no focus at start');
  ok('260x170 centred, rounded corners, mode 2, no emblem, no zantu.ini, the name box focused');

  await v.page.keyboard.type('A');
  await v.expect({panel: 2, emblem: 0});
  await v.click(30, 10);
  await v.expect({panel: 0, emblem: 5, classlist: 'hidden'});
  await v.expectStored(0);
  await v.click(11, 3);
  await v.expect({panel: 1, emblem: 5, classlist: 'shown'});
  await v.expectStored(1);
  await v.click(63, 19, 'right');
  await v.expect({panel: 2, emblem: 0, classlist: 'shown'});
  await v.expectStored(2);
  assert(await v.page.evaluate(() => !document.getElementById('zantu-frm_main-face').dispatchEvent(
             new MouseEvent('contextmenu', {bubbles: true, cancelable: true}))),
         'the page menu may open on the face');
  ok("'A': emblem 0; the title (left and right button) switches to 0, 1, 2 with emblems 5, 5, 0, stored each time; no page menu");

  await v.page.keyboard.press('Backspace');
  await v.expect({panel: 2, emblem: -1});
  ok('deleting the last character removes the emblem');

  const before = await v.look();
  await v.click(11, 2);
  await v.click(258, 10);
  await v.click(258, 10, 'right');
  // A key typed after the presses is handled after them: once its emblem
  // shows, whatever the presses did is on the face.
  await v.page.keyboard.type('A');
  await v.expect({panel: 2, emblem: 0});
  await v.page.keyboard.press('Backspace');
  const left = v.left, top = v.top;
  await v.geometry();
  assert(v.left === left && v.top === top, 'a press outside the areas moved the window');
  await v.expect({rest: before.rest, panel: 2});
  assert((await v.stored()) === STORED(2), 'a press outside the areas changed zantu.ini');
  ok('presses at (11,2) and (258,10), either button, do nothing');

  // A hand's drag: pressed, moved in steps, let go.
  await v.page.mouse.move(left + 252, top + 18);
  await v.page.mouse.down();
  await v.page.mouse.move(left + 252 + 40, top + 18 + 30, {steps: 5});
  await v.page.mouse.up();
  await v.geometry();
  assert(v.left === left + 40 && v.top === top + 30, `window at ${v.left},${v.top} after the drag`);
  await v.expect({corners: 'ok', panel: 2});
  await v.page.mouse.move(v.left + 100, v.top + 130);
  await v.page.keyboard.type('A');
  await v.expect({panel: 2, emblem: 0});
  await v.geometry();
  assert(v.left === left + 40 && v.top === top + 30, 'the window follows the pointer after the release');
  ok('a drag from (252,18) moves the window by (+40,+30), and no further once let go');

  await v.click(239, 6);
  assert(!(await v.present()), 'the window stays after a press on the close mark');
  await v.load();
  await v.expect({panel: 2, emblem: -1, corners: 'ok'});
  ok('a press at (239,6) takes the window off the page; a reload starts it again, in mode 2');
  await v.close();
}

// Mode 1 with 'A': the class chosen by keyboard and by mouse; in mode 0 the
// class does not count.
async function classRun() {
  const v = await Visit.open({stored: STORED(1)});
  await v.expect({panel: 1, emblem: -1, classlist: 'shown', corners: 'ok'});
  await v.page.keyboard.type('A');
  await v.expect({panel: 1, emblem: 5});
  await v.page.keyboard.press('Tab');
  assert(await v.page.evaluate(() => document.activeElement.id === 'zantu-frm_main-cbx_job'),
         'Tab does not go from the name to the class');
  for (let i = 0; i < 5; ++i) await v.page.keyboard.press('ArrowDown');
  await v.expect({panel: 1, emblem: 6});
  for (let i = 0; i < 5; ++i) await v.page.keyboard.press('ArrowUp');
  await v.expect({panel: 1, emblem: 5});
  ok("mode 1, 'A': Tab to the class list; RAmarl chosen by keyboard shows emblem 6, HUmar again 5");

  // Headless Chromium draws a dropped list outside the page, where the mouse
  // cannot reach it: the list is dropped with the mouse and its row picked
  // as the browser picks it.
  await v.click(200, 48);
  await v.page.locator('#zantu-frm_main-cbx_job').selectOption('RAmarl');
  await v.expect({panel: 1, emblem: 6});
  ok("mode 1, 'A': RAmarl picked from the list dropped with the mouse shows emblem 6");

  await v.click(30, 10);
  await v.expect({panel: 2, classlist: 'shown'});
  await v.click(30, 10);
  await v.expect({panel: 0, emblem: 5, classlist: 'hidden'});
  await v.expectStored(0);
  // The class list had the focus when it was hidden: keys go to the name box.
  await v.page.keyboard.type('B');
  await v.expect({panel: 0, emblem: 1});
  ok('mode 0 with RAmarl shows the emblem of HUmar, 5; the focus passes from the hidden class list to the name box');
  await v.close();
}

// 'あ', with HUmar: 7 in mode 2, 0 in mode 0; inserted, and composed by an
// input method, whose steps do not count until the text is committed.
async function japaneseRun() {
  const v = await Visit.open({stored: STORED(0)});
  await v.expect({panel: 0, emblem: -1, classlist: 'hidden', corners: 'ok'});
  ok('the stored mode 0 is shown at start, class list hidden');
  await v.page.keyboard.insertText('あ');
  await v.expect({panel: 0, emblem: 0});
  await v.page.keyboard.press('Control+A');
  await v.page.keyboard.press('Delete');
  await v.expect({panel: 0, emblem: -1});

  const cdp = await v.context.newCDPSession(v.page);
  await cdp.send('Input.imeSetComposition', {text: 'a', selectionStart: 1, selectionEnd: 1});
  await cdp.send('Input.imeSetComposition', {text: 'あ', selectionStart: 1, selectionEnd: 1});
  await v.page.waitForFunction(() => document.activeElement.value === 'あ');
  await v.expect({panel: 0, emblem: -1}, 'while composing,');
  await cdp.send('Input.insertText', {text: 'あ'});
  await v.expect({panel: 0, emblem: 0});
  ok("'あ' inserted, and composed: no emblem while composing, emblem 0 once committed");

  await v.click(30, 10);
  await v.expect({panel: 1});
  await v.click(30, 10);
  await v.expect({panel: 2, emblem: 7});
  await v.expectStored(2);
  await v.click(30, 10);
  await v.expect({panel: 0, emblem: 0});
  ok("'あ': emblem 0 in mode 0, 7 in mode 2 with HUmar");

  await v.page.reload();
  await v.load();
  await v.expect({panel: 0, emblem: -1, classlist: 'hidden'});
  ok('the mode chosen survives a reload');
  await v.close();
}

// The close area's far corner, straight after the start.
async function closeRun() {
  const v = await Visit.open({stored: STORED(0)});
  await v.expect({panel: 0, emblem: -1});
  await v.click(251, 18);
  assert(!(await v.present()), 'the window stays after a press at (251,18)');
  ok('a press at (251,18) on a fresh start takes the window off the page');
  await v.close();
}

// A mode no calculator knows: the face keeps what the window's creation drew;
// typing shows nothing; a press on the title writes the same mode back.
async function oddModeRun() {
  const v = await Visit.open({stored: '[zantu]\r\nzantuProcMode=07\r\n'});
  await v.expect({classlist: 'shown'});
  const face = (await v.look()).rest;
  await v.page.keyboard.type('A');
  // The box's input event runs the handler and the redraw before it returns.
  await v.page.waitForFunction(() => document.activeElement.value === 'A');
  await v.expect({classlist: 'shown', rest: face});
  await v.click(30, 10);
  await v.expectStored(7);
  await v.expect({classlist: 'shown', rest: face});
  ok('stored mode 7: class list shown, typing and the title change nothing on the face, the title writes 7 back');
  await v.close();
}

// Storage that takes nothing (full), and storage the page may not use at all
// (disabled): the error in a modal box, and the program runs on.
async function refusedRun() {
  for (const [kind, script] of [
    ['full', () => {
      Storage.prototype.setItem = () => {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    }],
    ['disabled', () => {
      Object.defineProperty(window, 'localStorage', {
        get() { throw new DOMException('Access is denied for this document.', 'SecurityError'); },
      });
    }],
  ]) {
    const v = await Visit.open({beforeLoad: script});
    await v.expect({panel: 2, emblem: -1});
    await v.page.keyboard.type('A');
    await v.expect({panel: 2, emblem: 0});
    await v.click(30, 10);
    const box = v.page.locator('dialog[open]');
    await box.waitFor();
    const title = await box.locator('h1').textContent();
    const text = await box.locator('p').textContent();
    assert(title === 'zantu', `the box is titled ${title}`);
    assert(text === `${new URL('zantu.ini', url).href} に書き込めません`, `the box says ${text}`);
    assert(await v.page.evaluate(() => document.querySelector('dialog[open]').matches(':modal')),
           'the box is not modal');
    await box.locator('button').click();
    await box.waitFor({state: 'detached'});
    // The box's backdrop dims the page while it is open: the face is looked
    // at once it is gone.
    await v.expect({panel: 0, emblem: 5, classlist: 'hidden', corners: 'ok'});
    await v.click(150, 73);
    await v.page.keyboard.press('Backspace');
    await v.expect({panel: 0, emblem: -1});
    ok(`storage ${kind}: a modal box "zantu" says "… に書き込めません"; the mode switched and the program runs on`);
    await v.close();
  }
}

// On a screen of twice the density every pixel of the face is a crisp block
// of four, the pictures' own colours, in the window's place.
async function denseScreenRun() {
  const v = await Visit.open({scale: 2});
  await v.page.keyboard.type('A');
  await v.expect({panel: 2, emblem: 0, corners: 'ok', blocks: 'crisp'}, 'on a screen of twice the density');
  ok("twice the density: the face drawn crisp, pixel for pixel the pictures, 'A' shows emblem 0");
  await v.close();
}

// A phone's touch screen: a tap on the title switches the mode once, a
// finger drags the window by its title band, a tap on the close mark ends it.
async function touchRun() {
  const v = await Visit.open({touch: true});
  await v.expect({panel: 2, emblem: -1});
  await v.page.touchscreen.tap(v.left + 30, v.top + 10);
  await v.expect({panel: 0, classlist: 'hidden'});
  await v.expectStored(0);
  // The mouse events a browser makes of a tap come before a key typed after
  // it: once the key's emblem shows, a second switch would be on the face.
  await v.page.keyboard.type('A');
  await v.expect({panel: 0, emblem: 5}, 'a tap switched more than once:');
  ok('a tap on the title switches the mode once, and stores it');

  const cdp = await v.context.newCDPSession(v.page);
  const left = v.left, top = v.top;
  const touch = (type, dx, dy) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{x: left + 252 + dx, y: top + 18 + dy}],
  });
  await touch('touchStart', 0, 0);
  for (let step = 1; step <= 5; ++step) await touch('touchMove', 8 * step, 6 * step);
  await touch('touchEnd', 40, 30);
  await v.geometry();
  assert(v.left === left + 40 && v.top === top + 30, `window at ${v.left},${v.top} after the finger's drag`);
  await v.expect({panel: 0, corners: 'ok'});
  ok('a finger dragged from (252,18) moves the window by (+40,+30)');

  await v.page.touchscreen.tap(v.left + 239, v.top + 6);
  assert(!(await v.present()), 'the window stays after a tap on the close mark');
  ok('a tap at (239,6) takes the window off the page');
  await v.close();
}

// After one visit the page opens again with no network, from the kept copy.
async function offlineRun() {
  const v = await Visit.open();
  await v.page.evaluate(() => navigator.serviceWorker.ready);
  await v.page.waitForFunction(async () => {
    const kept = await caches.open('zantu-' + zantuBuild);
    return (await kept.keys()).length >= 8;
  });
  await v.context.setOffline(true);
  const second = await v.context.newPage();
  second.on('pageerror', error => v.errors.push(error.message));
  const first = v.page;
  v.page = second;
  await v.load(second);
  await second.keyboard.type('A');
  await v.expect({panel: 2, emblem: 0, corners: 'ok'});
  ok('a second page opened offline comes from the kept copy and works');
  await first.close();
  await v.close();
}

const runs = [firstRun, classRun, japaneseRun, closeRun, oddModeRun, refusedRun, denseScreenRun, touchRun,
              offlineRun];
await finish(runs, async () => {
  await browser.close();
  server.kill();
});
