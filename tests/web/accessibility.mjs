// zantu's web page as a screen reader reads it, in Debian's Chromium: the
// accessibility tree (Playwright's ARIA snapshot) holds the labels, the ID
// and the subtitle in words, in a polite live region and as the name of the
// face's image; typing and a title press change them; axe-core finds no
// violation of the accessibility rules it checks.
//
//   node tests/web/accessibility.mjs SITE   (SITE: the built page, build/web/site)
import AxeBuilder from '@axe-core/playwright';
import {assert, checks, launchChromium, serve} from './browser.mjs';

const site = process.argv[2];
if (!site) throw new Error('usage: accessibility.mjs SITE');
const {ok, finish} = checks('accessibility');

const {server, url} = await serve(site);
const browser = await launchChromium();
await finish([async () => {
  const context = await browser.newContext({viewport: {width: 800, height: 600}});
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', error => errors.push(error.message));
  await page.goto(url);  // nothing stored: mode 2
  const window_ = page.locator('#zantu-frm_main');
  await window_.waitFor({state: 'visible', timeout: 20000});
  const status = page.getByRole('status');
  const face = page.locator('#zantu-frm_main-face');

  // The words the page's tree holds for the window, waited for: the live
  // region's text, the face's name, and the tree as a screen reader walks it.
  const words = async () => ({
    status: (await status.textContent()).trim(),
    image: await face.getAttribute('aria-label'),
  });
  async function expectWords(wanted, what) {
    const deadline = Date.now() + 10000;
    let got;
    while (JSON.stringify(got = await words()) !== JSON.stringify(wanted)) {
      if (Date.now() > deadline) {
        throw new Error(`${what}: the page says ${JSON.stringify(got)}, not ${JSON.stringify(wanted)}`);
      }
      await page.waitForTimeout(20);
    }
    const tree = await page.locator('body').ariaSnapshot();
    console.log(`the tree ${what}:\n${tree.replace(/^/gm, '  ')}`);
    return tree;
  }

  const atStart = await expectWords({status: 'forPSOBB v1.13.3', image: 'forPSOBB v1.13.3'},
                                    'at the start');
  for (const line of ['- main:', '- heading "zantu" [level=1]', '- img "forPSOBB v1.13.3"',
                      '- textbox "name"', '- combobox "class"', '- status: forPSOBB v1.13.3']) {
    assert(atStart.includes(line), `no '${line}' in the tree at the start`);
  }
  assert(await page.getByRole('main').count() === 1, 'not one main landmark');
  assert(await page.getByRole('heading', {level: 1}).count() === 1, 'not one heading');
  assert(await status.getAttribute('aria-live') === null &&
         await status.getAttribute('aria-atomic') === 'false',
         'the status is not a polite region that reads only what changed');
  ok('one main landmark and one heading; the image and the polite status say "forPSOBB v1.13.3"; ' +
     'the controls are "name" and "class"');

  // Typed as a user would: "Sonic" of the class HUmar is BLUEFULL in mode 2.
  // Only the ID's part of the status changes, so only the ID is read out.
  const subtitlePart = status.locator('span').nth(1);
  await subtitlePart.evaluate(part => { part.zantuKept = true; });
  await page.locator('#zantu-frm_main-edt_name').click();
  await page.keyboard.type('Sonic', {delay: 20});
  await expectWords({status: 'BLUEFULL forPSOBB v1.13.3', image: 'BLUEFULL forPSOBB v1.13.3'},
                    "after typing 'Sonic'");
  const subtitleKept = await subtitlePart.evaluate(
      part => part.zantuKept === true && part.firstChild === part.lastChild);
  assert(subtitleKept, 'the subtitle was written anew while typing');
  ok("after typing 'Sonic' the status and the image say BLUEFULL; the subtitle's text stays untouched");

  // A press on the title: mode 0, whose ID of "Sonic" is YELLOWBOZE.
  const box = await window_.boundingBox();
  await page.mouse.click(box.x + 30, box.y + 10);
  await expectWords({status: 'YELLOWBOZE forPSOeInII', image: 'YELLOWBOZE forPSOeInII'},
                    'after a title press');
  ok('after a title press the status and the image say YELLOWBOZE forPSOeInII');

  const results = await new AxeBuilder({page}).analyze();
  const violations = results.violations.map(
      v => `${v.id} (${v.impact}): ${v.help} at ${v.nodes.map(n => n.target.join(' ')).join(', ')}`);
  assert(violations.length === 0, `axe-core: ${violations.join('; ')}`);
  ok(`axe-core ${results.testEngine.version}: no violation (${results.passes.length} rules passed)`);
  assert(errors.length === 0, `errors in the page: ${errors.join('; ')}`);
}], async () => {
  await browser.close();
  server.kill();
});
