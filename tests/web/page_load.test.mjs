// Loading the page: it fits phones and desktops, fetches only its own files
// (each once), breaks no rule of its security policy, logs no error, and
// works opened straight from disk.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serveSite } from './support/site_server.mjs';
import { sharedBrowserAndSite } from './support/shared_browser.mjs';
import { pathToFileURL } from 'node:url';
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { openGame, rowText, SITE } from './support/game_page.mjs';
import { settled } from './support/waits.mjs';

const EARLY_END = 20 * 3600 * 1000;
// The page by its address, and every other file of the folder (the service
// worker keeps them all).
const OWN_FILES = ['/', ...readdirSync(SITE).filter((name) => name !== 'index.html')
  .map((name) => '/' + name)];

const shared = sharedBrowserAndSite();

function watchViolations(page) {
  return page.addInitScript(() => {
    window.violations = [];
    document.addEventListener('securitypolicyviolation',
      (event) => window.violations.push(`${event.violatedDirective} ${event.blockedURI}`));
  });
}

function layout(page) {
  return page.evaluate(() => {
    const screen = document.getElementById('screen').getBoundingClientRect();
    const bar = document.getElementById('touch-bar').getBoundingClientRect();
    return {
      screen: { left: screen.left, top: screen.top, width: screen.width, height: screen.height,
        bottom: screen.bottom, right: screen.right },
      barLeft: bar.left,
      // Device pixels per font pixel (the screen is 640 CSS pixels at its natural size).
      scale: screen.width / 640 * devicePixelRatio,
      rowWidth: (() => {
        const range = document.createRange();
        range.selectNodeContents(document.querySelector('#screen .row'));
        return range.getBoundingClientRect().width;
      })(),
      fontLoaded: document.fonts.check('16px "Munvelak VGA"'),
      overflowX: document.documentElement.scrollWidth > innerWidth,
    };
  });
}

const SIZES = [
  // name, context options, what must hold
  ['a phone held upright', { viewport: { width: 360, height: 740 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 },
    (l) => assert.ok(l.screen.width >= 0.9 * 360, `uses the width: ${l.screen.width}`)],
  ['a phone held sideways', { viewport: { width: 740, height: 360 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 },
    (l) => assert.ok(l.screen.right <= l.barLeft, 'the keys stand beside the screen, clear of it')],
  // Twice the natural size would not fit: the largest that does, at least 70 % of the height.
  ['a desktop window', { viewport: { width: 1280, height: 800 } },
    (l) => assert.ok(l.screen.height >= 0.7 * 800, `a large screen: ${l.screen.height}`)],
  ['a large desktop window', { viewport: { width: 1920, height: 1080 } },
    (l) => assert.equal(l.scale, 2, 'twice the natural size: sharp')],
  ['a high-density desktop', { viewport: { width: 2560, height: 1440 }, deviceScaleFactor: 2 },
    (l) => assert.equal(l.scale, 6, 'three times the natural size: sharp')],
];

for (const [name, options, check] of SIZES) {
  test(`scaling: ${name}`, async () => {
    const { context, page, problems } = await openGame(shared.browser, shared.server.url, EARLY_END, options);
    try {
      await settled(page, 'the font', () => document.fonts.ready);
      const l = await layout(page);
      const { width, height } = options.viewport;
      assert.ok(l.fontLoaded, 'the VGA font is in use');
      assert.ok(Math.abs(l.screen.width / l.screen.height - 1.6) < 0.01, 'cells of 1 : 2');
      assert.ok(Math.abs(l.rowWidth - l.screen.width) < 0.5, 'a row is 80 cells wide');
      assert.ok(l.screen.left >= 0 && l.screen.right <= width && l.screen.top >= 0 &&
        l.screen.bottom <= height, 'the screen is inside the window: ' + JSON.stringify(l));
      assert.equal(l.overflowX, false, 'nothing sticks out sideways');
      check(l);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
}

test('security: only the page\'s own files are fetched, no policy is broken, nothing is logged', async () => {
  const ownServer = await serveSite(SITE);
  const { context, page, problems } = await openGame(shared.browser, ownServer.url, EARLY_END, {},
    watchViolations);
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  try {
    await page.clock.runFor(6000);
    for (const key of ['y', 'n', 'y']) await page.keyboard.press(key);
    await page.clock.runFor(3000);
    await settled(page, 'the service worker to be ready', () => navigator.serviceWorker.ready);
    assert.deepEqual(requests, [], 'no request after the page\'s own files');
    assert.deepEqual([...new Set(ownServer.requests)].sort(), [...OWN_FILES].sort());
    for (const large of ownServer.requests.filter((path) => path.endsWith('.js') && path !== '/service-worker.js')) {
      assert.equal(ownServer.requests.filter((path) => path === large).length, 1, `${large} once`);
    }
    assert.deepEqual(await page.evaluate(() => window.violations), []);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    await ownServer.close();
  }
});

test('file://: the page opened from disk plays, under its policy, with no error or warning', async () => {
  const url = pathToFileURL(join(SITE, 'index.html')).href;
  const { context, page, problems } = await openGame(shared.browser, url, EARLY_END, {}, watchViolations);
  try {
    assert.match(await rowText(page, 4), /║   Munvelak Trail    ║/);
    await page.clock.runFor(6000);
    await page.keyboard.press('y');
    assert.match(await rowText(page, 7), /stove and fuel\?y/);
    // A browser with a window asks for the manifest of every page it shows
    // (headless Chromium only when asked), and would log its refusal here.
    const client = await context.newCDPSession(page);
    await client.send('Page.getAppManifest');
    assert.equal(await page.evaluate(() => navigator.serviceWorker?.controller ?? null), null);
    assert.deepEqual(await page.evaluate(() => window.violations), []);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
