// The page's own controls: links open beside the game, never over it; a
// keyboard alone reaches every control and comes back to the game without
// taking a key from it; full screen; a steady cursor for less motion.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedBrowserAndSite } from './support/shared_browser.mjs';
import { nativeGame } from './support/native_game.mjs';
import { findWait, followNative, openGame, readScreen } from './support/game_page.mjs';
import { until } from './support/waits.mjs';

const EARLY_END = 20 * 3600 * 1000;
const shared = sharedBrowserAndSite();
const native = nativeGame(EARLY_END, { outfit: ['y'] });
const firstQuestion = findWait(native.waits, (wait) => wait.kind === 'key');

async function atFirstQuestion(contextOptions = {}) {
  const opened = await openGame(shared.browser, shared.server.url, EARLY_END, contextOptions);
  await followNative(opened.page, native.waits, 0, firstQuestion);
  return opened;
}

// What has the focus: an element's id, or its text; null for none.
const focused = (page) => page.evaluate(() => {
  const element = document.activeElement;
  if (element === null || element === document.body) return null;
  return element.id || element.textContent.trim();
});

test('links: Licences opens in a tab of its own, and the game plays on where it was', async () => {
  const { context, page, problems } = await atFirstQuestion();
  try {
    const before = await readScreen(page);
    const url = page.url();
    const [licences] = await Promise.all([context.waitForEvent('page'), page.click('text=Licences')]);
    await licences.waitForLoadState();
    assert.match(licences.url(), /\/LICENSES\.[0-9a-f]{10}\.txt$/);
    assert.match(await licences.textContent('body'), /CC BY-SA|Creative Commons/);
    assert.equal(await licences.evaluate(() => window.opener), null, 'no way back into the game');
    assert.equal(page.url(), url);
    assert.deepEqual(await readScreen(page), before);
    await page.bringToFront();
    await page.keyboard.press('y');
    assert.deepEqual((await readScreen(page)).rows, native.waits[firstQuestion + 1].rows);
    for (const link of await page.locator('a').all()) {
      assert.equal(await link.getAttribute('target'), '_blank');
      assert.equal(await link.getAttribute('rel'), 'noopener');
    }
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('keyboard: Alt+K hands the keys to the page, Tab walks every control, Enter on the screen gives them back', async () => {
  const { context, page, problems } = await atFirstQuestion();
  try {
    await page.click('#screen');
    const before = await readScreen(page);
    assert.equal(await page.isVisible('#route-hint'), false);
    await page.keyboard.press('Alt+K');
    assert.equal(await page.isVisible('#route-hint'), true);
    // Tab round the page, back to the screen.
    const walked = [];
    for (let i = 0; i < 20; ++i) {
      await page.keyboard.press('Tab');
      const now = await focused(page);
      if (now === 'screen') break;
      walked.push(now);
    }
    assert.deepEqual(walked.filter((name) => name !== null),
      ['Keys', 'sound', 'full-screen', 'Licences', 'CC BY-SA 4.0']);
    // The controls answer the keyboard: Space on the Bell switch turns it off.
    for (let i = 0; i < 20 && (await focused(page)) !== 'sound'; ++i) await page.keyboard.press('Tab');
    await page.keyboard.press('Space');
    assert.equal(await page.isChecked('#sound'), false);
    // Shift+Tab walks back to the screen; none of these keys reached the game.
    for (let i = 0; i < 20 && (await focused(page)) !== 'screen'; ++i) await page.keyboard.press('Shift+Tab');
    assert.equal(await focused(page), 'screen');
    await page.keyboard.press('y');
    assert.deepEqual(await readScreen(page), before, 'the game saw none of the keys');
    // Enter on the screen gives the keys back, and is not itself a key of the game.
    await page.keyboard.press('Enter');
    assert.equal(await page.isVisible('#route-hint'), false);
    assert.deepEqual(await readScreen(page), before);
    await page.keyboard.press('y');
    assert.deepEqual((await readScreen(page)).rows, native.waits[firstQuestion + 1].rows);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('keyboard: after Alt+K a click on the screen gives the keys back too', async () => {
  const { context, page } = await atFirstQuestion();
  try {
    await page.keyboard.press('Alt+K');
    await page.keyboard.press('Tab');
    await page.click('#screen');
    assert.equal(await page.isVisible('#route-hint'), false);
    await page.keyboard.press('y');
    assert.deepEqual((await readScreen(page)).rows, native.waits[firstQuestion + 1].rows);
  } finally {
    await context.close();
  }
});

test('full screen: the button puts the page in full screen and takes it out again', async () => {
  const { context, page, problems } = await atFirstQuestion();
  try {
    assert.equal(await page.isVisible('#full-screen'), true);
    await page.click('#full-screen');
    await until(page, 'full screen', () => document.fullscreenElement === document.documentElement &&
      document.getElementById('full-screen').textContent === 'Leave full screen');
    await page.click('#full-screen');
    await until(page, 'the page out of full screen', () => document.fullscreenElement === null &&
      document.getElementById('full-screen').textContent === 'Full screen');
    // The keys are still the game's.
    await page.keyboard.press('y');
    assert.deepEqual((await readScreen(page)).rows, native.waits[firstQuestion + 1].rows);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// The blink is the page's only animation, run while the game waits for a key.
const cursor = (page) => page.evaluate(() => {
  const cell = document.querySelector('#screen .cursor');
  return {
    animations: document.getAnimations().map((animation) => animation.animationName),
    shown: getComputedStyle(cell, '::after').content !== 'none',
  };
});

test('motion: the cursor blinks, and stays still for a player who asks for less motion', async () => {
  const blinking = await atFirstQuestion();
  const still = await atFirstQuestion({ reducedMotion: 'reduce' });
  try {
    assert.deepEqual(await cursor(blinking.page), { animations: ['blink'], shown: true });
    assert.deepEqual(await cursor(still.page), { animations: [], shown: true });
  } finally {
    await blinking.context.close();
    await still.context.close();
  }
});

test('keys help: on a desktop the page has it, folded until asked for; on a phone the touch bar says the keys', async () => {
  const desktop = await atFirstQuestion();
  const phone = await atFirstQuestion({ viewport: { width: 390, height: 844 }, hasTouch: true,
    isMobile: true, deviceScaleFactor: 3 });
  try {
    assert.equal(await desktop.page.isVisible('#keys'), true);
    assert.equal(await desktop.page.isVisible('.keys-table'), false);
    const screenBefore = await desktop.page.evaluate(() => document.getElementById('screen').getBoundingClientRect().height);
    await desktop.page.click('#keys summary');
    assert.equal(await desktop.page.isVisible('.keys-table'), true);
    assert.match(await desktop.page.textContent('.keys-table'), /Ctrl\+C[^]*with text selected[^]*Alt\+K/);
    const screenAfter = await desktop.page.evaluate(() => document.getElementById('screen').getBoundingClientRect().height);
    assert.equal(screenAfter, screenBefore, 'the opened help took the screen\'s height');
    assert.equal(await phone.page.isVisible('#keys'), false);
    assert.equal(await phone.page.isVisible('#touch-bar'), true);
  } finally {
    await desktop.context.close();
    await phone.context.close();
  }
});
