// The game's page in the browser, on a frozen clock that the tests move on.
import { SITE } from './paths.mjs';
import { boundWaits, until } from './waits.mjs';

// Midnight of a day in the page's time zone (UTC), plus the time of day.
export const DAY_START = Date.UTC(2024, 0, 1);

// Opens the page with its clock stopped at the given time of day, and
// waits for the first title page.
// `prepare` may add init scripts before the page loads.
export async function openGame(browser, url, msSinceMidnight, contextOptions = {}, prepare = null) {
  const context = boundWaits(await browser.newContext({ timezoneId: 'UTC', ...contextOptions }));
  const page = await context.newPage();
  if (prepare !== null) await prepare(page);
  const problems = watchProblems(page);
  const time = DAY_START + msSinceMidnight;
  await page.clock.install({ time });
  await page.clock.pauseAt(time);
  await page.goto(url);
  await gameShown(page);
  return { context, page, problems };
}

// Waits for the game's first drawing (the screen is blank before it).
export function gameShown(page) {
  return until(page, 'the game\'s first page',
    () => document.querySelectorAll('#screen .row span').length > 25);
}

// Console errors and warnings, uncaught errors and policy violations.
export function watchProblems(page) {
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') {
      problems.push(`console ${message.type()}: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  return problems;
}

// The screen as the page shows it: each row's text, its colours as pairs of
// hex digits (text colour, background) per cell, the cursor, and whether the
// game waits for a key.
export function readScreen(page) {
  return page.evaluate(() => {
    const screen = document.getElementById('screen');
    const rows = [];
    const colours = [];
    let cursor = null;
    [...screen.querySelectorAll('.row')].forEach((row, index) => {
      rows.push(row.textContent);
      let hex = '';
      for (const span of row.children) {
        const foreground = /\bf(\d+)\b/.exec(span.className)[1];
        const background = /\bb(\d+)\b/.exec(span.className)[1];
        if (span.classList.contains('cursor')) cursor = [[...hex].length / 2 + 1, index + 1];
        hex += (Number(foreground).toString(16) + Number(background).toString(16))
          .repeat([...span.textContent].length);
      }
      colours.push(hex);
    });
    return { rows, colours, cursor, waiting: screen.classList.contains('waiting') };
  });
}

// Every cell that shows the cursor, as [column, row] counted from 1. The page
// marks the cursor's cell as a span of its own with the class "cursor", whose
// ::after draws the PC's cursor (screen_view.js); a span's column is the
// number of characters before it in its row. A page that marks the cursor
// another way needs only this function changed.
export function cursorCells(page) {
  return page.evaluate(() => {
    const cells = [];
    [...document.querySelectorAll('#screen .row')].forEach((row, index) => {
      let column = 1;
      for (const span of row.children) {
        if (span.classList.contains('cursor')) cells.push([column, index + 1]);
        column += [...span.textContent].length;
      }
    });
    return cells;
  });
}

// Presses a key as the player's keyboard sends it. A character that a US
// keyboard has no key for comes from a keyboard of another layout, as a
// keydown with that character (Playwright's own press knows only US keys).
export async function pressKey(page, name) {
  if ([...name].length === 1 && name.codePointAt(0) > 0x7e) {
    const client = await page.context().newCDPSession(page);
    const key = { key: name, text: name, unmodifiedText: name, code: 'Digit2' };
    await client.send('Input.dispatchKeyEvent', { type: 'keyDown', ...key });
    await client.send('Input.dispatchKeyEvent', { type: 'keyUp', key: name, code: 'Digit2' });
    await client.detach();
    return;
  }
  await page.keyboard.press(name);
}

export { SITE };

// Until the game waits for a key (its screen marked as waiting).
export function waitsForKey(page) {
  return until(page, 'the game to wait for a key',
    () => document.getElementById('screen').classList.contains('waiting'));
}

// Plays the native game's waits on the page, from `from` up to (not
// including) `to`: a key where the game waits for one, the clock moved on
// where it pauses.
export async function followNative(page, waits, from, to) {
  for (let index = from; index < to; ++index) {
    const wait = waits[index];
    if (wait.kind === 'key') await pressKey(page, wait.key);
    if (wait.kind === 'pause') await page.clock.runFor(wait.ms);
  }
}

// The index of the first native wait at or after `from` that `matches`.
export function findWait(waits, matches, from = 0) {
  const index = waits.findIndex((wait, i) => i >= from && matches(wait));
  if (index < 0) throw new Error('the native game has no such wait');
  return index;
}

export async function rowText(page, row) {
  return page.evaluate((r) => document.querySelectorAll('#screen .row')[r - 1].textContent, row);
}
