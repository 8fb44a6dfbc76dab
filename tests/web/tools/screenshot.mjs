// Takes the README's picture of the web page: a leg of a race at a desktop
// window's size, in headless Chromium.
//
// Usage (after make web-test): node tests/web/tools/screenshot.mjs OUT.png
import { launchBrowser } from '../support/browser.mjs';
import { serveSite } from '../support/site_server.mjs';
import { nativeGame } from '../support/native_game.mjs';
import { findWait, followNative, openGame, SITE } from '../support/game_page.mjs';

const out = process.argv[2] ?? 'web.png';
const START = 2 * 3600 * 1000;
const browser = await launchBrowser();
const server = await serveSite(SITE);
try {
  const native = nativeGame(START, { menu: ['1', '2', '1', '1'] });
  const { page } = await openGame(browser, server.url, START, { viewport: { width: 1320, height: 900 } });
  // The fourth leg's menu, waiting for the musher's choice.
  let menu = -1;
  for (let i = 0; i < 4; ++i) {
    menu = findWait(native.waits, (wait) => wait.kind === 'key' && wait.rows[9].includes('What do you want'), menu + 1);
  }
  await followNative(page, native.waits, 0, menu);
  await page.evaluate(() => document.fonts.ready);
  // The cursor at the visible end of its blink.
  await page.emulateMedia({ reducedMotion: 'reduce' });
  await page.screenshot({ path: out, animations: 'disabled' });
} finally {
  await browser.close();
  await server.close();
}
