// Keys in the browser: the browser's shortcuts stay the browser's, and a
// flood of keys stops at the terminal backend's cap.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedBrowserAndSite } from './support/shared_browser.mjs';
import { nativeGame } from './support/native_game.mjs';
import { findWait, followNative, openGame, readScreen, rowText } from './support/game_page.mjs';
import { loadPageModule } from './page/load_page_module.mjs';

const { MOST_QUEUED_CODES } = await loadPageModule('key_queue.js');

const EARLY_END = 20 * 3600 * 1000;
const shared = sharedBrowserAndSite();

test('shortcuts: reload, developer tools, zoom, copy and the like are neither taken nor given to the game', async () => {
  const native = nativeGame(EARLY_END);
  const { context, page, problems } = await openGame(shared.browser, shared.server.url, EARLY_END);
  try {
    const firstQuestion = findWait(native.waits, (wait) => wait.kind === 'key');
    await followNative(page, native.waits, 0, firstQuestion);
    // Whether a later listener still finds the default action allowed.
    await page.evaluate(() => {
      window.allowed = [];
      window.addEventListener('keydown', (event) => {
        const modifier = ['Control', 'Shift', 'Alt', 'Meta'].includes(event.key);
        if (!event.defaultPrevented && !modifier) window.allowed.push(event.key);
      });
    });
    const before = await readScreen(page);
    for (const key of ['F5', 'F12', 'Control+R', 'Control+Shift+I', 'Control+Equal', 'Control+Minus',
      'Control+0', 'Alt+ArrowLeft']) {
      await page.keyboard.press(key);
    }
    // Text selected on the screen, which these copy.
    for (const key of ['Control+C', 'Control+Insert']) {
      await page.evaluate(() => {
        const row = document.querySelectorAll('#screen .row')[1];
        document.getSelection().selectAllChildren(row);
      });
      await page.keyboard.press(key);
    }
    assert.deepEqual(await readScreen(page), before, 'the game saw none of them');
    assert.deepEqual(await page.evaluate(() => window.allowed),
      ['F5', 'F12', 'R', 'I', '=', '-', '0', 'ArrowLeft', 'C', 'Insert']);
    // A key of the game's is taken: the page keeps the browser from acting on it.
    await page.keyboard.press('Backspace');
    assert.deepEqual(await page.evaluate(() => window.allowed.length), 10);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// Floods the replay question, typed during the winners page's pause, with
// `count` keys x and then one n: the game reads every x (each is echoed and
// the question asked again) and ends at the n if the n was queued.
async function floodReplay(count) {
  const native = nativeGame(EARLY_END);
  const { context, page, problems } = await openGame(shared.browser, shared.server.url, EARLY_END);
  try {
    const winnersPause = findWait(native.waits,
      (wait) => wait.kind === 'pause' && wait.rows[2].includes('Winners'));
    await followNative(page, native.waits, 0, winnersPause);
    await page.evaluate((n) => {
      // A held key: repeated keydowns, as the keyboard's auto-repeat sends them.
      for (let i = 0; i < n; ++i) {
        document.dispatchEvent(new KeyboardEvent('keydown', { key: 'x', repeat: i > 0, bubbles: true }));
      }
      document.dispatchEvent(new KeyboardEvent('keydown', { key: 'n', bubbles: true }));
    }, count);
    await page.clock.runFor(native.waits[winnersPause].ms);
    const ended = await page.isVisible('#new-game');
    const replayRow = await rowText(page, 19);
    assert.deepEqual(problems, []);
    return { ended, replayRow };
  } finally {
    await context.close();
  }
}

test('flood: held keys and an n that fill the queue all reach the game, which ends at the n', async () => {
  const { ended } = await floodReplay(MOST_QUEUED_CODES - 1);
  assert.equal(ended, true);
});

test('flood: past the queue\'s cap the rest are dropped, so the n never arrives', async () => {
  const { ended, replayRow } = await floodReplay(MOST_QUEUED_CODES);
  assert.equal(ended, false);
  assert.match(replayRow, /Do you want to play again\? \[y\/n\]x/);
});
