// A whole game as a screen reader gets it, from Chromium's accessibility
// tree: at each state the screen's lines without the frame or an empty
// line, the focus on an element that passes the keys through and is
// described by the prompt, and the log's newest entry ending with that
// prompt, no line twice in a row; an answer said apart from its question,
// and keys typed ahead into a pause said in one entry.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedBrowserAndSite } from './support/shared_browser.mjs';
import { nativeGame } from './support/native_game.mjs';
import { findWait, followNative, openGame, pressKey } from './support/game_page.mjs';
import { accessibilityView } from './support/accessibility.mjs';
import { rowsInclude, visitStates } from './support/game_states.mjs';

const TOP_TEN = 2 * 3600 * 1000;
const shared = sharedBrowserAndSite();

const collapse = (text) => text.replace(/\s+/g, ' ').trim();
const BOX_DRAWING = /[\u2500-\u257f]/;
// A native row as a reader should hear it: its words, without the frame.
const heard = (row) => collapse(row.replace(/[\u2500-\u259f]/g, ' '));
const hasWords = (line) => /[0-9A-Za-z]/.test(line);

test('screen reader: the screen, the focus and the log at each state of a game', async () => {
  const native = nativeGame(TOP_TEN, { name: ['Enter'] });
  const { context, page, problems } = await openGame(shared.browser, shared.server.url, TOP_TEN);
  try {
    await visitStates(page, native.waits, async (state, index, prompt) => {
      const view = await accessibilityView(page);
      const lines = view.screenLines.map(collapse);
      assert.deepEqual(lines, native.waits[index].rows.map(heard).filter(hasWords), `${state}: the lines`);
      assert.ok(view.screenLines.every((line) => !BOX_DRAWING.test(line) && line.trim() !== ''),
        `${state}: no frame, no empty line`);
      assert.deepEqual(view.focused,
        { role: 'application', name: 'Game screen', description: prompt.join(' ') }, `${state}: the focus`);
      const newest = view.logEntries.at(-1);
      assert.deepEqual(newest.slice(-prompt.length), prompt, `${state}: the prompt last`);
      assert.ok(newest.every((line, i) => i === 0 || line !== newest[i - 1]), `${state}: no line twice`);
    });
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('screen reader: the answer is said apart from its question, with the next question', async () => {
  const native = nativeGame(TOP_TEN, { outfit: ['n'] });
  const { context, page } = await openGame(shared.browser, shared.server.url, TOP_TEN);
  try {
    const question = findWait(native.waits, rowsInclude('stove and fuel?'));
    await followNative(page, native.waits, 0, question + 1);
    const { logEntries } = await accessibilityView(page);
    assert.deepEqual(logEntries.at(-1), ['n', 'Do you want to take along extra clothing?']);
    // The GOOD LUCK page's 23 lines, once.
    assert.deepEqual(logEntries.find((entry) => entry.includes('GOOD LUCK!')), ['GOOD LUCK!']);
  } finally {
    await context.close();
  }
});

test('screen reader: keys typed ahead into a pause are said in one entry, each answer apart', async () => {
  const native = nativeGame(TOP_TEN, { outfit: ['y', 'n', 'y'] });
  const { context, page } = await openGame(shared.browser, shared.server.url, TOP_TEN);
  try {
    const question = findWait(native.waits, rowsInclude('stove and fuel?'));
    await followNative(page, native.waits, 0, question - 1);
    const entriesBefore = (await accessibilityView(page)).logEntries.length;
    for (const key of ['y', 'n', 'y']) await pressKey(page, key);
    await followNative(page, native.waits, question - 1, question);
    const { logEntries } = await accessibilityView(page);
    assert.equal(logEntries.length, entriesBefore + 1);
    // The fourth question's page, each answered question followed by its answer.
    const expected = native.waits[question + 3].rows.map(heard).filter(hasWords)
      .flatMap((line) => /\?[yn]$/.test(line) ? [line.slice(0, -1), line.slice(-1)] : [line]);
    assert.deepEqual(logEntries.at(-1), expected);
    assert.deepEqual(expected.filter((line) => line.length === 1), ['y', 'n', 'y']);
  } finally {
    await context.close();
  }
});
