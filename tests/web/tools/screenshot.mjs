// Takes the pictures of the web page for the README and doc/web.md: a leg of
// a race on a desktop window, and on a phone held upright and sideways, in
// headless Chromium.
//
// Usage (after make web-test): node tests/web/tools/screenshot.mjs [DIR]
// writes DIR/web.png, DIR/web-phone.png and DIR/web-phone-sideways.png
// (DIR defaults to doc/images).
import { join } from 'node:path';
import { launchBrowser } from '../support/browser.mjs';
import { serveSite } from '../support/site_server.mjs';
import { nativeGame } from '../support/native_game.mjs';
import { findWait, followNative, openGame, SITE } from '../support/game_page.mjs';
import { REPOSITORY } from '../support/paths.mjs';

const out = process.argv[2] ?? join(REPOSITORY, 'doc', 'images');
const START = 2 * 3600 * 1000;
const PHONE = { hasTouch: true, isMobile: true, deviceScaleFactor: 2 };
const PICTURES = [
  ['web.png', { viewport: { width: 1280, height: 800 } }],
  ['web-phone.png', { viewport: { width: 390, height: 844 }, ...PHONE }],
  ['web-phone-sideways.png', { viewport: { width: 844, height: 390 }, ...PHONE }],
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
  for (const [name, options] of PICTURES) {
    // The cursor at the visible end of its blink.
    const { context, page } = await openGame(browser, server.url, START, { ...options, reducedMotion: 'reduce' });
    await followNative(page, native.waits, 0, menu);
    await page.evaluate(() => document.fonts.ready);
    await page.screenshot({ path: join(out, name), animations: 'disabled' });
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
