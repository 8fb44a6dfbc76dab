// Around the screen: the touch bar and the device's keyboard, the focus
// hint, the bell, the end of a game and a new one, the live region, and the
// player's name shown only as text.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedBrowserAndSite } from './support/shared_browser.mjs';
import { nativeGame } from './support/native_game.mjs';
import { findWait, followNative, openGame, pressKey, readScreen, rowText } from './support/game_page.mjs';

const EARLY_END = 20 * 3600 * 1000;
const TOP_TEN = 2 * 3600 * 1000;
const PHONE = { viewport: { width: 360, height: 740 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 };

const shared = sharedBrowserAndSite();

// Counts the beeps: every tone the page starts.
function countBeeps(page) {
  return page.addInitScript(() => {
    window.beeps = 0;
    const start = OscillatorNode.prototype.start;
    OscillatorNode.prototype.start = function (...args) {
      window.beeps += 1;
      return start.apply(this, args);
    };
  });
}

test('touch: on a phone the bar of keys plays the game, and the device keyboard types', async () => {
  const native = nativeGame(EARLY_END, { outfit: ['y', 'n'] });
  const { context, page, problems } = await openGame(shared.browser, shared.server.url, EARLY_END, PHONE);
  try {
    const firstQuestion = findWait(native.waits, (wait) => wait.kind === 'key');
    await followNative(page, native.waits, 0, firstQuestion);
    const bar = await page.locator('#touch-bar button').evaluateAll((buttons) =>
      buttons.map((button) => {
        const box = button.getBoundingClientRect();
        return { text: button.textContent, left: box.left, right: box.right, height: box.height };
      }));
    assert.deepEqual(bar.map((button) => button.text),
      ['yyes', 'nno', '1continue', '2wait', '3break', 'Enterend', '⌫delete', 'Type']);
    for (const button of bar) {
      assert.ok(button.left >= 0 && button.right <= 360, `${button.text} is on the screen`);
      assert.ok(button.height >= 40, `${button.text} is big enough to tap`);
    }
    // The bar answers the first question, the device keyboard the second.
    await page.tap('#touch-bar button[data-codes="121"]');
    await page.tap('#keyboard-button');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'type-input');
    await page.keyboard.insertText('n');
    const shown = await readScreen(page);
    const native2 = native.waits[firstQuestion + 2];
    assert.deepEqual(shown.rows, native2.rows);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'type-input',
      'the device keyboard stays open');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('touch: each key says what it does, and names its key as a shortcut', async () => {
  const { context, page } = await openGame(shared.browser, shared.server.url, EARLY_END, PHONE);
  try {
    const keys = page.getByRole('toolbar', { name: 'Keys' });
    for (const [shortcut, name, code] of [
      ['y', 'y, yes', '121'], ['n', 'n, no', '110'], ['1', '1, continue', '49'],
      ['2', '2, wait for better weather', '50'], ['3', '3, take the 24 hour break', '51'],
      ['Enter', 'Enter, end the name', '13'], ['Backspace', 'Backspace, delete', '8'],
    ]) {
      const button = keys.getByRole('button', { name, exact: true });
      assert.equal(await button.getAttribute('aria-keyshortcuts'), shortcut, name);
      assert.equal(await button.getAttribute('data-codes'), code, name);
    }
  } finally {
    await context.close();
  }
});

test('touch: no bar where there is a keyboard and a mouse', async () => {
  const { context, page } = await openGame(shared.browser, shared.server.url, EARLY_END);
  try {
    assert.equal(await page.isVisible('#touch-bar'), false);
  } finally {
    await context.close();
  }
});

test('focus: the page says when it has lost the keyboard, and a click gives it back', async () => {
  const { context, page, problems } = await openGame(shared.browser, shared.server.url, EARLY_END);
  try {
    // Real focus: Playwright otherwise lets every page believe it has it.
    const client = await context.newCDPSession(page);
    await client.send('Emulation.setFocusEmulationEnabled', { enabled: false });
    assert.equal(await page.isVisible('#focus-hint'), false);
    const other = await context.newPage();
    await other.bringToFront();
    assert.equal(await page.evaluate(() => document.hasFocus()), false);
    assert.equal(await page.isVisible('#focus-hint'), true);
    assert.match(await page.textContent('#focus-hint'), /click or tap the screen/);
    await page.bringToFront();
    await page.click('#screen');
    assert.equal(await page.isVisible('#focus-hint'), false);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('game over: the bell rings where the game rings it, N ends on black, and a key starts a new game', async () => {
  const native = nativeGame(EARLY_END, { replay: ['Control+G', 'x', 'Control+G', 'n'] });
  const { context, page, problems } = await openGame(shared.browser, shared.server.url, EARLY_END,
    {}, countBeeps);
  try {
    const replay = findWait(native.waits, (wait) => wait.rows[18].includes('play again'));
    await followNative(page, native.waits, 0, replay + 1);
    assert.equal(await page.evaluate(() => window.beeps), 1, 'Ctrl+G echoed is the bell');
    await page.uncheck('#sound');
    await followNative(page, native.waits, replay + 1, replay + 3);
    assert.equal(await page.evaluate(() => window.beeps), 1, 'the switch silences the bell');
    await followNative(page, native.waits, replay + 3, native.waits.length);
    const end = await readScreen(page);
    assert.deepEqual(end.rows.slice(0, 24), Array(24).fill(' '.repeat(80)));
    assert.ok(end.colours.slice(0, 24).every((row) => /^(f0)+$/.test(row)), 'white on black');
    assert.equal(await page.isVisible('#new-game'), true);
    assert.equal(await page.evaluate(() => window.beeps), 1);
    // Any key starts the title pages again.
    await pressKey(page, 'Enter');
    assert.equal(await page.isVisible('#new-game'), false);
    assert.match(await rowText(page, 4), /║   Munvelak Trail    ║/);
    await page.clock.runFor(6000);
    assert.match(await rowText(page, 2), /You are allowed from 7 to 21 dogs/);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('game over: a tap on New game starts one too', async () => {
  const native = nativeGame(EARLY_END);
  const { context, page } = await openGame(shared.browser, shared.server.url, EARLY_END);
  try {
    await followNative(page, native.waits, 0, native.waits.length);
    await page.click('#new-game-button');
    assert.equal(await page.isVisible('#new-game'), false);
    assert.match(await rowText(page, 4), /║   Munvelak Trail    ║/);
  } finally {
    await context.close();
  }
});

test('live region: each wait\'s new text is one entry of the game\'s log', async () => {
  const native = nativeGame(EARLY_END);
  const { context, page } = await openGame(shared.browser, shared.server.url, EARLY_END);
  try {
    const entries = () => page.$$eval('#announce > div', (divs) =>
      divs.map((div) => [...div.children].map((line) => line.textContent).join('\n')));
    assert.equal(await page.getAttribute('#announce', 'role'), 'log');
    assert.match((await entries()).at(-1), /Munvelak Trail is free software/);
    await page.clock.runFor(3000);
    assert.equal((await entries()).at(-1), 'GOOD LUCK!');
    await page.clock.runFor(3000);
    assert.match((await entries()).at(-1),
      /^You are allowed from 7 to 21 dogs[^]*\nDo you want to take along a stove and fuel\?$/);
    const firstQuestion = findWait(native.waits, (wait) => wait.kind === 'key');
    await followNative(page, native.waits, firstQuestion, firstQuestion + 1);
    // Only what changed: the answer and the next question.
    assert.equal((await entries()).at(-1), 'n\nDo you want to take along extra clothing?');
    assert.equal((await entries()).length, 4);
  } finally {
    await context.close();
  }
});

test('security: a name typed as markup is shown as its characters', async () => {
  const name = ['<', 'b', '>', '&', 'a', 'm', 'p', ';', 'Enter'];
  const native = nativeGame(TOP_TEN, { name });
  const { context, page, problems } = await openGame(shared.browser, shared.server.url, TOP_TEN);
  try {
    const winners = findWait(native.waits, (wait) => wait.rows[2].includes('Winners'));
    await followNative(page, native.waits, 0, winners);
    const shown = await readScreen(page);
    assert.deepEqual(shown.rows, native.waits[winners].rows);
    assert.ok(shown.rows.some((row) => row.includes('<b>&amp;')));
    assert.equal(await page.locator('#screen b').count(), 0);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('touch: a name typed and ended on the touch bar, as on a phone', async () => {
  const name = ['y', 'n', '1', 'Backspace', '3', 'Enter'];
  const native = nativeGame(TOP_TEN, { name });
  const { context, page, problems } = await openGame(shared.browser, shared.server.url, TOP_TEN, PHONE);
  try {
    const winners = findWait(native.waits, (wait) => wait.rows[2].includes('Winners'));
    // The name's keys are the last key waits before the winners.
    const keyWaits = native.waits.map((wait, index) => [wait, index])
      .filter(([wait, index]) => wait.kind === 'key' && index < winners).map(([, index]) => index);
    const nameWaits = keyWaits.slice(-name.length);
    assert.deepEqual(nameWaits.map((index) => native.waits[index].key), name);
    await followNative(page, native.waits, 0, nameWaits[0]);
    const keys = page.getByRole('toolbar', { name: 'Keys' });
    for (const key of name) await keys.locator(`button[aria-keyshortcuts="${key}"]`).tap();
    await followNative(page, native.waits, nameWaits.at(-1) + 1, winners);
    const shown = await readScreen(page);
    assert.deepEqual(shown.rows, native.waits[winners].rows);
    assert.ok(shown.rows.some((row) => row.includes('yn3')), 'the name in the list');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
