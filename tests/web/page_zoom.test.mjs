// Zoom makes the game larger: in a 1280 x 800 window zoomed in (a window of
// fewer CSS pixels at a larger pixel ratio) the screen's rows never get fewer
// device pixels, whether the page is opened zoomed or zoomed while it plays;
// the page scrolls down to the parts below the screen, never sideways.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedBrowserAndSite } from './support/shared_browser.mjs';
import { openGame } from './support/game_page.mjs';
import { settled, until } from './support/waits.mjs';

const EARLY_END = 20 * 3600 * 1000;
const WINDOW = { width: 1280, height: 800 };
const shared = sharedBrowserAndSite();

const zoomed = (zoom) => ({
  viewport: { width: Math.round(WINDOW.width / zoom), height: Math.round(WINDOW.height / zoom) },
  deviceScaleFactor: zoom,
});

// The screen's rows in device pixels, and whether the page is wider than its window.
const measure = (page) => page.evaluate(() => ({
  rowPixels: Math.round(document.getElementById('screen').getBoundingClientRect().height / 25 *
    devicePixelRatio * 100) / 100,
  sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
  controlsBelow: document.getElementById('side').getBoundingClientRect().bottom > innerHeight,
}));

test('zoom: a page opened at 100, 200 and 400 % has rows of no fewer device pixels', async () => {
  const shown = [];
  for (const zoom of [1, 2, 4]) {
    const { context, page, problems } = await openGame(shared.browser, shared.server.url, EARLY_END,
      zoomed(zoom));
    try {
      await settled(page, 'the font', () => document.fonts.ready);
      shown.push({ zoom, ...(await measure(page)) });
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  }
  for (let i = 1; i < shown.length; ++i) {
    assert.ok(shown[i].rowPixels >= shown[i - 1].rowPixels, JSON.stringify(shown));
  }
  assert.ok(shown.every((at) => !at.sideways), JSON.stringify(shown));
  assert.equal(shown[0].controlsBelow, false, 'at 100 % the controls are in the window');
});

test('zoom: zoomed in step by step while it plays, the rows never get fewer device pixels', async () => {
  const { context, page, problems } = await openGame(shared.browser, shared.server.url, EARLY_END,
    zoomed(1));
  try {
    const client = await context.newCDPSession(page);
    const shown = [];
    for (const zoom of [1, 1.25, 1.5, 2, 3, 4]) {
      const { viewport, deviceScaleFactor } = zoomed(zoom);
      await client.send('Emulation.setDeviceMetricsOverride', { ...viewport, deviceScaleFactor, mobile: false });
      await until(page, `a zoom of ${zoom}`, (z) => devicePixelRatio === z, zoom);
      // The resize reaches the page at its next frame (the page's clock is
      // held, the browser's frames are not).
      await new Promise((resolve) => setTimeout(resolve, 200));
      shown.push({ zoom, ...(await measure(page)) });
    }
    for (let i = 1; i < shown.length; ++i) {
      assert.ok(shown[i].rowPixels >= shown[i - 1].rowPixels, JSON.stringify(shown));
    }
    assert.ok(shown.every((at) => !at.sideways), JSON.stringify(shown));
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
