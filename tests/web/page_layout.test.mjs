// The screen on phones, laptops and desktops: as large as the window allows
// (by the layout's goal), and seamless: through the outfitting page's magenta
// window every device pixel is the window's magenta, the frame's and the
// text's white, or a blend of the two, never the page's black between rows
// or cells; and the frame's left line runs unbroken from row to row.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedBrowserAndSite } from './support/shared_browser.mjs';
import { nativeGame } from './support/native_game.mjs';
import { findWait, followNative, openGame } from './support/game_page.mjs';
import { settled, until } from './support/waits.mjs';
import pngjs from 'pngjs';

const EARLY_END = 20 * 3600 * 1000;
const PHONE = { hasTouch: true, isMobile: true };

const SIZES = [
  // name, context options, the share of the window the screen takes at least
  ['a phone held upright', { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, ...PHONE },
    { width: 0.95 }],
  ['a phone held upright at twice', { viewport: { width: 360, height: 780 }, deviceScaleFactor: 2, ...PHONE },
    { width: 0.95 }],
  ['a phone held sideways', { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, ...PHONE },
    { height: 0.80 }],
  ['a laptop at 125 %', { viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1.25 },
    { either: 0.70 }],
  ['a desktop window', { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 },
    { either: 0.70 }],
  ['a full HD desktop', { viewport: { width: 1920, height: 1080 }, deviceScaleFactor: 1 },
    { either: 0.70 }],
  ['a high-density desktop', { viewport: { width: 2560, height: 1440 }, deviceScaleFactor: 2 },
    { either: 0.70 }],
];

// A PNG's pixels, read by pngjs (which gives every image as RGBA):
// at(x, y) -> [red, green, blue].
function pixelsOf(png) {
  const { width, data } = pngjs.PNG.sync.read(png);
  return { at: (x, y) => [...data.subarray((y * width + x) * 4, (y * width + x) * 4 + 3)] };
}

// Magenta (#a0a), white, or a blend of them: red and blue alike, and red
// rising from 170 to 255 as green rises from 0 to 255.
const TOLERANCE = 6;
function isWindowColour([red, green, blue]) {
  return Math.abs(red - blue) <= TOLERANCE && Math.abs(red - (170 + green / 3)) <= TOLERANCE;
}

const shared = sharedBrowserAndSite();
const native = nativeGame(EARLY_END);
const outfitting = findWait(native.waits, (wait) => wait.kind === 'key');

for (const [name, options, goal] of SIZES) {
  test(`seamless and large: ${name}`, async () => {
    // A steady cursor: the picture is the same at any moment.
    const { context, page, problems } = await openGame(shared.browser, shared.server.url, EARLY_END,
      { ...options, reducedMotion: 'reduce' });
    try {
      await followNative(page, native.waits, 0, outfitting);
      await settled(page, 'the font', () => document.fonts.ready);
      const box = await page.evaluate(() => {
        const r = document.getElementById('screen').getBoundingClientRect();
        return { x: r.left, y: r.top, width: r.width, height: r.height };
      });
      const { width, height } = options.viewport;
      const shares = { width: box.width / width, height: box.height / height };
      const wanted = goal.either ?? goal.width ?? goal.height;
      const met = goal.either ? Math.max(shares.width, shares.height) : shares[goal.width ? 'width' : 'height'];
      assert.ok(met >= wanted, `the screen takes ${JSON.stringify(shares)} of the window`);
      assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= width && box.y + box.height <= height,
        'the screen is inside the window');

      // The whole window: rows 1 to 24 of the screen, in device pixels.
      const ratio = options.deviceScaleFactor;
      const shot = pixelsOf(await page.screenshot({ fullPage: false }));
      const left = Math.round(box.x * ratio);
      const top = Math.round(box.y * ratio);
      const right = Math.round((box.x + box.width) * ratio);
      const bottom = Math.round((box.y + box.height * 24 / 25) * ratio);
      const badColumns = [];
      for (let x = left; x < right; ++x) {
        let bad = 0;
        for (let y = top; y < bottom; ++y) if (!isWindowColour(shot.at(x, y))) ++bad;
        if (bad > 0) badColumns.push(`${x - left}: ${bad}`);
      }
      assert.deepEqual(badColumns, [], 'columns with pixels of another colour (column: pixels)');

      // The frame's left line: the whitest column of the first cell, white
      // from the top of row 2 to the foot of row 22 (the frame's corners aside).
      const rowHeight = (bottom - top) / 24;
      const from = Math.ceil(top + rowHeight);
      const to = Math.floor(top + 22 * rowHeight);
      const whiteIn = (x) => {
        let white = 0;
        for (let y = from; y < to; ++y) if (shot.at(x, y)[1] >= 200) ++white;
        return white;
      };
      const cellWidth = rowHeight / 2;
      let line = left;
      for (let x = left; x < left + cellWidth; ++x) if (whiteIn(x) > whiteIn(line)) line = x;
      assert.equal(whiteIn(line), to - from, 'the frame\'s line is white all the way down');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
}

// Chromium's emulation of another pixel ratio changes what the media
// queries match, but sends their lists no change event, as a browser does
// when the ratio really changes: sendMediaChanges sends them, to the lists
// whose match has changed since it last looked.
const trackMediaQueries = (page) => page.addInitScript(() => {
  const lists = [];
  const matchMedia = window.matchMedia.bind(window);
  window.matchMedia = (query) => {
    const list = matchMedia(query);
    lists.push({ list, matches: list.matches });
    return list;
  };
  window.sendMediaChanges = () => {
    for (const seen of lists.slice()) {
      if (seen.list.matches === seen.matches) continue;
      seen.matches = seen.list.matches;
      seen.list.dispatchEvent(new MediaQueryListEvent('change',
        { matches: seen.matches, media: seen.list.media }));
    }
  };
});

// Moved to a monitor of another pixel ratio, or zoomed, the window may keep
// its size in CSS pixels: no resize, only the ratio changes.
test('another pixel ratio: the screen is fitted again to whole device pixels', async () => {
  const viewport = { width: 1280, height: 800 };
  const { context, page, problems } = await openGame(shared.browser, shared.server.url, EARLY_END,
    { viewport, deviceScaleFactor: 1 }, trackMediaQueries);
  try {
    const client = await context.newCDPSession(page);
    for (const ratio of [1.25, 1.5, 1]) {
      await client.send('Emulation.setDeviceMetricsOverride',
        { ...viewport, deviceScaleFactor: ratio, mobile: false });
      await until(page, `a device pixel ratio of ${ratio}`, (r) => devicePixelRatio === r, ratio);
      await page.evaluate(() => window.sendMediaChanges());
      await until(page, `the screen on whole device pixels at ${ratio}`, () => {
        const box = document.getElementById('screen').getBoundingClientRect();
        const whole = (value) => Math.abs(value - Math.round(value)) < 0.01;
        return whole(box.height / 25 * devicePixelRatio / 2) && whole(box.left * devicePixelRatio) &&
          whole(box.top * devicePixelRatio);
      });
    }
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// The line under the keys, and whether it is there, in the window.
const turnHint = (page) => page.evaluate(() => {
  const hint = document.getElementById('turn-hint');
  const box = hint.getBoundingClientRect();
  const range = document.createRange();
  range.selectNodeContents(hint);
  const lines = new Set([...range.getClientRects()].map((rect) => Math.round(rect.top))).size;
  return {
    shown: box.height > 0, text: hint.textContent, lines, top: box.top, bottom: box.bottom,
    keysBottom: document.getElementById('touch-bar').getBoundingClientRect().bottom,
  };
});

test('a phone held upright says in a line under the keys that sideways is larger; sideways it does not', async () => {
  const upright = { width: 360, height: 740 };
  const { context, page, problems } = await openGame(shared.browser, shared.server.url, EARLY_END,
    { viewport: upright, deviceScaleFactor: 3, ...PHONE });
  try {
    const hint = await turnHint(page);
    assert.equal(hint.shown, true);
    assert.equal(hint.text, 'Turn the phone sideways for a larger screen.');
    assert.equal(hint.lines, 1, 'one line');
    assert.ok(hint.top >= hint.keysBottom && hint.bottom <= upright.height, JSON.stringify(hint));
    await page.setViewportSize({ width: upright.height, height: upright.width });
    await until(page, 'the line gone, sideways',
      () => document.getElementById('turn-hint').getBoundingClientRect().height === 0);
    await page.setViewportSize(upright);
    await until(page, 'the line back, upright',
      () => document.getElementById('turn-hint').getBoundingClientRect().height > 0);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// Desktop windows of every shape: a tall narrow one leaves the screen less
// than a third of its height, as a phone held upright does.
const DESKTOP_WINDOWS = [{ width: 1280, height: 800 }, { width: 500, height: 1200 }];

for (const viewport of DESKTOP_WINDOWS) {
  test(`no line about turning on a desktop: a window of ${viewport.width} x ${viewport.height}`, async () => {
    const { context, page, problems } = await openGame(shared.browser, shared.server.url, EARLY_END,
      { viewport });
    try {
      assert.equal((await turnHint(page)).shown, false);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
}
