// The page in Firefox ESR and WebKitGTK, in real time: it loads, its
// questions are answered up to checkpoint 2, the answered rows are those
// that Chromium shows for the same keys, it fits a 1280 x 800 window with
// nothing past its edges, and with the server stopped it loads again and
// plays from its service worker's cache; no error where the driver can read one.
import { before, test } from 'node:test';
import assert from 'node:assert/strict';
import { serveSite } from './support/site_server.mjs';
import { SITE } from './support/paths.mjs';
import { openChromium, openFirefox, openWebKit } from './support/engines.mjs';

// Asks the page every 100 ms until `predicate` gives something other than
// null, and resolves to it; fails naming `what` after `ms`.
async function poll(engine, what, predicate, argument, ms = 30000) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await engine.evaluate(predicate, argument);
    if (value !== null && value !== undefined && value !== false) return value;
    if (Date.now() > end) throw new Error(`waited ${ms / 1000} s for ${what} in vain`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// The screen's rows once the game waits for a key on a screen other than `previous`.
const nextKeyWait = (engine, previous) => poll(engine, 'the game to wait for a key', (before) => {
  const screen = document.getElementById('screen');
  if (!screen || !screen.classList.contains('waiting')) return null;
  const rows = [...screen.querySelectorAll('.row')].map((row) => row.textContent);
  return rows.join('\n') === before ? null : rows;
}, previous);

// Plays from the title pages to checkpoint 2: n to every question, 1 at
// checkpoint 1, and y to play again where a race ends before it. Resolves
// to the rows of the questions answered at the last question of the outfit.
async function playToCheckpoint2(engine) {
  let previous = '';
  let answered = [];
  for (let keys = 0; keys < 200; ++keys) {
    const rows = await nextKeyWait(engine, previous);
    previous = rows.join('\n');
    const shows = (text) => previous.includes(text);
    let key = 'n';
    if (shows('What do you want to do?')) {
      if (shows('check point 2 ')) return answered;
      key = '1';
    } else if (shows('play again?')) {
      key = 'y';
    } else if (shows('Do you want')) {
      answered = rows.filter((row) => row.includes('Do you want'));
    }
    await engine.press(key);
  }
  throw new Error('no checkpoint 2 in 200 keys');
}

const fits = (engine) => engine.evaluate(() => {
  const root = document.documentElement;
  return { width: root.scrollWidth <= root.clientWidth, height: root.scrollHeight <= root.clientHeight };
});

const workerInCharge = (engine) => poll(engine, 'the service worker to control the page',
  () => navigator.serviceWorker !== undefined && navigator.serviceWorker.controller !== null);

const titleShown = (engine) => poll(engine, 'the title page', () =>
  [...document.querySelectorAll('#screen .row')].some((row) => row.textContent.includes('Munvelak Trail')));

// Chromium's rows for the same keys, the reference.
let chromiumAnswers = null;
before(async () => {
  const server = await serveSite(SITE);
  const chromium = await openChromium();
  try {
    await chromium.goto(server.url);
    chromiumAnswers = await playToCheckpoint2(chromium);
    assert.ok(chromiumAnswers.length >= 5, JSON.stringify(chromiumAnswers));
    assert.deepEqual(chromium.problems(), []);
  } finally {
    await chromium.close();
    await server.close();
  }
});

for (const [name, open] of [['Firefox ESR', openFirefox], ['WebKitGTK', openWebKit]]) {
  test(`${name}: plays to checkpoint 2 as Chromium does, fits, and loads again offline`, async () => {
    const server = await serveSite(SITE);
    let serving = true;
    let engine = null;
    try {
      // Inside the try: a browser that fails to start must not leave the
      // server open, which would keep this file from ever ending.
      engine = await open();
      await engine.goto(server.url);
      const answers = await playToCheckpoint2(engine).catch(async (error) => {
        await engine.collectProblems?.();
        error.message += `; what the driver read of the page's errors: ${JSON.stringify(engine.problems())}`;
        throw error;
      });
      assert.deepEqual(answers, chromiumAnswers);
      assert.deepEqual(await fits(engine), { width: true, height: true }, 'nothing past the window');
      await workerInCharge(engine);
      // The server stopped: a browser's offline switch would not stop the worker's own requests.
      await server.close();
      serving = false;
      await engine.goto(server.url);
      await titleShown(engine);
      await nextKeyWait(engine, '');
      await engine.collectProblems?.();
      assert.deepEqual(engine.problems(), []);
    } finally {
      await engine?.close();
      if (serving) await server.close();
    }
  });
}
