// Keys typed during a pause wait in the queue, as in the terminal: they
// answer the questions that follow, except where a page drops them (the name
// after the arrival page's pause).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedBrowserAndSite } from './support/shared_browser.mjs';
import { nativeGame } from './support/native_game.mjs';
import { findWait, followNative, openGame, pressKey, readScreen } from './support/game_page.mjs';

const TOP_TEN = 2 * 3600 * 1000;
const shared = sharedBrowserAndSite();

test('typeahead: keys typed on the title pages answer the first questions', async () => {
  const native = nativeGame(TOP_TEN, { outfit: ['y', 'n', 'y'] });
  const { context, page, problems } = await openGame(shared.browser, shared.server.url, TOP_TEN);
  try {
    for (const key of ['y', 'n', 'y']) await pressKey(page, key);
    const firstQuestion = findWait(native.waits, (wait) => wait.kind === 'key');
    await followNative(page, native.waits, 0, firstQuestion);
    // The game read the three answers without waiting: it now asks the fourth.
    const shown = await readScreen(page);
    assert.deepEqual(shown.rows, native.waits[firstQuestion + 3].rows);
    assert.ok(shown.waiting);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('typeahead: keys typed during the arrival page\'s pause are dropped before the name', async () => {
  const native = nativeGame(TOP_TEN);
  const { context, page, problems } = await openGame(shared.browser, shared.server.url, TOP_TEN);
  try {
    const arrival = findWait(native.waits,
      (wait) => wait.kind === 'pause' && wait.rows.some((row) => row.includes('You came in')));
    await followNative(page, native.waits, 0, arrival);
    for (const key of ['Z', 'Z', 'Enter']) await pressKey(page, key);
    await page.clock.runFor(native.waits[arrival].ms);
    const shown = await readScreen(page);
    assert.deepEqual(shown.rows, native.waits[arrival + 1].rows, 'an empty name line');
    assert.ok(shown.waiting);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
