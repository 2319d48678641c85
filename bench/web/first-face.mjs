// What bench.mjs and side-by-side.mjs measure of one load of a page, in a
// fresh browser context (its own cache and storage, no service worker):
// milliseconds from the start of navigation to the first contentful paint
// (for zantu the window, which shows only once its face is drawn), and to
// the frame after the first keystroke in the name box as soon as it takes
// the focus: the page's own input event, as a key makes it; and the CPU
// time the page's thread has worked by then (Chromium's TaskDuration in
// thread time), which moves far less from load to load than the two times
// and is what they tend to when the CPU is slowed. `shown`, when given, is
// what must then be visible: proof that the page did start.
export async function firstFace(browser, url, cpuRate, shown) {
  const context = await browser.newContext({viewport: {width: 800, height: 600}, serviceWorkers: 'block'});
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable', {timeDomain: 'threadTicks'});
  if (cpuRate > 1) await cdp.send('Emulation.setCPUThrottlingRate', {rate: cpuRate});
  await page.addInitScript(() => {
    addEventListener('focusin', event => {
      const box = event.target;
      if (window.benchTyped !== undefined || box.tagName !== 'INPUT') return;
      window.benchTyped = null;
      setTimeout(() => {
        box.value += 'A';
        box.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: 'insertText', data: 'A'}));
        requestAnimationFrame(() => { window.benchTyped = performance.now(); });
      });
    }, true);
  });
  await page.goto(url);
  const times = await page.evaluate(() => new Promise(resolve => {
    new PerformanceObserver(list => {
      const paint = list.getEntries().find(e => e.name === 'first-contentful-paint');
      if (!paint) return;
      const typed = () => window.benchTyped ? resolve([paint.startTime, window.benchTyped]) :
                                              setTimeout(typed, 5);
      typed();
    }).observe({type: 'paint', buffered: true});
  }));
  const {metrics} = await cdp.send('Performance.getMetrics');
  const work = metrics.find(metric => metric.name === 'TaskDuration').value * 1000;
  if (shown) await page.waitForSelector(shown, {state: 'visible'});
  await context.close();
  return [...times, work];
}
