// Contrast, checked by axe-core at each state of a game: with the game's own
// colours only the GOOD LUCK page's dark colours on black fall short (the
// README says so); where the system asks for more contrast nothing does.
// In forced colours the cursor stays; the focus ring reaches 3 : 1.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { sharedBrowserAndSite } from './support/shared_browser.mjs';
import { nativeGame } from './support/native_game.mjs';
import { findWait, followNative, openGame } from './support/game_page.mjs';
import { visitStates } from './support/game_states.mjs';

const TOP_TEN = 2 * 3600 * 1000;
const shared = sharedBrowserAndSite();
const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const native = nativeGame(TOP_TEN, { name: ['Enter'] });

// axe-core waits on timers of its own, which the page's held clock would
// hold too: it is given the browser's, kept before the clock is installed.
const keepTimers = (page) => page.addInitScript(() => {
  window.browserTimers = { setTimeout: window.setTimeout.bind(window),
    clearTimeout: window.clearTimeout.bind(window) };
});
const AXE_ON_BROWSER_TIMERS = `(function (setTimeout, clearTimeout) {\n${AXE}\n})` +
  '(window.browserTimers.setTimeout, window.browserTimers.clearTimeout);';

// axe-core's violations on the page as it is: each rule with the number of
// elements it finds. Evaluated from outside, the script is not the page's,
// which its policy would refuse.
async function violations(page) {
  await page.evaluate(AXE_ON_BROWSER_TIMERS);
  const found = await page.evaluate(async () => (await window.axe.run(document)).violations
    .map((violation) => [violation.id, violation.nodes.length]));
  return Object.fromEntries(found);
}

for (const [contrast, expected] of [
  ['no-preference', (state) => (state === 'GOOD LUCK' ? ['color-contrast'] : [])],
  ['more', () => []],
]) {
  test(`contrast: axe-core at each state of a game, contrast ${contrast}`, async () => {
    const { context, page, problems } = await openGame(shared.browser, shared.server.url, TOP_TEN,
      { contrast }, keepTimers);
    try {
      await visitStates(page, native.waits, async (state) => {
        assert.deepEqual(Object.keys(await violations(page)), expected(state), state);
      });
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
}

// The relative luminance of a CSS rgb() colour, and the contrast of two.
function luminance(colour) {
  const [red, green, blue] = colour.match(/[\d.]+/g).slice(0, 3).map((value) => {
    const channel = Number(value) / 255;
    return channel <= 0.03928 ? channel / 12.92 : ((channel + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * red + 0.7152 * green + 0.0722 * blue;
}
const contrastRatio = (a, b) => {
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
};

test('contrast: the screen\'s focus ring is 3 : 1 at least against the page', async () => {
  const { context, page } = await openGame(shared.browser, shared.server.url, TOP_TEN);
  try {
    await page.keyboard.press('Shift');
    const { ring, page: background } = await page.evaluate(() => ({
      ring: getComputedStyle(document.getElementById('screen')).boxShadow.match(/rgba?\([^)]*\)/)[0],
      page: getComputedStyle(document.body).backgroundColor,
    }));
    assert.ok(contrastRatio(ring, background) >= 3, `${ring} on ${background}`);
  } finally {
    await context.close();
  }
});

test('forced colours: the cursor stays, in the system\'s text colour', async () => {
  const { context, page } = await openGame(shared.browser, shared.server.url, TOP_TEN,
    { forcedColors: 'active' });
  try {
    const question = findWait(native.waits, (wait) => wait.kind === 'key');
    await followNative(page, native.waits, 0, question);
    const { cursor, screen } = await page.evaluate(() => ({
      cursor: getComputedStyle(document.querySelector('#screen .cursor'), '::after').backgroundColor,
      screen: getComputedStyle(document.getElementById('screen')).backgroundColor,
    }));
    assert.ok(contrastRatio(cursor, screen) >= 3, `the cursor ${cursor} on ${screen}`);
  } finally {
    await context.close();
  }
});
