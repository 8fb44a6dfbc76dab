// Waiting costs nothing: at a key prompt no timer, interval or frame
// callback runs and the page's task time stays within 2 ms of an empty
// page's; a pause is one timer; a tab frozen in a pause comes through whole.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedBrowserAndSite } from './support/shared_browser.mjs';
import { setTimeout as sleep } from 'node:timers/promises';
import { join } from 'node:path';
import { rowText, waitsForKey, watchProblems } from './support/game_page.mjs';
import { boundWaits, until } from './support/waits.mjs';
import { EMPTY_PAGE } from './support/paths.mjs';

const COUNTER = join(import.meta.dirname ?? new URL('.', import.meta.url).pathname, 'support',
  'callback_counter.js');
const IDLE_MS = 5000;
const TASK_TOLERANCE_S = 0.002;

const shared = sharedBrowserAndSite({ '/empty.html': EMPTY_PAGE });

async function openCounted(path) {
  const context = boundWaits(await shared.browser.newContext());
  const page = await context.newPage();
  await page.addInitScript({ path: COUNTER });
  const problems = watchProblems(page);
  await page.goto(shared.server.url + path);
  const client = await context.newCDPSession(page);
  await client.send('Performance.enable');
  return { context, page, client, problems };
}

async function taskSeconds(client) {
  const { metrics } = await client.send('Performance.getMetrics');
  return metrics.find((metric) => metric.name === 'TaskDuration').value;
}

const counts = (page) => page.evaluate(() => structuredClone(window.callbackCounts));

test('idle: at a key prompt no callback runs and the task time is an empty page\'s', async () => {
  const game = await openCounted('');
  const empty = await openCounted('empty.html');
  try {
    await waitsForKey(game.page);
    // The two title pages: one timer each, and nothing else.
    const atPrompt = await counts(game.page);
    assert.deepEqual(atPrompt, { timeout: 2, interval: 0, frame: 0, idle: 0, delays: [3000, 3000] });
    const gameBefore = await taskSeconds(game.client);
    const emptyBefore = await taskSeconds(empty.client);
    await sleep(IDLE_MS);
    const gameTask = (await taskSeconds(game.client)) - gameBefore;
    const emptyTask = (await taskSeconds(empty.client)) - emptyBefore;
    assert.deepEqual(await counts(game.page), atPrompt, 'no callback ran while waiting');
    assert.ok(gameTask - emptyTask <= TASK_TOLERANCE_S,
      `task time over ${IDLE_MS} ms: ${(gameTask * 1000).toFixed(2)} ms, empty page ` +
      `${(emptyTask * 1000).toFixed(2)} ms`);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.context.close();
    await empty.context.close();
  }
});

test('hidden tab: a page frozen during a pause carries on whole when it wakes', async () => {
  const game = await openCounted('');
  try {
    await until(game.page, 'the first title page',
      () => document.querySelectorAll('#screen .row')[3].textContent.includes('Munvelak Trail'));
    const frozenAt = Date.now();
    // Frozen, the page runs no timer at all: harder than a hidden tab's
    // throttled ones.
    await game.client.send('Page.setWebLifecycleState', { state: 'frozen' });
    await sleep(4000);
    await game.client.send('Page.setWebLifecycleState', { state: 'active' });
    await until(game.page, 'the second title page',
      () => document.querySelectorAll('#screen .row')[0].textContent.startsWith('GOOD LUCK!'),
      null, 2000);
    assert.ok(Date.now() - frozenAt >= 3000, 'the pause was not cut short');
    // The second title page pauses its full time, then the race's first page.
    await waitsForKey(game.page);
    assert.match(await rowText(game.page, 2), /^│You are allowed from 7 to 21 dogs in your team\.  You have [ 12]\d dogs\./);
    assert.match(await rowText(game.page, 7), /Do you want to take along a stove and fuel\?/);
    const after = await counts(game.page);
    assert.deepEqual(after.delays, [3000, 3000], 'one timer per pause, none added by the freeze');
    assert.deepEqual(game.problems, []);
  } finally {
    await game.context.close();
  }
});
