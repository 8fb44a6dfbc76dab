// Takes the picture of the web page for the README and doc/web.md: a leg of
// a race on a desktop window, on a phone held sideways below it, and on a
// phone held upright beside them, as one picture, in headless Chromium.
//
// Usage (after make web-test): node tests/web/tools/screenshot.mjs [OUT.png]
// (OUT.png defaults to doc/images/web.png).
import { join } from 'node:path';
import { launchBrowser } from '../support/browser.mjs';
import { serveSite } from '../support/site_server.mjs';
import { nativeGame } from '../support/native_game.mjs';
import { findWait, followNative, openGame, SITE } from '../support/game_page.mjs';
import { REPOSITORY } from '../support/paths.mjs';
import { boundWaits, settled } from '../support/waits.mjs';

const out = process.argv[2] ?? join(REPOSITORY, 'doc', 'images', 'web.png');
const START = 2 * 3600 * 1000;
const PHONE = { hasTouch: true, isMobile: true, deviceScaleFactor: 3 };
const GAP = 16;
// Each window at its place in the picture, in CSS pixels.
const WINDOWS = [
  { options: { viewport: { width: 1280, height: 800 } }, left: 0, top: 0 },
  { options: { viewport: { width: 844, height: 390 }, ...PHONE }, left: 0, top: 800 + GAP },
  { options: { viewport: { width: 390, height: 844 }, ...PHONE }, left: 1280 + GAP, top: 0 },
];

const browser = await launchBrowser();
const server = await serveSite(SITE);
try {
  const native = nativeGame(START, { menu: ['1', '2', '1', '1'] });
  // The fourth leg's menu, waiting for the musher's choice.
  let menu = -1;
  for (let i = 0; i < 4; ++i) {
    menu = findWait(native.waits, (wait) => wait.kind === 'key' && wait.rows[9].includes('What do you want'), menu + 1);
  }
  const shots = [];
  for (const { options, left, top } of WINDOWS) {
    // The cursor at the visible end of its blink.
    const { context, page } = await openGame(browser, server.url, START, { ...options, reducedMotion: 'reduce' });
    await followNative(page, native.waits, 0, menu);
    await settled(page, 'the font', () => document.fonts.ready);
    const png = await page.screenshot({ animations: 'disabled' });
    shots.push({ src: 'data:image/png;base64,' + png.toString('base64'), ...options.viewport, left, top });
    await context.close();
  }
  // The three side by side on grey, each at its size in CSS pixels.
  const width = Math.max(...shots.map((shot) => shot.left + shot.width));
  const height = Math.max(...shots.map((shot) => shot.top + shot.height));
  const context = boundWaits(await browser.newContext({ viewport: { width, height } }));
  const page = await context.newPage();
  await page.setContent('<body style="margin:0;background:#333">' + shots.map((shot) =>
    `<img src="${shot.src}" style="position:absolute;left:${shot.left}px;top:${shot.top}px;` +
    `width:${shot.width}px;height:${shot.height}px">`).join('') + '</body>');
  await settled(page, 'the pictures', () => Promise.all([...document.images].map((image) => image.decode())));
  await page.screenshot({ path: out });
  await context.close();
} finally {
  await browser.close();
  await server.close();
}
